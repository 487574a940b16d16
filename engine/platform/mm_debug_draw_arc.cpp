/*
 * Draws a turn as a row of ticks, rotating one arm and one tick direction to each angle and
 * sending the lines to the platform's draw_line.
 */
#include "engine/platform/mm_debug_draw_arc.h"

#include "engine/foundation/math/mm_vec3_f64_rotate.h"
#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_platform_api.h"

#include <numbers>

void debug_draw_arc(mm_platform_api& platform, const mm_camera& camera, const mm_vec3_f64& axis, double angle,
                    const mm_vec3_f64& arm, double arm_length, const mm_vec3_f64& centre)
{
    // Written as negated comparisons so that a NaN angle or axis length also returns here.
    if (!(angle > 0.0) || !(math_vec3_f64_length(axis) > 0.0))
        return;
    mm_vec3_f64 unit_axis = axis;
    math_vec3_f64_normalize(unit_axis);
    mm_vec3_f64 tick;
    math_vec3_f64_cross(tick, axis, arm);
    // An arm parallel to the axis, or a zero arm, gives no tick direction; normalising is skipped
    // and the ticks have no length.
    if (math_vec3_f64_length(tick) > 0.0)
        math_vec3_f64_normalize(tick);
    math_vec3_f64_mul_assign_scalar(tick, 0.2);
    mm_vec3_f64 reach;
    math_vec3_f64_mul_scalar(reach, arm, arm_length);
    const double step = std::numbers::pi / 10.0;
    for (int32_t i = 0; i < debug_draw_max_segments; ++i)
    {
        // Multiplied out afresh for each tick, so rounding does not build up along the arc.
        const double a = step * i;
        if (!(a < angle))
            break;
        mm_vec3_f64 from;
        math_vec3_f64_rotate_about_axis(from, reach, unit_axis, a);
        math_vec3_f64_add_assign(from, centre);
        mm_vec3_f64 to;
        math_vec3_f64_rotate_about_axis(to, tick, unit_axis, a);
        math_vec3_f64_add_assign(to, from);
        // Below 1, since a < angle. An angle of π/5 draws two ticks: share 0 is pure red, share
        // 0.5 gives red 127 and green 127.
        const double share = a / angle;
        const mm_color8 colour{uint8_t(255.0 - 255.0 * share), uint8_t(255.0 * share), 0, 255};
        platform.draw_line(camera, from, to, colour);
    }
}
