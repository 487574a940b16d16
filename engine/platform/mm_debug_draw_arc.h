#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class mm_camera;
class mm_platform_api;

// A fan of short ticks along an arc, for seeing how far something turns: for a = 0, π/10,
// ... while a < angle (at most debug_draw_max_segments ticks), a line from
// centre + R(arm × arm_length) to that point + R(0.2 × normalise(axis × arm)), R turning by
// a about the axis; red at the start fading to green toward the angle. Nothing for an
// angle ≤ 0 or not a number, or a zero axis.
void debug_draw_arc(mm_platform_api& platform, const mm_camera& camera, const mm_vec3_f64& axis, double angle,
                    const mm_vec3_f64& arm, double arm_length, const mm_vec3_f64& centre);
