#pragma once

#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_side_toolshelf.h"

// Selection mode with content on the clipboard: paste it, cut its logic links that reach
// outside, reset its orientation, save it as a vehicle, or drop it.
class c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard : public c_ui_element_clip_container
{
public:
    class selection_grid_toolshelf;

    selection_grid_toolshelf* toolshelf = nullptr;

    // At (0, 0), anchor 3; the size follows the panel.
    c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard();

    void init(mm_ui_context& ctx) override;
};

class c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard::selection_grid_toolshelf
    : public c_ui_vehicle_editor_side_toolshelf
{
public:
    static constexpr float panel_height = 0.75f;

    c_ui_element_point_button* paste_button = nullptr;
    // Enabled by the editor only while the clipboard has links to the outside.
    c_ui_element_point_button* clear_logic_button = nullptr;
    c_ui_element_point_button* clear_selection_button = nullptr;
    c_ui_element_point_button* reset_button = nullptr;
    c_ui_element_point_button* save_button = nullptr;
    c_ui_element_rectangle* separator_top = nullptr;
    c_ui_element_rectangle* separator_bottom = nullptr;

    void init(mm_ui_context& ctx) override;
};
