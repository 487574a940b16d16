/*
 * Works out headings, ranges and lead points for computer-driven seats, subtracting world
 * positions in double before narrowing to float.
 */
#include "game/session/ai/ai_input_math.h"

#include <cmath>

namespace
{

mm_vec2 flat_unit(double x, double z, const mm_vec2& degenerate)
{
    const double length = std::sqrt(x * x + z * z);
    // Written as a negated test so that a NaN length takes the fallback too.
    if (!(length > 0.0))
        return degenerate;
    return {float(x / length), float(z / length)};
}

} // namespace

float ai_heading_error(const mm_vec3_f64& target, const mm_mat4_f64& transform)
{
    const mm_vec2 forward = flat_unit(transform.m[8], transform.m[10], {0.0f, 0.0f});
    const mm_vec3_f64& at = math_mat4_f64_translation(transform);
    const mm_vec2 to = flat_unit(target.x - at.x, target.z - at.z, {1.0f, 0.0f});
    return math_vec2_signed_angle(forward, to);
}

float ai_weapon_range(int32_t weapon_kind)
{
    switch (weapon_kind)
    {
    case 6:
        return 300.0f;
    case 7:
        return 500.0f;
    case 8:
        return 800.0f;
    case 9:
        return 2000.0f;
    case 10:
    case 11:
        return 1000.0f;
    case 12:
        return 5000.0f;
    case 13:
        return 10000.0f;
    case 14:
        return 20000.0f;
    default:
        return 500.0f;
    }
}

bool ai_aim_point(const mm_vec3_f64& target, const mm_vec3_f64& shooter, const mm_vec3& velocity, int32_t weapon_kind,
                  float speed, mm_vec3_f64& out_point)
{
    const float d = float(math_vec3_f64_distance(target, shooter));
    // At 1000 m and 500 m/s the flight lasts 2 s, so a target doing 10 m/s along x is led by 20 m.
    // The distance is to the target's present place, and a speed of zero gives no lead.
    const float t = speed != 0.0f ? d / speed : 0.0f;
    out_point = {target.x + double(velocity.x * t), target.y + double(velocity.y * t) - double(1.8f * t),
                 target.z + double(velocity.z * t)};
    return d < ai_weapon_range(weapon_kind);
}
