#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info.h"
#include "game/vehicle/framework/editor/c_scene_object_construction_info_reconstruct_secondary_component.h"
#include "game/vehicle/group/vehicle_link.h"

class component_definition;

// A snapshot of a vehicle component that the vehicle editor's undo and redo make it from
// again: its definition, place, rotation and body, its own saved form, the wires attached
// to it and, for a jointed block, the paint of its secondary part.
class c_scene_object_construction_info_vehicle_component : public c_scene_object_construction_info
{
public:
    using secondary_handle = mm_shared_data<c_scene_object_construction_info_reconstruct_secondary_component>;

    // An empty record: no definition, identity rotation, no state bytes.
    c_scene_object_construction_info_vehicle_component() = default;
    // A copy with its own state bytes and links that shares the other's secondary record.
    // The record base is not copied.
    c_scene_object_construction_info_vehicle_component(const c_scene_object_construction_info_vehicle_component& other);
    c_scene_object_construction_info_vehicle_component& operator=(
        const c_scene_object_construction_info_vehicle_component&) = delete;

    // Fills the record from a live component; with null it stays empty and the document
    // is not touched. The component's saved form (structure part) is written through the
    // binary document, from the start of its buffer, and copied into the state bytes.
    void construct_from_component(c_scene_vehicle_component_base* component, mm_document& document);

    // Shared with every copy of this record; freed with the last record holding it.
    secondary_handle secondary;
    const component_definition* definition = nullptr;
    // The body reference is only a note of the time of the snapshot: the body id decides
    // where the component is made again.
    vehicle_voxel_address address;
    int32_t rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    mm_byte_buffer state_bytes;
    uint32_t body_id = 0;
    // The body id of a jointed block's secondary part; 0 when there is none.
    uint32_t secondary_body_id = 0;
    // The wires attached to the component, filled by the vehicle editor.
    mm_queue<vehicle_link> links;
};
