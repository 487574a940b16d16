/*
 * Shows a label and a fixed value side by side; the row takes the height of the taller one.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_text_label.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>

void c_ui_properties_element_text_label::init(mm_ui_context& ctx)
{
    // The label is added empty so that the markup colours are in place before its real text is set
    // and refreshed.
    label_text = add_label(ctx, mm_string());
    ui_properties_set_markup_colors(*label_text);
    label_text->text = label;
    label_text->refresh_text(ctx);
    value_label = add_child(ctx, new c_ui_element_text(control_x(), 0.0f, control_width(), height, 3, value_text, 3,
                                                       mm_color8{230, 230, 230, 255}, 0.0005f, 0.8f, true));
    height = std::max(label_text->height, value_label->height);
}
