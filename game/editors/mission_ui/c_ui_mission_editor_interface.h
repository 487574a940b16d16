#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/editors/mission_ui/e_mission_editor_page.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"

#include <cstdint>

class c_game_state_mission_editor;
class c_ui_custom_thumbnail_picker_view;
class c_ui_element_background;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_element_save_new_file_dialog;
class c_ui_help_popup_container;
class c_ui_mission_editor_bottom_toolbar;
class c_ui_mission_editor_load_vehicle_view;
class c_ui_mission_editor_load_view;
class c_ui_mission_editor_location_selector;
class c_ui_mission_editor_playlist_view;
class c_ui_mission_editor_save_view;
class c_ui_mission_editor_toolbar_placing_object;
class c_ui_mission_editor_toolbar_selected_object;
class c_ui_mission_editor_toolbar_set_vehicle_parent;
class c_ui_mission_editor_top_toolbar;
class c_ui_mission_editor_workshop_view;
class c_ui_playlist_script_editor;
class c_ui_element_view_container;
class mm_platform;
struct c_playlist_location;
struct mission_location_entry;

// The mission editor's wait screen, laid out as the vehicle editor's.
class c_ui_mission_editor_loading_screen : public c_ui_vehicle_editor_loading_screen
{
};

// Everything the mission editor shows, under one element: the page says which view, bar or
// dialog is shown. Panel pages dim the world behind a backdrop, and modal pages also lay a
// clear shield over the bars so that the pointer reaches only the view on top. Widgets only
// push their codes; the editor state acts on them and switches the page.
class c_ui_mission_editor_interface : public c_ui_element_composite_ext
{
public:
    // Children, owned through the element tree, made by init in drawing order.
    c_ui_element_background* backdrop = nullptr;
    c_ui_element_background* input_shield = nullptr;
    c_ui_mission_editor_playlist_view* playlist_view = nullptr;
    c_ui_mission_editor_top_toolbar* top_toolbar = nullptr;
    c_ui_mission_editor_bottom_toolbar* bottom_toolbar = nullptr;
    c_ui_mission_editor_toolbar_placing_object* placing_object_bar = nullptr;
    c_ui_mission_editor_toolbar_set_vehicle_parent* set_vehicle_parent_bar = nullptr;
    c_ui_mission_editor_toolbar_selected_object* selected_object_bar = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* delete_location_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* delete_env_mod_location_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* delete_component_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* new_addon_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* overwrite_workshop_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* upload_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* message_box = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* delete_addon_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* overwrite_dialog = nullptr;
    c_ui_mission_editor_load_view* load_view = nullptr;
    c_ui_mission_editor_save_view* save_view = nullptr;
    c_ui_element_save_new_file_dialog* save_name_dialog = nullptr;
    c_ui_mission_editor_location_selector* location_selector = nullptr;
    c_ui_mission_editor_location_selector* env_mod_location_selector = nullptr;
    c_ui_mission_editor_load_vehicle_view* load_vehicle_view = nullptr;
    c_ui_mission_editor_workshop_view* workshop_view = nullptr;
    c_ui_mission_editor_loading_screen* loading_screen = nullptr;
    c_ui_playlist_script_editor* script_editor = nullptr;
    c_ui_custom_thumbnail_picker_view* thumbnail_picker = nullptr;
    c_ui_help_popup_container* help_popups = nullptr;

    int32_t page = mission_editor_page_playlist;
    // The owning state; null in tests.
    c_game_state_mission_editor* editor = nullptr;
    // The application context the file views, the load vehicle view and the picker read
    // their folders through; may be null.
    mm_platform* context = nullptr;
    // Whether the location opened for editing is an environment mod; the editor sets it.
    bool editing_env_mod_location = false;

    // Full screen, following the parent's size.
    c_ui_mission_editor_interface(c_game_state_mission_editor* owner, mm_platform* application_context);

    // The children in drawing order, then page 0 at once.
    void init(mm_ui_context& ctx) override;

    // Shows the widgets of `new_page`; `immediate` skips the views' fades and slides.
    void show_page(mm_ui_context& ctx, int32_t new_page, bool immediate);
    // The loading screen with `text`, its icon just after the text.
    void show_loading(mm_ui_context& ctx, const mm_string& text);
    // The message box with an upper-case title coloured by `kind`: 1 success, 2 failure,
    // anything else neutral.
    void show_message(mm_ui_context& ctx, const mm_string& title, const mm_string& text, int32_t kind);
    // The overview's card of the location gets its tile's map again and its name. A location
    // without a card, or whose tile is not in `tile_list`, keeps its map.
    void update_location_entry(mm_platform& platform, mm_ui_context& ctx, const c_playlist_location& location,
                               const mm_queue<mission_location_entry>& tile_list, bool env_mod);
    // Takes the location's card out of the overview; nothing without one.
    void remove_location_entry(mm_ui_context& ctx, uint32_t location_id, bool env_mod);

    // The title colours of show_message.
    static mm_color8 message_title_color(int32_t kind);
};
