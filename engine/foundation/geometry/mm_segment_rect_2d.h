#pragma once

#include "engine/foundation/math/mm_vec.h"

// The first crossing of the segment p0-p1 with the border of the rectangle spanned by the
// corners a and b, edges tried in the order y = a.y, y = b.y, x = a.x, x = b.x (the first
// qualifying edge wins, not the nearest crossing). False leaves out unchanged.
bool math_segment_rect_intersection_2d(mm_vec2& out, const mm_vec2& p0, const mm_vec2& p1, const mm_vec2& a,
                                       const mm_vec2& b);
