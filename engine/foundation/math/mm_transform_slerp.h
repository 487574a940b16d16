#pragma once

#include "engine/foundation/math/mm_mat4.h"

// The transform between a (t = 0) and b (t = 1): a's frame turned towards b's along the
// shorter arc (a's scale is kept), the translation blended linearly.
mm_mat4& math_transform_slerp(const mm_mat4& a, const mm_mat4& b, float t, mm_mat4& out);
