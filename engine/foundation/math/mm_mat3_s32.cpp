/*
 * Forms and combines integer orientation matrices without rounding, so two orientations can be
 * compared element by element. Both products go through dot_row, whose sums and products wrap at
 * 32 bits.
 */
#include "engine/foundation/math/mm_mat3_s32.h"

namespace
{

mm_vec3_s32 cross(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    auto mul = math_s32_wrap_mul;
    auto sub = math_s32_wrap_sub;
    return {sub(mul(a.y, b.z), mul(a.z, b.y)), sub(mul(a.z, b.x), mul(a.x, b.z)),
            sub(mul(a.x, b.y), mul(a.y, b.x))};
}

// One row of m lies three elements apart in column-major storage: row, 3 + row and 6 + row.
int32_t dot_row(const mm_mat3_s32& m, int row, int32_t x, int32_t y, int32_t z)
{
    return math_s32_wrap_add(math_s32_wrap_add(math_s32_wrap_mul(m.m[row], x),
                                               math_s32_wrap_mul(m.m[3 + row], y)),
                             math_s32_wrap_mul(m.m[6 + row], z));
}

} // namespace

void math_mat3_s32_from_axis(mm_mat3_s32& m, int32_t a, int32_t b, int32_t c)
{
    mm_vec3_s32 axis = {a, b, c};
    mm_vec3_s32 up = {0, 1, 0};
    // An axis along Y is parallel to the usual up vector, which would make row 0 and then row 1
    // zero, so another up is chosen.
    if (b == 1)
        up = {0, 0, -1};
    else if (b == -1)
        up = {0, 0, 1};
    // For axis (0, 0, 1) the rows come out as (1, 0, 0), (0, 1, 0) and (0, 0, -1).
    mm_vec3_s32 row0 = cross(up, axis);
    mm_vec3_s32 row1 = cross(axis, row0);
    mm_vec3_s32 row2 = {math_s32_wrap_sub(0, a), math_s32_wrap_sub(0, b), math_s32_wrap_sub(0, c)};
    const mm_vec3_s32* rows[3] = {&row0, &row1, &row2};
    for (int r = 0; r < 3; ++r)
    {
        m.m[r] = rows[r]->x;
        m.m[3 + r] = rows[r]->y;
        m.m[6 + r] = rows[r]->z;
    }
}

mm_mat3 math_mat3_from_mat3_s32(const mm_mat3_s32& m)
{
    // Exact for the elements -1, 0 and 1; a float can round magnitudes above 2^24.
    mm_mat3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = float(m.m[i]);
    return r;
}

bool math_mat3_s32_equal(const mm_mat3_s32& m, const mm_mat3_s32& n)
{
    for (int i = 0; i < 9; ++i)
        if (m.m[i] != n.m[i])
            return false;
    return true;
}

mm_vec3_s32 math_mat3_s32_mul_vec3_s32(const mm_mat3_s32& m, const mm_vec3_s32& v)
{
    return {dot_row(m, 0, v.x, v.y, v.z), dot_row(m, 1, v.x, v.y, v.z), dot_row(m, 2, v.x, v.y, v.z)};
}

mm_mat3_s32 math_mat3_s32_mul(const mm_mat3_s32& m, const mm_mat3_s32& n)
{
    mm_mat3_s32 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            r.m[3 * c + row] = dot_row(m, row, n.m[3 * c], n.m[3 * c + 1], n.m[3 * c + 2]);
    return r;
}
