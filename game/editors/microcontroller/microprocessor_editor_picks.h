#pragma once

#include <cstdint>

class c_microprocessor_component_base;
class c_microprocessor_logic_node;
struct component_logic_node_definition;

// One link among or into the copied nodes of the sub-editor's clipboard.
struct clipboard_link
{
    // The copied node and its input port.
    int32_t node_index = 0;
    int32_t input_index = 0;
    // The source: its id when it is a node of the design that was not copied, else its index
    // among the copied nodes; then its output port.
    uint32_t source_id = 0;
    int32_t source_index = 0;
    int32_t output_index = 0;
    uint8_t outside = 0;
};

// A node held by the box selection: 1 an ordinary node, 2 a bridge node.
struct selection_entry
{
    int32_t kind = 0;
    c_microprocessor_component_base* node = nullptr;
};

// A node under the cursor, dragged or focused: 0 nothing, 1 an ordinary node, 2 a bridge.
struct node_pick
{
    int32_t kind = 0;
    c_microprocessor_component_base* node = nullptr;
};

// A port under the cursor or the one a link is dragged from: kind 0 nothing, 1 a port of an
// ordinary node, 2 the port of a bridge node. Empty is every field 0 and mode 1 (input).
struct port_pick
{
    int32_t kind = 0;
    // The bridge's logic node (kind 2 only).
    const component_logic_node_definition* bridge = nullptr;
    c_microprocessor_logic_node* port = nullptr;
    int32_t port_index = 0;
    c_microprocessor_component_base* node = nullptr;
    uint32_t node_id = 0;
    // An e_logic_node_type and an e_logic_node_mode (0 output, 1 input).
    int32_t data_type = 0;
    int32_t mode = 1;
};
