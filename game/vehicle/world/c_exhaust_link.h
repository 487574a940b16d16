#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// The glow of a burning jet engine or rocket. The holder rewrites it every tick; the world
// draws one exhaust element along the direction for as long as the holder keeps a handle.
struct c_exhaust_link
{
    mm_vec3_f64 position;
    mm_vec3 direction{};
    float size = 0.0f;
};
