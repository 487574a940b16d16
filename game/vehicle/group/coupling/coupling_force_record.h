#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

// A world point a coupling part is pulled toward this tick, with the mass that scales the
// pull: the lighter of the two bodies, or the heavier when the lighter weighs nothing.
struct coupling_force_record
{
    mm_vec3_f64 position;
    float strength = 0.0f;
};
