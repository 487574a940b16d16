#pragma once

#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_side_toolshelf.h"

// Selection mode with an empty clipboard: the selection grid's gizmo (move or resize, one
// lit), reset the grid, cut or copy its contents, or load a saved vehicle into it.
class c_ui_vehicle_editor_selection_grid_toolshelf_make_selection : public c_ui_element_clip_container
{
public:
    class selection_grid_toolshelf;

    selection_grid_toolshelf* toolshelf = nullptr;

    // At (0, 0), anchor 3; the size follows the panel.
    c_ui_vehicle_editor_selection_grid_toolshelf_make_selection();

    void init(mm_ui_context& ctx) override;
};

class c_ui_vehicle_editor_selection_grid_toolshelf_make_selection::selection_grid_toolshelf
    : public c_ui_vehicle_editor_side_toolshelf
{
public:
    static constexpr float panel_height = 0.89f;

    // Move and resize, one always lit; move at first.
    c_ui_toggle_group toggle_group;
    c_ui_element_point_button_toggle* move_button = nullptr;
    c_ui_element_point_button_toggle* resize_button = nullptr;
    c_ui_element_point_button* reset_button = nullptr;
    c_ui_element_point_button* cut_button = nullptr;
    c_ui_element_point_button* copy_button = nullptr;
    c_ui_element_point_button* load_button = nullptr;
    c_ui_element_rectangle* separator_top = nullptr;
    c_ui_element_rectangle* separator_bottom = nullptr;

    selection_grid_toolshelf();

    void init(mm_ui_context& ctx) override;
};
