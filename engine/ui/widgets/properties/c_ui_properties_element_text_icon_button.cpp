/*
 * Makes a button as wide as the row and 0.14 high, then grows the row to the button's height.
 */
#include "engine/ui/widgets/properties/c_ui_properties_element_text_icon_button.h"

#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"

void c_ui_properties_element_text_icon_button::init(mm_ui_context& ctx)
{
    button = add_child(ctx, new c_ui_element_text_icon_button(0.0f, 0.0f, width, 0.14f, 0, text, icon_sprite, command));
    grow_to(button->height);
}
