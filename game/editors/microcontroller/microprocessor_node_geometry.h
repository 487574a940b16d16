#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

class c_microprocessor_component_base;
struct microprocessor_node_description;

// A node's size on the logic grid in cells of 0.25 units: always 4 wide; one row per port
// of the longer side (hidden inputs take none) plus the title row, at most 63.
struct microprocessor_node_size
{
    uint32_t width = 4;
    uint32_t height = 2;
};

constexpr float microprocessor_cell = 0.25f;
constexpr float microprocessor_node_width = 1.0f;
constexpr uint32_t microprocessor_node_max_height = 63;

microprocessor_node_size microprocessor_node_get_size(const c_microprocessor_component_base& node);
// A node type as it would be placed: every input counts.
microprocessor_node_size microprocessor_node_get_size(const microprocessor_node_description& type);
// The row of input `index`: the shown inputs before it.
uint32_t microprocessor_node_get_input_row(const c_microprocessor_component_base& node, uint32_t index);
// Rows count down from below the title row, each port in the middle of its cell; a row that
// does not fit sits at the bottom edge (offset 0).
float microprocessor_node_row_offset(uint32_t height, uint32_t row);
// Where a port's disc sits, relative to nothing: the node's position is added. An output
// whose row does not fit sits at the node's corner.
mm_vec2 microprocessor_node_input_point(const c_microprocessor_component_base& node, uint32_t index);
mm_vec2 microprocessor_node_output_point(const c_microprocessor_component_base& node, uint32_t index);
// A bridge's one port, on row 0.
mm_vec2 microprocessor_bridge_port_point(const c_microprocessor_component_base& bridge, bool is_output);

// Whether the node's whole rectangle lies in the box spanned by the two corners, edges
// included.
bool microprocessor_node_in_box(const c_microprocessor_component_base& node, const mm_vec2& a, const mm_vec2& b);

// A coordinate on the 0.25 grid, halves upward.
float microprocessor_snap(float v);
// Where a node placed under the cursor goes: the cell whose centre is nearest.
float microprocessor_snap_ghost(float v);
