#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"

// The rotation of the upper 3 x 3 of a world transform as a single-precision quaternion.
// Sums are formed in double and narrowed; the result is neither normalised nor sign-adjusted.
void math_quat_from_mat4_f64(mm_quat& out, const mm_mat4_f64& m);
