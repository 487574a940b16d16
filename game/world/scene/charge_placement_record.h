#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_scene_object;
class c_scene_vehicle_component_base;
struct mm_physics_scene_object;

// Where the local player's held explosive charge would stick, found once a tick by a short
// ray from the view: a vehicle body (its vehicle id, its body's unique id, the shape and the
// block hit), a character, creature or object (its object id), or the ground.
struct charge_placement_record
{
    static constexpr uint32_t none = 0xFFFFFFFFu;

    mm_physics_scene_object* hit_object = nullptr;
    uint32_t vehicle_id = none;
    uint32_t body_id = none;
    uint32_t shape_index = 0;
    c_scene_vehicle_component_base* hit_component = nullptr;
    uint32_t object_id = none;
    // The hit point, +z along the surface normal; the same relative to the hit object.
    mm_mat4_f64 transform;
    mm_mat4_f64 relative_transform;
    bool valid = false;

    void reset() { *this = charge_placement_record(); }
};
