/*
 * Adds labelled tabs to a tab button group and marks which one is selected. The click handler goes
 * onto the button the group made, while marking a tab sets flags and does not call that handler.
 */
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"

#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "game/services/localisation/c_localisation_table.h"

void file_view_add_tab_button(mm_ui_context& ctx, c_ui_element_tab_button_group& group, uint32_t text_id,
                              c_ui_element_button_base::click_callback_function on_press, void* user)
{
    c_ui_element_tab_button_group::button* button = group.add_tab(ctx, localisation_get_text(text_id), 0);
    if (button == nullptr || button->button_element == nullptr)
        return;
    button->button_element->click_callback = on_press;
    button->button_element->user_data = user;
}

void file_view_select_tab_button(c_ui_element_tab_button_group& group, uint32_t position)
{
    // A position past the last tab leaves all of them unselected.
    for (uint32_t i = 0; i < group.tabs.size(); ++i)
        group.tabs.get(i)->selected = i == position ? 1 : 0;
}
