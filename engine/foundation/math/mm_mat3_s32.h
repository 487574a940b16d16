#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// Integer orientation matrix of exact quarter turns, column-major like mm_mat3. For block
// orientations every element is -1, 0 or 1; arithmetic wraps around at 32 bits.
struct mm_mat3_s32
{
    int32_t m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

inline void math_mat3_s32_identity(mm_mat3_s32& m)
{
    m = mm_mat3_s32{};
}

// The basis that looks along the grid axis (a, b, c): rows U × axis, axis × row 0 and
// -axis, with U = (0, 1, 0), or (0, 0, -1) for +Y and (0, 0, 1) for -Y. Its determinant is
// -1 for unit axes.
void math_mat3_s32_from_axis(mm_mat3_s32& m, int32_t a, int32_t b, int32_t c);
mm_mat3 math_mat3_from_mat3_s32(const mm_mat3_s32& m);
bool math_mat3_s32_equal(const mm_mat3_s32& m, const mm_mat3_s32& n);
mm_vec3_s32 math_mat3_s32_mul_vec3_s32(const mm_mat3_s32& m, const mm_vec3_s32& v);
// m · n: n applied first.
mm_mat3_s32 math_mat3_s32_mul(const mm_mat3_s32& m, const mm_mat3_s32& n);
