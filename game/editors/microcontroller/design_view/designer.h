#pragma once

#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"

class c_ui_element_grid;
class c_ui_element_heading;
class c_ui_element_icon_rectangle;
class c_ui_element_text;

// The schematic: the block seen from above on a grid of 8 x 8 cells, its footprint and one
// button per input or output on the node's cell, under a title, a hint and a warning line
// for nodes that share a cell or stand outside the footprint.
class c_ui_vehicle_editor_microprocessor_design_view::designer : public c_ui_element_composite_ext
{
public:
    class microprocessor;
    class logic_node_button;
    class warning_text;

    static constexpr float cell_size = 0.14f;
    static constexpr uint32_t grid_cells = 8;
    static constexpr float gap = 0.025f;

    // Children, owned by the tree.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_text* hint_text = nullptr;
    warning_text* warning = nullptr;
    microprocessor* footprint = nullptr;
    c_ui_element_grid* grid = nullptr;
    c_ui_element_icon_rectangle* axis_icon = nullptr;

    designer(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    void set_alpha(mm_ui_context& ctx, uint8_t value) override;

    // The footprint's size and every button's warning from the design; the warning line
    // shows when any node needs one.
    void refresh(mm_ui_context& ctx, const microprocessor_definition* design);
};
