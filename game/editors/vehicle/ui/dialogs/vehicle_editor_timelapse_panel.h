#pragma once

#include "engine/ui/dev_ui/mm_dev_ui.h"

#include <cstdint>

class mm_dev_ui_item_button_press;
class mm_dev_ui_item_button_toggle;
class mm_dev_ui_item_editbox;
class mm_dev_ui_item_text;
class mm_dev_ui_layout_column;
class mm_platform;
class mm_resource_manager;

// The vehicle editor's developer panel for recording timelapses: the camera speed, interval
// and count of the frames, the rotate, undo and redo switches, and buttons that queue the
// editor's commands on the overlay's event queue (the editor hands them to its command
// handler). It starts hidden; the switches and fields are read by what uses them.
class vehicle_editor_timelapse_panel
{
public:
    // The commands the buttons queue, on release.
    static constexpr uint32_t command_generate = 71;
    static constexpr uint32_t command_save_camera = 72;
    static constexpr uint32_t command_restore_camera = 73;
    static constexpr uint32_t command_export = 74;

    mm_dev_ui overlay;
    uint8_t shown = 0;

    // Made by create; owned by the overlay's tree.
    mm_dev_ui_layout_column* column = nullptr;
    mm_dev_ui_item_text* title = nullptr;
    mm_dev_ui_item_editbox* camera_speed = nullptr;
    mm_dev_ui_item_editbox* interval = nullptr;
    mm_dev_ui_item_editbox* number = nullptr;
    mm_dev_ui_item_button_toggle* rotate = nullptr;
    mm_dev_ui_item_button_toggle* undo = nullptr;
    mm_dev_ui_item_button_toggle* redo = nullptr;
    mm_dev_ui_item_button_press* generate = nullptr;
    mm_dev_ui_item_button_press* save_camera = nullptr;
    mm_dev_ui_item_button_press* restore_camera = nullptr;
    mm_dev_ui_item_editbox* export_name = nullptr;
    mm_dev_ui_item_button_press* export_button = nullptr;

    // The overlay's style on the GPU resources, then the column built and laid out, hidden.
    // A second call builds nothing more.
    void create(mm_platform& platform, mm_resource_manager& resources);
    // The items and their text meshes given back while the GPU resources still hold them
    // (the panel outlives them otherwise); a later create builds the panel again.
    void release();
    // The input and the frame reach the panel only while it is shown.
    void set_shown(bool value);
    // The "Rotate" switch is on (the autosave waits while a timelapse turns the camera).
    bool is_rotating() const;
};
