#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class mm_physics_scene_object;
struct c_ladder_record;

// The world's register of climbable ladders, reached from a body through this so that the
// vehicles stay below the world; the world registers its implementation.
class c_vehicle_world_ladders
{
public:
    virtual ~c_vehicle_world_ladders() = default;
    // Unregisters and frees the record; an unknown one changes nothing.
    virtual void remove(c_ladder_record* ladder) = 0;
    // Registers a climbable ladder between two points of the owner and returns its record,
    // which the world owns until `remove`.
    virtual c_ladder_record* add(mm_physics_scene_object* owner, const mm_vec3_f64& first,
                                 const mm_vec3_f64& second, const mm_mat3& orientation) = 0;
};
