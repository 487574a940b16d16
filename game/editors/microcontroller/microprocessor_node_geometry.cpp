/*
 * Works out how tall a node is from its ports and derives port points, box selection and grid
 * snapping from that. Placed nodes and node types both go through size_for, so the drawn height
 * and the port rows stay in step. A node's position is its lower left corner, and offsets grow
 * upward from it.
 */
#include "game/editors/microcontroller/microprocessor_node_geometry.h"

#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_node_description.h"

#include <algorithm>
#include <cmath>

namespace
{

microprocessor_node_size size_for(uint32_t outputs, uint32_t shown_inputs)
{
    // The 1u gives a node without ports one empty row under its title. With 3 outputs and 5 shown
    // inputs the height is 5 + 1 = 6.
    const uint32_t rows = std::max({outputs, shown_inputs, 1u}) + 1;
    return {4, std::min(rows, microprocessor_node_max_height)};
}

} // namespace

microprocessor_node_size microprocessor_node_get_size(const c_microprocessor_component_base& node)
{
    uint32_t shown = 0;
    for (const c_microprocessor_logic_node_input* input : node.inputs)
        if (!input->disabled)
            ++shown;
    return size_for(node.outputs.size(), shown);
}

microprocessor_node_size microprocessor_node_get_size(const microprocessor_node_description& type)
{
    return size_for(type.outputs.size(), type.inputs.size());
}

uint32_t microprocessor_node_get_input_row(const c_microprocessor_component_base& node, uint32_t index)
{
    uint32_t row = 0;
    for (uint32_t i = 0; i < index && i < node.inputs.size(); ++i)
        if (!node.inputs.get(i)->disabled)
            ++row;
    // A hidden input gets the same row as the next shown one, since only the inputs before it are
    // counted.
    return row;
}

float microprocessor_node_row_offset(uint32_t height, uint32_t row)
{
    if (height < row + 2)
        return 0.0f;
    // The test above also keeps this unsigned subtraction from wrapping. At height 4, row 0 gives
    // 2 * 0.25 + 0.125 = 0.625 and row 2 gives 0.125.
    return float(height - row - 2) * microprocessor_cell + microprocessor_cell * 0.5f;
}

mm_vec2 microprocessor_node_input_point(const c_microprocessor_component_base& node, uint32_t index)
{
    const microprocessor_node_size size = microprocessor_node_get_size(node);
    return {node.pos.x, node.pos.y + microprocessor_node_row_offset(size.height,
                                                                     microprocessor_node_get_input_row(node, index))};
}

mm_vec2 microprocessor_node_output_point(const c_microprocessor_component_base& node, uint32_t index)
{
    const microprocessor_node_size size = microprocessor_node_get_size(node);
    if (size.height < index + 2)
        return node.pos;
    return {node.pos.x + microprocessor_node_width, node.pos.y + microprocessor_node_row_offset(size.height, index)};
}

mm_vec2 microprocessor_bridge_port_point(const c_microprocessor_component_base& bridge, bool is_output)
{
    const microprocessor_node_size size = microprocessor_node_get_size(bridge);
    return {bridge.pos.x + (is_output ? microprocessor_node_width : 0.0f),
            bridge.pos.y + microprocessor_node_row_offset(size.height, 0)};
}

bool microprocessor_node_in_box(const c_microprocessor_component_base& node, const mm_vec2& a, const mm_vec2& b)
{
    const microprocessor_node_size size = microprocessor_node_get_size(node);
    // The corners may come in any order, so a box can be dragged in any direction.
    return std::min(a.x, b.x) <= node.pos.x && node.pos.x + microprocessor_node_width <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= node.pos.y &&
           node.pos.y + float(size.height) * microprocessor_cell <= std::max(a.y, b.y);
}

float microprocessor_snap(float v)
{
    // The 4 is one over microprocessor_cell and must change with it. 0.375 becomes 0.5, and -0.375
    // becomes -0.25.
    return std::floor(v * 4.0f + 0.5f) * microprocessor_cell;
}

float microprocessor_snap_ghost(float v)
{
    // The half cell taken off makes the result the cell that holds the cursor: 0.3 becomes 0.175
    // and snaps to 0.25.
    return microprocessor_snap(v - microprocessor_cell * 0.5f);
}
