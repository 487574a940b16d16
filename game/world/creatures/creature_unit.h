#pragma once

#include "engine/foundation/math/mm_vec.h"

// (x, y) scaled to length 1; (1, 0) when it has no length, so an angle to it stays defined.
inline mm_vec2 creature_unit(float x, float y)
{
    const float length = math_sqrt_f32(x * x + y * y);
    if (!(length > 0.0f))
        return {1.0f, 0.0f};
    return {x / length, y / length};
}
