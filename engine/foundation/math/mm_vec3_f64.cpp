/*
 * Out-of-line double-precision operations: a turn about z, taking x towards y for a positive
 * angle, and snapping to a grid.
 */
#include "engine/foundation/math/mm_vec3_f64.h"

#include "engine/foundation/math/mm_rounding.h"

mm_vec3_f64& math_vec3_f64_rotate_z(mm_vec3_f64& out, const mm_vec3_f64& v, double angle)
{
    double c = std::cos(angle);
    double s = std::sin(angle);
    out = {v.x * c - v.y * s, v.y * c + v.x * s, v.z};
    return out;
}

mm_vec3_f64& math_vec3_f64_snap(mm_vec3_f64& out, const mm_vec3_f64& v, double step)
{
    // step must be non-zero. With step 0.5, 1.3 gives floor(2.6 + 0.5) * 0.5 = 1.5.
    out = {math_round_to_step_f64(v.x, step), math_round_to_step_f64(v.y, step),
           math_round_to_step_f64(v.z, step)};
    return out;
}
