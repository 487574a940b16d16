#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class mm_physics_scene_object;

// One hit of a ray query.
struct mm_physics_ray_hit
{
    // The user pointer of what was hit: the scene's record, or null when it has none.
    mm_physics_scene_object* object = nullptr;
    // start + (end - start) x hit fraction.
    mm_vec3_f64 point;
    // World space.
    mm_vec3 normal = {0.0f, 0.0f, 0.0f};
    // |point - start|^2.
    float squared_distance = 0.0f;
};
