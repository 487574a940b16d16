#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"

// A point through a projective matrix (a view-projection or its inverse), divided by its w.
inline mm_vec3 projected_point(const mm_mat4& m, float x, float y, float z)
{
    float out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = m.m[r] * x + m.m[4 + r] * y + m.m[8 + r] * z + m.m[12 + r];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}
