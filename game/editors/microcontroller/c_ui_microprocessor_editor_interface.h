#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

#include <cstdint>

class c_game_state_vehicle_editor;
class c_ui_component_chooser;
class c_ui_component_dragged;
class c_ui_component_hotbar;
class c_ui_custom_thumbnail_picker_view;
class c_ui_element_background;
class c_ui_element_confirm_cancel_dialog;
class c_ui_element_confirm_cancel_dialog_basic;
class c_ui_element_file_thumbnail;
class c_ui_element_save_new_file_dialog;
class c_ui_help_popup_container;
class c_ui_microprocessor_editor_script_editor;
class c_ui_vehicle_editor_load_microprocessor_view;
class c_ui_vehicle_editor_loading_screen;
class c_ui_vehicle_editor_microprocessor_component_toolbar;
class c_ui_vehicle_editor_microprocessor_design_view;
class c_ui_vehicle_editor_microprocessor_selection_toolbar;
class c_ui_vehicle_editor_microprocessor_toolbar;
class c_ui_vehicle_editor_microprocessor_workshop_view;
class c_ui_vehicle_editor_save_microprocessor_view;
class mm_file_system;

// Everything of the microcontroller editor on screen: its views, bars and dialogs, of which
// the current page shows exactly its own, over a backdrop that dims the scene behind the
// design view and the modal pages. It keeps the messages of the last upload check.
class c_ui_microprocessor_editor_interface : public c_ui_element_composite_ext
{
public:
    // The error box lists this many messages, then how many more there are.
    static constexpr uint32_t listed_error_count = 6;

    int32_t page = 1;
    int32_t previous_page = 1;
    // Children, made by init; the tree owns them.
    c_ui_vehicle_editor_microprocessor_toolbar* toolbar = nullptr;
    c_ui_vehicle_editor_microprocessor_component_toolbar* component_toolbar = nullptr;
    c_ui_vehicle_editor_microprocessor_selection_toolbar* selection_toolbar = nullptr;
    c_ui_vehicle_editor_microprocessor_design_view* design_view = nullptr;
    c_ui_vehicle_editor_microprocessor_workshop_view* workshop_view = nullptr;
    c_ui_vehicle_editor_save_microprocessor_view* save_view = nullptr;
    c_ui_vehicle_editor_load_microprocessor_view* load_view = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* clear_dialog = nullptr;
    c_ui_element_save_new_file_dialog* name_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog* delete_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog* overwrite_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* upload_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* workshop_overwrite_dialog = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* update_dialog = nullptr;
    c_ui_microprocessor_editor_script_editor* script_editor = nullptr;
    c_ui_custom_thumbnail_picker_view* thumbnail_picker = nullptr;
    c_ui_component_chooser* component_chooser = nullptr;
    // The component toolbar's.
    c_ui_component_hotbar* hotbar = nullptr;
    c_ui_component_dragged* dragged = nullptr;
    c_ui_element_background* background = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* error_box = nullptr;
    c_ui_element_confirm_cancel_dialog_basic* success_box = nullptr;
    c_ui_vehicle_editor_loading_screen* loading_screen = nullptr;
    c_ui_help_popup_container* help_popups = nullptr;
    // Not owned.
    c_game_state_vehicle_editor* vehicle_editor = nullptr;
    mm_file_system* file_system = nullptr;
    // The messages of the last upload check.
    mm_queue<mm_string> upload_errors;

    // Full screen; the file panels' thumbnails come from `files`.
    c_ui_microprocessor_editor_interface(c_game_state_vehicle_editor* editor, mm_file_system* files);

    // The children in their fixed order, then page 1.
    void init(mm_ui_context& ctx) override;
    // The children, then the help popups kept at their height.
    void update(mm_platform& platform, mm_ui_context& ctx) override;
    // The upload messages, then the children.
    void release(mm_ui_context& ctx) override;

    // The only way the page changes; the same page again shows it afresh.
    void show_page(mm_ui_context& ctx, int32_t new_page);
    static bool is_modal_page(int32_t page);
    // The error box's text on page 13: the heading, then the first messages as "- " lines.
    mm_string cannot_upload_text() const;

private:
    // The file a delete or overwrite confirmation concerns, from the page being left.
    c_ui_element_file_thumbnail* file_of_previous_page() const;
    void show_message_boxes(mm_ui_context& ctx);
};
