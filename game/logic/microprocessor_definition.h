#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/logic/c_microprocessor_component_group.h"
#include "game/vehicle/component_logic_node_definition.h"
#include "game/vehicle/component_surface_definition.h"
#include "game/vehicle/component_voxel_definition.h"
#include "game/vehicle/vehicle_serialise_context.h"

#include <cstdint>

class c_microprocessor_component_base;

// One logic port that a microcontroller design exposes on its block, and the bridge node
// that carries it inside the design.
struct microprocessor_io_node
{
    static constexpr uint32_t min_binary_size = component_logic_node_definition::min_binary_size + 12;

    component_logic_node_definition node;
    uint32_t id = 0;
    // The bridge whose id is component_id, found when the design resolves its links.
    c_microprocessor_component_base* bridge = nullptr;
    uint32_t component_id = 0;
    uint32_t built_slot_index = 0;

    // The child "node" (dropped when empty), then "id", "component_id", "built_slot_index"
    // (default 0 each).
    void serialise(mm_document& document, mm_xml_node* node);
};

// One microcontroller design: its texts, footprint, ports, symbol and root node group.
class microprocessor_definition
{
public:
    static constexpr uint32_t symbol_rows = 16;

    mm_string name{"Microcontroller"};
    mm_string description{"No description set."};
    uint32_t width = 2;
    uint32_t length = 2;
    mm_queue_owned<microprocessor_io_node> nodes;
    // A 16 x 16 bit image, one word a row.
    uint32_t symbol[symbol_rows] = {};
    uint32_t id_counter = 0;
    uint32_t id_counter_node = 0;
    // Bit 0 mirrors x, bit 1 y, bit 2 z.
    uint8_t transform_index = 0;
    c_microprocessor_component_group group;
    // Derived from the width and length: the block's surfaces, buoyancy surfaces and cells,
    // which bodies use in place of the definition's lists.
    mm_queue_owned<component_surface_definition> surfaces;
    mm_queue_owned<component_surface_definition> buoyancy_surfaces;
    mm_queue<component_voxel_definition> voxels;

    // With the structure flag: "name", "description", "width", "length", "id_counter",
    // "id_counter_node" (default: id_counter), "transform_index", "sym0" to "sym15",
    // "nodes"/"n"; then, with either flag, the root group under "group" (dropped when
    // empty). Saved defaults are 0 and empty texts, not a new design's values; "nodes"
    // appends on XML reading, so readers start from a reset design.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
    void serialise_with(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                        const microprocessor_component_factories& factories);
};
