#include "game/session/motion/motion_state_geometry.h"

#include "engine/templates/mm_quat_from_mat4_f64.h"

#include <cfloat>
#include <cmath>
#include <limits>

float motion_state_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const double d = std::abs(math_vec3_f64_distance(a, b));
    // Narrowing a finite double beyond the float range is undefined; NaN passes as NaN.
    if (d > double(FLT_MAX))
        return std::numeric_limits<float>::infinity();
    return float(d);
}

void motion_state_pose(const mm_mat4_f64& transform, mm_quat& rotation, mm_vec3_f64& position)
{
    rotation = mm_quat{};
    math_quat_from_mat4_f64(rotation, transform);
    position = math_mat4_f64_translation(transform);
}
