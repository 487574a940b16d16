#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/logic/lua/c_lua_script_property_interface.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cstdint>

// A group of microcontroller nodes: its nodes in evaluation order, the bridges that join
// it to the outside, and nested groups. Scripts of the design read its property nodes
// through the property interface.
class c_microprocessor_component_group : public c_lua_script_property_interface
{
public:
    // id, pos, an empty description (type, two texts, two list counts), the two component
    // counts and the group count.
    static constexpr uint32_t min_binary_size = 4 + 8 + 4 + 2 + 2 + 2 + 2 + 4 + 4 + 2;
    // Groups nest at most this deep in any saved form, so that reading a crafted file
    // cannot recurse without end.
    static constexpr uint32_t max_depth = 64;

    uint32_t id = 0;
    mm_vec2 pos{};
    microprocessor_node_description description;
    mm_queue_owned<c_microprocessor_component_base> nodes;
    mm_queue_owned<c_microprocessor_component_base> bridges;
    mm_queue_owned<c_microprocessor_component_group> groups;
    // Entries of `bridges`, rebuilt by refresh.
    mm_queue<c_microprocessor_component_base*> input_bridges;
    mm_queue<c_microprocessor_component_base*> output_bridges;

    c_microprocessor_component_group() = default;
    c_microprocessor_component_group(const c_microprocessor_component_group&) = delete;
    c_microprocessor_component_group& operator=(const c_microprocessor_component_group&) = delete;

    // Wires every input of the nodes and bridges and rebuilds the bridge lists, here and in
    // every nested group. A nested group's input bridges take their values from its parent,
    // so their inputs are wired among the parent's nodes and bridges.
    void refresh();
    // Wires one input: the first node, then the first bridge, whose id is the input's
    // component_id and that has an output at its node_index; failing both, the first such
    // output bridge of a nested group. An input with id 0, with nothing found or with an
    // output of another data kind stays unwired.
    void resolve_port_link(c_microprocessor_logic_node_input& input);

    // Each calls the node operation on every node, then every bridge, then in every
    // nested group.
    void reset_all();
    void initialize_all();
    void start_scripts(c_lua_script_property_interface* properties, uint32_t start_value);
    void stop_scripts();

    // The first node whose property label is exactly `label`, searching the nodes first,
    // then each nested group in turn; bridges are not searched. An empty label finds none.
    c_microprocessor_component_base* find_node_by_property_label(const mm_string& label);

    // The found property node's number, text or bool; 0, "" and false when none is found.
    float get_property_number(const mm_string& label) override;
    mm_string get_property_text(const mm_string& label) override;
    bool get_property_bool(const mm_string& label) override;

    // With the structure flag: "id", "pos", "data", the typed lists "components" and
    // "components_bridge", then "groups"/"g". With the run-time flag: the states of the
    // nodes, bridges and nested groups as "c%u" under "component_states", "c%u" under
    // "component_bridge_states" and "g%u" under "group_states", matched by position and
    // moved without the structure flag (the structure went with the lists).
    //
    // Reading the typed lists empties them first; "groups" appends. A group nested deeper
    // than max_depth fails the document and is not read or written.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
    void serialise_with(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                        const microprocessor_component_factories& factories, uint32_t depth = 0);
};

// One tick of a group: its input bridges pass their values in; every node latches its
// enabled inputs; the nested groups' input bridges latch; every node updates; the nested
// groups run their tick; the output bridges latch and pass their values out. So every link
// between two nodes delays a value by one tick, and bridges add no delay. Allocates nothing.
void evaluate_microprocessor_group(c_microprocessor_component_group& group, const vehicle_tick_context* context);
