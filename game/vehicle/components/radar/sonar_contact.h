#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class mm_physics_scene_object;

// One contact of a sonar, or one echo source recorded at a ping. A new record is zero apart
// from its depth allowance of 0.5.
struct sonar_contact
{
    // Null for registry sources.
    const mm_physics_scene_object* owner = nullptr;
    mm_vec3_f64 position;
    // Unit vector from the sonar, world axes.
    mm_vec3 direction;
    // Metres.
    float distance = 0.0f;
    // Turns.
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float strength = 0.0f;
    float depth_allowance = 0.5f;
};

// The echoes of a ping keep the contact's layout.
using sonar_echo = sonar_contact;
