#pragma once

#include "engine/foundation/math/mm_mat4.h"

// Turns `out`'s rotation to the blend of the rotations of `from` (t = 0) and `to` (t = 1)
// along the shorter arc; `out` keeps its translation.
void bone_rotation_slerp(mm_mat4& out, const mm_mat4& from, const mm_mat4& to, float t);
