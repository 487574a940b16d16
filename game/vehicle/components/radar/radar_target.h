#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class mm_physics_scene_object;

// One target a radar accepted in its scan. A new record is all zeros; the radar fills it
// from what it detected.
struct radar_target
{
    // Null for registry points and beacons.
    const mm_physics_scene_object* owner = nullptr;
    mm_vec3_f64 position;
    // Unit vector from the radar to the target, world axes.
    mm_vec3 direction;
    float strength = 0.0f;
    // Metres.
    float distance = 0.0f;
    // Turns.
    float azimuth = 0.0f;
    float elevation = 0.0f;
    // Ticks.
    float age = 0.0f;
};
