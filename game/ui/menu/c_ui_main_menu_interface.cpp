#include "game/ui/menu/c_ui_main_menu_interface.h"

#include "game/editors/mission_ui/c_ui_mission_editor_location_selector.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"

namespace
{

constexpr float panel_width = 2.4f;
constexpr float panel_height = 1.8f;
constexpr uint32_t centred = 4;

} // namespace

c_ui_main_menu_interface::c_ui_main_menu_interface(float x_offset, float y_offset, float box_width,
                                                   float box_height, uint32_t anchor_kind,
                                                   mm_platform& owner_platform)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {}),
      platform(&owner_platform)
{
}

void c_ui_main_menu_interface::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    views[view_default] = default_view = add_child(ctx, new c_ui_main_menu_default_view);
    views[view_settings] = settings_view =
        add_child(ctx, new c_ui_main_menu_settings_view(0.0f, 0.0f, panel_width, panel_height, centred, {}));
    views[view_new_game] = new_game_view = add_child(ctx, new c_ui_main_menu_new_game_view);
    views[view_base_chooser] = base_chooser = add_child(
        ctx, new c_ui_mission_editor_location_selector(0.0f, 0.0f, panel_width, panel_height, centred));
    views[view_load_game] = load_game_view = add_child(ctx, new c_ui_main_menu_load_game_view);
    views[view_delete_confirmation] =
        add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, panel_width, panel_height, centred, {}));
    views[view_multiplayer] = multiplayer_view = add_child(ctx, new c_ui_main_menu_multiplayer_view);
    views[view_joining] = joining_view = add_child(ctx, new c_ui_main_menu_multiplayer_joining_view);
    views[view_password] = password_view = add_child(ctx, new c_ui_main_menu_multiplayer_password_view);
    views[view_upload_confirmation] =
        add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, panel_width, panel_height, centred, {}));
    views[view_update_confirmation] =
        add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, panel_width, panel_height, centred, {}));
    views[view_message] = message_view = add_child(ctx, new c_ui_main_menu_message_view);
    views[view_loading] = loading_screen = add_child(ctx, new c_ui_main_menu_loading_screen);
    views[view_addons] = addon_selector =
        add_child(ctx, new c_ui_env_mod_selector(0.0f, 0.0f, panel_width, panel_height, centred));
    for (uint32_t i = 0; i < view_count; ++i)
        views[i]->set_visible(i == view_default);
    current_view = view_default;
}

void c_ui_main_menu_interface::set_view(mm_ui_context& ctx, c_application_data&, uint32_t view)
{
    if (view >= view_count)
        return;
    for (uint32_t i = 0; i < view_count; ++i)
        views[i]->set_visible(i == view);
    current_view = view;
    // The server lists of view 6 and the chosen save of view 5 come with those screens.
    if (view == view_addons)
        addon_selector->refresh_list(*platform, ctx);
    // The multiplayer screen fades in as view 6, its lists' search texts cleared.
    multiplayer_view->set_shown(view == view_multiplayer, false);
    if (view == view_multiplayer)
        multiplayer_view->clear_filters(ctx);
}
