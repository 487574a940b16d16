#include "engine/foundation/math/mm_vec3_f64_rotate.h"

#include <cmath>

mm_vec3_f64& math_vec3_f64_rotate_about_axis(mm_vec3_f64& out, const mm_vec3_f64& v, const mm_vec3_f64& unit_axis,
                                             double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    mm_vec3_f64 k;
    math_vec3_f64_cross(k, unit_axis, v);
    const double along = math_vec3_f64_dot(unit_axis, v) * (1.0 - c);
    out = {v.x * c + k.x * s + unit_axis.x * along, v.y * c + k.y * s + unit_axis.y * along,
           v.z * c + k.z * s + unit_axis.z * along};
    return out;
}
