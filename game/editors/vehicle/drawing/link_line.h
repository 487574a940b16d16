#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// The world matrix of the unit prism (along +Y from 0 to 1) drawn as a line from `a` to `b`,
// `width` × 0.006 thick. The end moves 0.1 m toward the camera so that a line ending on a
// block face is not hidden inside it. False, with `out` unchanged, when nothing is left to
// draw (the shifted end lies on the start).
bool link_line_transform(const mm_vec3_f64& camera_position, const mm_vec3_f64& a, const mm_vec3_f64& b, float width,
                         mm_mat4_f64& out);
