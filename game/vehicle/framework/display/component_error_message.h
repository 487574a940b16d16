#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_scene_vehicle_component_base;
class c_vehicle_slot_base;
class component_logic_node_definition;
class mm_ui_context;

// One port the vehicle editor expects to be linked, with the line the error bubble shows
// while it is not. A port whose definition node is null is never required.
struct component_required_port
{
    c_vehicle_slot_base* port = nullptr;
    // Null: the port shares the line of the entry before it (one line for a group).
    const char* message = nullptr;
    // Whether `has_error` counts the port; the bubble lists it either way.
    bool counts_for_error = true;
};

// A block's required ports in its check order, which is also the order of the lines.
struct component_required_ports
{
    static constexpr uint32_t capacity = 8;

    component_required_port entries[capacity];
    uint32_t count = 0;

    // Entries past the capacity are dropped (a debug build stops on them).
    void add(c_vehicle_slot_base& port, const char* message, bool counts_for_error = true);
};

// The definition node the port is bound to, null when none.
const component_logic_node_definition* component_port_node(c_vehicle_slot_base& port);

// A link end at the component cell (x, y, z) of that logic type: every listed port whose
// node sits there with that type takes it. An electric port counts its links (never below
// 0, so a removal reported twice cannot wrap the count); any other port keeps a flag.
void component_required_ports_set_connected(const component_required_ports& ports, int32_t x, int32_t y,
                                            int32_t z, int32_t node_type, bool attached);
// Every listed port as without links, before all of a vehicle's links are told again.
void component_required_ports_clear_connected(const component_required_ports& ports);
// Whether a listed port that counts has a node and no link.
bool component_required_ports_have_error(const component_required_ports& ports);
// One line per failing entry (a group once), joined by single line feeds.
mm_string component_required_ports_message(const component_required_ports& ports);

// Adds a line to a block's error message: after a line feed unless the message is still empty.
void component_error_message_add_line(mm_string& message, const char* line);

// Shows the message in the bubble of the block's error marker, making the bubble (a child
// of the marker) and its "Error" text on first need and laying the bubble out on every
// call; nothing while the block has no marker.
void component_error_message_show(mm_ui_context& ctx, c_scene_vehicle_component_base& component,
                                  const mm_string& message);
