/*
 * Builds one menu row from two stacked children of the same box: a button that carries the command
 * and the three state colours, and a text on top of it. The constructor just stores the values,
 * and init reads them when it makes the children.
 */
#include "game/ui/map/c_ui_element_map_button_push.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/ui/map/map_panel_style.h"

c_ui_element_map_button_push::c_ui_element_map_button_push(float x_offset, float y_offset, float box_width,
                                                           float box_height, const mm_string& label_text,
                                                           uint32_t command_code, mm_color8 normal,
                                                           mm_color8 hovered, mm_color8 pressed)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, 0, mm_color8{}),
      normal_color(normal),
      hover_color(hovered),
      pressed_color(pressed),
      label(label_text),
      command(command_code)
{
}

void c_ui_element_map_button_push::init(mm_ui_context& ctx)
{
    button = add_child(ctx, new c_ui_element_rectangle_button(0.0f, 0.0f, width, height, 0, command, normal_color,
                                                              hover_color, pressed_color, false));
    // Takes the button out of navigation.
    button->navigable = 0;
    label_element = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, height, 0, label, 4,
                                                         map_panel_style::light_text, 0.0005f, 0.8f, false));
}

void c_ui_element_map_button_push::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Both children are null until init has run, so an alpha set earlier has no effect and is not
    // remembered.
    if (button != nullptr)
        button->set_alpha(ctx, value);
    if (label_element != nullptr)
        label_element->set_alpha(ctx, value);
}
