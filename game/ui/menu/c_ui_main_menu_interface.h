#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_application_data;
class c_ui_env_mod_selector;
class c_ui_main_menu_default_view;
class c_ui_main_menu_load_game_view;
class c_ui_main_menu_loading_screen;
class c_ui_main_menu_message_view;
class c_ui_main_menu_multiplayer_joining_view;
class c_ui_main_menu_multiplayer_password_view;
class c_ui_main_menu_multiplayer_view;
class c_ui_main_menu_new_game_view;
class c_ui_main_menu_settings_view;
class c_ui_mission_editor_location_selector;
class mm_platform;

// The main menu's root element: its fourteen views, one shown at a time.
class c_ui_main_menu_interface : public c_ui_element_composite_ext
{
public:
    static constexpr uint32_t view_default = 0;
    static constexpr uint32_t view_settings = 1;
    static constexpr uint32_t view_new_game = 2;
    static constexpr uint32_t view_base_chooser = 3;
    static constexpr uint32_t view_load_game = 4;
    static constexpr uint32_t view_delete_confirmation = 5;
    static constexpr uint32_t view_multiplayer = 6;
    static constexpr uint32_t view_joining = 7;
    static constexpr uint32_t view_password = 8;
    static constexpr uint32_t view_upload_confirmation = 9;
    static constexpr uint32_t view_update_confirmation = 10;
    static constexpr uint32_t view_message = 11;
    static constexpr uint32_t view_loading = 12;
    static constexpr uint32_t view_addons = 13;
    static constexpr uint32_t view_count = 14;

    // Made by init, owned by the tree, in view order.
    mm_ui_element* views[view_count] = {};
    c_ui_main_menu_default_view* default_view = nullptr;
    c_ui_main_menu_settings_view* settings_view = nullptr;
    c_ui_main_menu_new_game_view* new_game_view = nullptr;
    c_ui_mission_editor_location_selector* base_chooser = nullptr;
    c_ui_main_menu_load_game_view* load_game_view = nullptr;
    c_ui_main_menu_multiplayer_view* multiplayer_view = nullptr;
    c_ui_main_menu_multiplayer_joining_view* joining_view = nullptr;
    c_ui_main_menu_multiplayer_password_view* password_view = nullptr;
    c_ui_main_menu_message_view* message_view = nullptr;
    c_ui_main_menu_loading_screen* loading_screen = nullptr;
    c_ui_env_mod_selector* addon_selector = nullptr;
    uint32_t current_view = view_default;
    mm_platform* platform = nullptr;

    c_ui_main_menu_interface(float x_offset, float y_offset, float box_width, float box_height,
                             uint32_t anchor_kind, mm_platform& owner_platform);

    // Builds the views; the default view shows.
    void init(mm_ui_context& ctx) override;
    // Shows one view and hides the others; showing the addon chooser reads the addons again.
    // A view outside the fourteen changes nothing.
    void set_view(mm_ui_context& ctx, c_application_data& data, uint32_t view);
};
