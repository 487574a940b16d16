/*
 * Builds the head of a block's property panel from a title kept at construction: a coloured
 * heading and an icon button that sends command_edit. The children are made and the height is set
 * in init, which reads the element's width, so the width must be known by then.
 */
#include "game/logic/c_ui_properties_element_microprocessor_main_heading.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <algorithm>

namespace
{

constexpr mm_color8 title_color{64, 145, 180, 255};
// The tooltip opens below the button.
constexpr uint32_t tooltip_side = 3;
constexpr float tooltip_text_width = 0.5f;
// The top-right corner of the element.
constexpr uint32_t anchor_top_right = 2;

} // namespace

c_ui_properties_element_microprocessor_main_heading::c_ui_properties_element_microprocessor_main_heading(
    const mm_string& heading_title)
    : title(heading_title)
{
}

void c_ui_properties_element_microprocessor_main_heading::init(mm_ui_context& ctx)
{
    heading = add_child(ctx, new c_ui_element_heading(width - button_diameter, title, 0.0005f, 0.05f));
    // A heading without a text element keeps its own colour.
    if (heading->text_element != nullptr)
    {
        heading->text_element->color = title_color;
        heading->text_element->update_color(ctx);
    }
    // Shifted left from the right-hand corner by its own diameter, the button fills the strip that
    // the heading's reduced width leaves free.
    edit_button = add_child(ctx, ui_make_icon_button_with_tooltip(
                                     ctx, anchor_top_right, -button_diameter, 0.0f, mm_string("action_dots"),
                                     mm_string("Edit Microcontroller"), tooltip_side, command_edit,
                                     tooltip_text_width, button_diameter));
    height = std::max(heading->height, edit_button->height);
}
