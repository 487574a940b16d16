/*
 * Rounds by flooring after adding one half, so 2.5 gives 3 and -2.5 gives -2.
 */
#include "engine/foundation/math/mm_rounding.h"

#include <cmath>

int32_t math_round_f32(float x)
{
    // The rounded value must fit in int32_t.
    return int32_t(std::floor(x + 0.5f));
}

int32_t math_round_f64(double x)
{
    return int32_t(std::floor(x + 0.5));
}

float math_round_to_step_f32(float x, float step)
{
    return std::floor(x * (1.0f / step) + 0.5f) * step;
}

double math_round_to_step_f64(double x, double step)
{
    return std::floor(x * (1.0 / step) + 0.5) * step;
}
