#pragma once

#include "engine/foundation/mm_mat3.h"
#include "engine/foundation/mm_vec3_f64.h"

class mm_physics_scene_object;
struct vehicle_body_ladder;

// The world's register of climbable ladders, reached from a body through this so that the
// vehicles stay below the world; the world registers its implementation.
class c_vehicle_world_ladders
{
public:
    virtual ~c_vehicle_world_ladders() = default;
    virtual void remove(vehicle_body_ladder* ladder) = 0;
    // Registers a climbable ladder between two points of the owner and returns its record,
    // made with new for the body, which keeps and frees it after `remove`.
    virtual vehicle_body_ladder* add(mm_physics_scene_object* owner, const mm_vec3_f64& first,
                                     const mm_vec3_f64& second, const mm_mat3& orientation) = 0;
};
