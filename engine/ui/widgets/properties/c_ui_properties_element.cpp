/*
 * Supplies what property rows share: a zero size until a container sets one, a commit that does
 * nothing unless overridden, and helpers for the label and the row's height that init methods
 * call.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element.h"

#include "engine/ui/widgets/visuals/c_ui_element_text.h"

c_ui_properties_element::c_ui_properties_element()
    : c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, 0, mm_color8{})
{
}

void c_ui_properties_element::commit_value(mm_platform&, mm_ui_context&, c_audio_manager*) {}

c_ui_element_text* c_ui_properties_element::add_label(mm_ui_context& ctx, const mm_string& text, float y)
{
    // Takes the row's height at the time of the call, so the container must have set it.
    c_ui_element_text* label =
        add_child(ctx, new c_ui_element_text(0.0f, y, label_width, height, 3, text, 3, label_color, 0.0005f, 0.8f, true));
    return label;
}

void c_ui_properties_element::grow_to(float part_height)
{
    // Never shrinks the row: at 0.075, a part of 0.1 raises it to 0.1 and one of 0.05 changes
    // nothing.
    if (part_height > height)
        height = part_height;
}

void ui_properties_set_markup_colors(c_ui_element_text& text)
{
    text.layout.set_style(1, mm_color8{244, 60, 160, 255}, false);
    text.layout.set_style(2, mm_color8{60, 220, 244, 255}, false);
    text.layout.set_style(3, mm_color8{145, 244, 60, 255}, false);
}
