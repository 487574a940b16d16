/*
 * Builds two unit axes across a direction with cross products.
 */
#include "game/world/effects/effect_axes.h"

#include <cmath>

void effect_axes_across(const mm_vec3& dir, mm_vec3& out_a, mm_vec3& out_b)
{
    // A direction near vertical uses x instead, as crossing nearly parallel vectors gives almost
    // zero.
    const mm_vec3 up = std::fabs(dir.y) < 0.9f ? mm_vec3{0.0f, 1.0f, 0.0f} : mm_vec3{1.0f, 0.0f, 0.0f};
    math_vec3_cross(out_a, dir, up);
    math_vec3_normalize(out_a);
    math_vec3_cross(out_b, out_a, dir);
    math_vec3_normalize(out_b);
}
