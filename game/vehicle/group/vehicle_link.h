#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"

#include <cstdint>

class c_vehicle_slot_base;

// One logic wire of a vehicle between the nodes at two voxels.
struct vehicle_link
{
    // Two voxel positions and the type.
    static constexpr uint32_t min_binary_size = 28;

    mm_vec3_s32 voxel_pos_0;
    mm_vec3_s32 voxel_pos_1;
    // The ports found at the two ends when the vehicle builds its networks; not saved.
    c_vehicle_slot_base* slot_0 = nullptr;
    c_vehicle_slot_base* slot_1 = nullptr;
    e_logic_node_type type = logic_node_type_on_off;

    // "voxel_pos_0", "voxel_pos_1" (default (0, 0, 0)), then "type" (enumeration, default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};
