#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_vec.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/logic/c_microprocessor_component_base.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/vehicle/vehicle_serialise_context.h"

#include <cstdint>

// A group of microcontroller nodes: its nodes in evaluation order, the bridges that join
// it to the outside, and nested groups.
class c_microprocessor_component_group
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
