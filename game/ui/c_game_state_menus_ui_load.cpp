/*
 * Puts the main menu's load screen under the pause menu and gives access to its selected save and
 * its refresh. The view travels as a general composite and is recognised again by its run-time
 * type on each call.
 */
#include "game/ui/c_game_state_menus_ui.h"

#include "game/ui/menu/c_ui_main_menu_load_game_view.h"

namespace
{

// Null for a view of another type. Callers test for it, so a different pause menu view yields no
// save and is not refreshed.
c_ui_main_menu_load_game_view* load_view_of(c_ui_element_composite_ext& view)
{
    return dynamic_cast<c_ui_main_menu_load_game_view*>(&view);
}

} // namespace

c_ui_element_composite_ext* c_game_state_menus_ui::make_pause_menu_load_view(mm_ui_context& ctx,
                                                                             c_ui_element_composite_ext& parent,
                                                                             int32_t load, int32_t remove,
                                                                             int32_t back)
{
    if (file_system == nullptr)
        return nullptr;
    auto* view = parent.add_child(ctx, new c_ui_main_menu_load_game_view(file_system, uint32_t(load),
                                                                        uint32_t(remove), uint32_t(back)));
    // The view starts hidden; set_pause_menu_view_shown later sets this same flag to bring it up.
    view->shown = false;
    return view;
}

c_ui_element_file_thumbnail* c_game_state_menus_ui::get_pause_menu_selected_save(c_ui_element_composite_ext& view)
{
    c_ui_main_menu_load_game_view* load = load_view_of(view);
    return load != nullptr ? load->selected_save() : nullptr;
}

void c_game_state_menus_ui::refresh_pause_menu_load_view(mm_ui_context& ctx, c_ui_element_composite_ext& view)
{
    if (c_ui_main_menu_load_game_view* load = load_view_of(view))
        load->refresh(ctx);
}
