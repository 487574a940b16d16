#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_vehicle_component_oil_rig;
class mm_physics_scene_object;

// A block holding a drill rod string: where it sits and how it holds it. `rig` is null
// while that vehicle is not in the world.
struct vehicle_drill_rod_holder
{
    mm_vec3_s32 voxel_position;
    uint32_t vehicle_id = 0;
    // The unique id of the holder's body.
    uint32_t body_id = 0;
    bool reversed = false;
    bool storage = false;
    // Recorded from a first take-hold (rather than a re-made one) while the rod or the block
    // was not present on this peer.
    bool first_hold = false;
    c_scene_vehicle_component_oil_rig* rig = nullptr;
};

// A string of drill rods as the rig blocks see it: straight 10 m rods end to end, one
// rigid body whose local z runs along the string from -5n to +5n. The world owns the
// strings and shares them with the blocks that hold them.
struct vehicle_drill_rod_string
{
    // Set when the string has been taken out of the world, and when it is to be destroyed.
    uint8_t removed = 0;
    uint8_t destroy = 0;
    // While set, no block takes hold of the string.
    uint8_t lock = 0;
    // While set, a storage rack lets go of the string.
    uint8_t release = 0;
    uint32_t string_id = 0;
    mm_vec3_f64 end_a{};
    mm_vec3_f64 end_b{};
    uint32_t rod_count = 0;
    mm_queue<vehicle_drill_rod_holder> holders;
    mm_physics_scene_object* body = nullptr;
    // The swivel and the well head at the string's two ends.
    c_scene_vehicle_component_oil_rig* first_end = nullptr;
    c_scene_vehicle_component_oil_rig* second_end = nullptr;
};
