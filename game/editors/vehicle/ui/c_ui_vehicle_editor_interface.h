#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"
#include "game/vehicle/group/name_count_list.h"

#include <cstdint>
#include <memory>
#include <vector>

class c_ui_component_hotbar;
class c_ui_element_background;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_help_popup_container;
class mm_platform;
struct component_chooser_entry;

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

    // Children that the root owns, null while their panel is not built yet. Still to come:
    // top_toolbar, paint_box, selection_toolshelf, clipboard_toolshelf, settings_box,
    // logic_toolshelf, dialog_edit_microcontroller, load_vehicle_view, save_vehicle_view,
    // dialog_vehicle_name, dialog_export_model, dialog_delete_vehicle,
    // dialog_overwrite_vehicle, dialog_clear_vehicle, dialog_overwrite_workshop,
    // dialog_upload_vehicle, workshop_view, loading_screen, workshop_chooser_view,
    // bottom_toolbar, dialog_spawn_vehicle, spawn_backdrop, measurements, thumbnail_picker,
    // component_chooser, component_dragged.
    c_ui_help_popup_container* help_popup_container = nullptr;
    c_ui_element_background* background = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_message = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* dialog_success = nullptr;
    // The bottom toolbar's hotbar. Until that toolbar exists the root holds it as its own
    // child, with the entries of the stored keys.
    c_ui_component_hotbar* hotbar = nullptr;
    std::vector<std::unique_ptr<component_chooser_entry>> hotbar_entries;
    // The component chooser is open (it takes over this flag when it lands).
    bool chooser_shown = false;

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
    void set_chooser_shown(mm_ui_context& ctx, bool shown);
    // Every tool enabled again before the frame disables what is unavailable.
    void enable_all_tools(mm_ui_context& ctx);

    // The message view's title and text; empty for a view that is not a message. Views 25
    // and 26 append their list and empty it.
    mm_string message_title(int32_t of_view) const;
    mm_string message_text(int32_t of_view);
    // The lines of a list message, highest count first: "\n\t- N x name" each, a list of more
    // than eleven cut after ten with "\n\tand M others". The list is emptied.
    static mm_string take_list_text(mm_queue<name_count>& list);
};
