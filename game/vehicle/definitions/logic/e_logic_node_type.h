#pragma once

#include <cstdint>

// The kind of a logic node, and of the logic wire between two nodes. Saved values are
// kept as read: users that index by it check the range there.
enum e_logic_node_type : int32_t
{
    logic_node_type_on_off = 0,
    logic_node_type_number = 1,
    logic_node_type_torque = 2,
    logic_node_type_fluid = 3,
    logic_node_type_electric = 4,
    logic_node_type_composite = 5,
    logic_node_type_video = 6,
    logic_node_type_audio = 7,
    logic_node_type_rope = 8,
};
