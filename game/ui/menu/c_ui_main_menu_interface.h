#pragma once

#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_application_data;
class c_ui_element_background;
class c_ui_element_confirm_cancel_dialog;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_env_mod_selector;
class c_ui_main_menu_community_links;
class c_ui_main_menu_default_view;
class c_ui_main_menu_load_game_view;
class c_ui_main_menu_loading_screen;
class c_ui_main_menu_multiplayer_joining_view;
class c_ui_main_menu_multiplayer_password_view;
class c_ui_main_menu_multiplayer_view;
class c_ui_main_menu_new_game_view;
class c_ui_main_menu_settings_view;
class c_ui_mission_editor_location_selector;
class mm_platform;

// The main menu's root: a dark backdrop, every view of the menu, its dialogs, the loading
// screen and the community links. One view is current; the menu state changes it with
// show_view as it handles the views' commands.
class c_ui_main_menu_interface : public c_ui_element_composite_ext
{
public:
    enum e_main_menu_view : uint32_t
    {
        view_default = 0,
        view_settings = 1,
        view_new_game = 2,
        view_base_chooser = 3,
        view_load_game = 4,
        view_delete_confirmation = 5,
        view_multiplayer = 6,
        view_joining = 7,
        view_password = 8,
        view_upload_confirmation = 9,
        view_update_confirmation = 10,
        view_message = 11,
        view_loading = 12,
        view_addons = 13,
        view_count = 14,
    };

    // The panels that slide with their view, in the order of `slide_offsets`.
    enum e_slide : uint32_t
    {
        slide_settings = 0,
        slide_default = 1,
        slide_new_game = 2,
        slide_load_game = 3,
        slide_delete_confirmation = 4,
        slide_count = 5,
    };

    uint32_t current_view = view_default;
    // Children made by init, owned by the tree.
    c_ui_element_background* background = nullptr;
    c_ui_main_menu_settings_view* settings_view = nullptr;
    c_ui_main_menu_default_view* default_view = nullptr;
    c_ui_main_menu_new_game_view* new_game_view = nullptr;
    c_ui_mission_editor_location_selector* base_chooser = nullptr;
    c_ui_env_mod_selector* addon_selector = nullptr;
    c_ui_main_menu_load_game_view* load_game_view = nullptr;
    c_ui_element_confirm_cancel_dialog* delete_save_dialog = nullptr;
    c_ui_main_menu_multiplayer_view* multiplayer_view = nullptr;
    c_ui_main_menu_multiplayer_joining_view* joining_view = nullptr;
    c_ui_main_menu_multiplayer_password_view* password_view = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* upload_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* update_dialog = nullptr;
    // The notice of view 11; the translation commands also tell their other outcomes in it.
    c_ui_element_confirm_cancel_dialog_basic* cannot_upload_notice = nullptr;
    c_ui_main_menu_loading_screen* loading_screen = nullptr;
    c_ui_main_menu_community_links* community_links = nullptr;
    float slide_offsets[slide_count] = {};
    // Holds the file system the load game view lists the saves with.
    mm_platform* platform = nullptr;
    // The settings view's shown flag: its tabs are refreshed when it is entered.
    bool settings_shown = false;

    c_ui_main_menu_interface(float x_offset, float y_offset, float box_width, float box_height,
                             uint32_t anchor_kind, mm_platform& owner_platform);

    // Builds the children in drawing order; the default view shows.
    void init(mm_ui_context& ctx) override;
    // The slide of each panel toward its place, then the children.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // Makes `view` the current one and shows it; the others fade out. The platform is read
    // only by view 13, whose addon list is read again; a view outside the fourteen changes
    // nothing.
    void show_view(mm_ui_context& ctx, c_application_data& data, uint32_t view, mm_platform* addon_platform = nullptr);

private:
    // What entering the settings view refreshes.
    void refresh_settings_tabs(mm_ui_context& ctx, c_application_data& data);
};
