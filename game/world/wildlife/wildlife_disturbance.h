#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

enum e_wildlife_disturbance_kind : uint8_t
{
    wildlife_disturbance_moving_character = 0,
    wildlife_disturbance_sphere = 1,
};

// Something that frightens birds and fish for one tick: a character on the move, or a
// sphere (an explosion, a vehicle's box).
struct wildlife_disturbance
{
    uint8_t kind = wildlife_disturbance_sphere;
    mm_vec3_f64 centre{0.0, 0.0, 0.0};
    float radius = 1.0f;
    // A moving character's squared distance moved since it was last drawn; 0 for a sphere.
    float movement = 0.0f;

    // Whether the disturbance frightens something `squared_distance` from its centre: a
    // sphere out to its radius plus `sphere_margin` (both squared), a character out to
    // `near` plus `reach` scaled by how far it moved (at most 64 m² counts).
    bool frightens(double squared_distance, float sphere_margin, float near, float reach) const
    {
        if (kind == wildlife_disturbance_sphere)
            return squared_distance < double(radius) * double(radius) + double(sphere_margin);
        const float moved = movement < 64.0f ? movement : 64.0f;
        return squared_distance < double(near + reach * moved / 64.0f);
    }
};
