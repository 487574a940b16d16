#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/vehicle/group/name_count_list.h"

#include <cstdint>

class c_ui_component_chooser;
class c_ui_component_dragged;
class c_ui_component_hotbar;
class c_ui_custom_thumbnail_picker_view;
class c_ui_element_background;
class c_ui_element_confirm_cancel_dialog;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_element_rounded_rectangle;
class c_ui_element_save_new_file_dialog;
class c_ui_help_popup_container;
class c_ui_vehicle_editor_bottom_toolbar;
class c_ui_vehicle_editor_load_vehicle_view;
class c_ui_vehicle_editor_loading_screen;
class c_ui_vehicle_editor_measurements;
class c_ui_vehicle_editor_paint_box;
class c_ui_vehicle_editor_save_vehicle_view;
class c_ui_vehicle_editor_selection_grid_toolshelf_make_selection;
class c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard;
class c_ui_vehicle_editor_settings_box;
class c_ui_vehicle_editor_toolshelf_logic_mode;
class c_ui_vehicle_editor_top_toolbar;
class c_ui_vehicle_editor_workshop_chooser_view;
class c_ui_vehicle_editor_workshop_view;
class c_ui_element_file_thumbnail;
class mm_platform;

// The vehicle editor's screen: every panel and dialog of the editor, one numbered view shown
// at a time (1 editing; 0 none, while the microcontroller editor has the screen; 2 to 35 file
// panels, dialogs and messages). Widgets only queue commands; the editor asks for views.
class c_ui_vehicle_editor_interface : public c_ui_element_composite_ext
{
public:
    static constexpr int32_t view_none = 0;
    static constexpr int32_t view_editing = 1;
    static constexpr int32_t view_too_large = 20;
    static constexpr int32_t view_missing_components = 25;
    static constexpr int32_t view_overlapping_components = 26;
    static constexpr int32_t view_spawn_occupied = 34;
    // A list message names at most this many entries, unless exactly one more would follow.
    static constexpr uint32_t listed_entries = 10;

    int32_t view = view_editing;
    int32_t previous_view = view_editing;

    // Children of the root, which owns them, made by init in this order.
    c_ui_help_popup_container* help_popup_container = nullptr;
    // Holds the warning signs over the vehicle's parts, under every panel and view: a sign
    // must not cover the chooser or a dialog. Its centre is the screen's.
    c_ui_element_composite_ext* marker_layer = nullptr;
    c_ui_vehicle_editor_paint_box* paint_box = nullptr;
    c_ui_vehicle_editor_toolshelf_logic_mode* logic_toolshelf = nullptr;
    c_ui_vehicle_editor_selection_grid_toolshelf_make_selection* selection_toolshelf = nullptr;
    c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard* clipboard_toolshelf = nullptr;
    c_ui_vehicle_editor_settings_box* settings_box = nullptr;
    c_ui_vehicle_editor_top_toolbar* top_toolbar = nullptr;
    c_ui_vehicle_editor_measurements* measurements = nullptr;
    c_ui_vehicle_editor_bottom_toolbar* bottom_toolbar = nullptr;
    c_ui_component_chooser* component_chooser = nullptr;
    c_ui_element_background* background = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_edit_microcontroller = nullptr;
    c_ui_vehicle_editor_load_vehicle_view* load_vehicle_view = nullptr;
    c_ui_vehicle_editor_save_vehicle_view* save_vehicle_view = nullptr;
    c_ui_element_save_new_file_dialog* dialog_vehicle_name = nullptr;
    c_ui_element_save_new_file_dialog* dialog_export_model = nullptr;
    c_ui_element_confirm_cancel_dialog* dialog_delete_vehicle = nullptr;
    c_ui_element_confirm_cancel_dialog* dialog_overwrite_vehicle = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_clear_vehicle = nullptr;
    c_ui_vehicle_editor_workshop_chooser_view* workshop_chooser_view = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_overwrite_workshop = nullptr;
    c_ui_element_rounded_rectangle* spawn_backdrop = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_spawn_vehicle = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_upload_vehicle = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_message = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_success = nullptr;
    c_ui_vehicle_editor_workshop_view* workshop_view = nullptr;
    c_ui_vehicle_editor_loading_screen* loading_screen = nullptr;
    c_ui_component_dragged* component_dragged = nullptr;
    c_ui_custom_thumbnail_picker_view* thumbnail_picker = nullptr;
    // The bottom toolbar's hotbar, which that toolbar owns.
    c_ui_component_hotbar* hotbar = nullptr;

    mm_platform* context = nullptr;
    // Components taken off a vehicle on entry and left out of a file read, reported by
    // views 25 and 26.
    mm_queue<name_count> missing_components;
    mm_queue<name_count> overlapping_components;

    explicit c_ui_vehicle_editor_interface(mm_platform* platform);

    // The children, then view 1.
    void init(mm_ui_context& ctx) override;
    void update(mm_platform& platform, mm_ui_context& ctx) override;

    void show_view(mm_ui_context& ctx, int32_t new_view);
    // The back step of the dialogs' cancel.
    void show_previous_view(mm_ui_context& ctx);
    bool is_message_view() const;
    bool is_modal_view(int32_t of_view) const;
    // Opening gives the chooser's search box the keyboard; closing takes it back.
    void set_chooser_shown(mm_ui_context& ctx, bool shown);
    bool is_chooser_shown() const;
    // Every tool enabled again before the frame disables what is unavailable.
    void enable_all_tools(mm_ui_context& ctx);

    // The message view's title and text; empty for a view that is not a message. Views 25
    // and 26 append their list and empty it.
    mm_string message_title(int32_t of_view) const;
    mm_string message_text(int32_t of_view);
    // The lines of a list message, highest count first: "\n\t- N x name" each, a list of more
    // than eleven cut after ten with "\n\tand M others". The list is emptied.
    static mm_string take_list_text(mm_queue<name_count>& list);

private:
    // The file a delete or overwrite dialog names, by the view that opened it; null for none.
    c_ui_element_file_thumbnail* file_of_previous_view() const;
};
