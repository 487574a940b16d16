#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Appends the transformed points (cos a · rx, sin a · ry, 0) for a = 0, 2π/n, ... while a
// stays below 2π (or reaches it, when `through_full_turn`), the angle summed in single
// precision, and then the first point again to close the loop. n is clamped to
// [1, debug_draw_max_segments].
void debug_draw_ring(mm_queue<mm_vec3_f64>& out, const mm_mat4_f64& transform, float radius_x, float radius_y,
                     int32_t segments, bool through_full_turn);

// The segment count within [1, debug_draw_max_segments].
int32_t debug_draw_clamp_segments(int32_t segments);
