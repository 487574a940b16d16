/*
 * Builds closed outlines of ellipses as lists of transformed points, for shapes such as the solid
 * disc.
 */
#include "engine/platform/mm_debug_draw_ring.h"

#include "engine/platform/mm_debug_draw.h"

#include <cmath>
#include <numbers>

int32_t debug_draw_clamp_segments(int32_t segments)
{
    return segments < 1 ? 1 : segments > debug_draw_max_segments ? debug_draw_max_segments : segments;
}

void debug_draw_ring(mm_queue<mm_vec3_f64>& out, const mm_mat4_f64& transform, float radius_x, float radius_y,
                     int32_t segments, bool through_full_turn)
{
    constexpr float full_turn = 2.0f * std::numbers::pi_v<float>;
    float step = full_turn / float(debug_draw_clamp_segments(segments));
    // The queue may already hold points, so the loop closes on this ring's own first point. Angle
    // 0 always passes the loop test, so that point exists.
    uint32_t first = out.size();
    // With one segment the step is the full turn: the strict test yields one point, the inclusive
    // test two, before the closing point.
    for (float a = 0.0f; through_full_turn ? a <= full_turn : a < full_turn; a += step)
    {
        mm_vec3_f64 local = {std::cos(double(a)) * radius_x, std::sin(double(a)) * radius_y, 0.0};
        out.push_back(math_mat4_f64_transform_point(transform, local));
    }
    out.push_back(out.get(first));
}
