/*
 * Works out, in whole-number vectors and matrices, how a piece turns onto a face, along which axes
 * it can be multiplied and which axis a drag ignores. Rotations are built by from_rows and read
 * back by mat3_s32_row, so the two must agree on the row order.
 */
#include "game/editors/vehicle/preview/placement_geometry.h"

#include <cstdlib>

namespace
{
mm_mat3_s32 from_rows(const mm_vec3_s32& x, const mm_vec3_s32& y, const mm_vec3_s32& z)
{
    return mm_mat3_s32{{x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z}};
}

bool is_unit_axis(const mm_vec3_s32& v)
{
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z) == 1;
}

int32_t dot(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3_s32 cross(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
} // namespace

mm_mat3_s32 placement_base_for_face(const mm_vec3_s32& s)
{
    // In each branch the middle row is `s` itself, where local +y has to land, and the third row
    // is the cross product of the first two, so no branch mirrors the piece.
    if (s.x == 1 && s.y == 0 && s.z == 0)
        return from_rows({0, 0, -1}, {1, 0, 0}, {0, -1, 0});
    if (s.x == -1 && s.y == 0 && s.z == 0)
        return from_rows({0, 0, 1}, {-1, 0, 0}, {0, -1, 0});
    if (s.x == 0 && s.y == -1 && s.z == 0)
        return from_rows({-1, 0, 0}, {0, -1, 0}, {0, 0, 1});
    if (s.x == 0 && s.y == 0 && s.z == 1)
        return from_rows({1, 0, 0}, {0, 0, 1}, {0, -1, 0});
    if (s.x == 0 && s.y == 0 && s.z == -1)
        return from_rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    // The +y face ends here too, as local +y already points that way.
    return mm_mat3_s32{};
}

mm_vec3_s32 placement_multiple_mask(const mm_mat3_s32& rotation, uint32_t definition_flags)
{
    static constexpr uint32_t axis_flags[3] = {0x08, 0x10, 0x20};
    mm_vec3_s32 mask{0, 0, 0};
    for (int32_t k = 0; k < 3; ++k)
        if ((definition_flags & axis_flags[k]) != 0)
        {
            // The mask names axes without a sign: with the base for face +x and flag 0x10, row 1
            // is (1, 0, 0) and so is the mask.
            const mm_vec3_s32 row = mat3_s32_row(rotation, k);
            mask = {mask.x + std::abs(row.x), mask.y + std::abs(row.y), mask.z + std::abs(row.z)};
        }
    return mask;
}

mm_vec3_s32 drag_drop_flat_axis(const mm_vec3_s32& d)
{
    const int32_t ax = std::abs(d.x);
    const int32_t ay = std::abs(d.y);
    const int32_t az = std::abs(d.z);
    mm_vec3_s32 out = d;
    // (5, -2, 1) becomes (5, -2, 0). When two moves tie for smallest, the earlier of them is
    // cleared: (5, 2, 2) becomes (5, 0, 2).
    if (ay < ax)
    {
        if (az < ay)
            out.z = 0;
        else
            out.y = 0;
    }
    else if (az < ax)
        out.z = 0;
    else
        out.x = 0;
    return out;
}

int32_t drag_plane_normal_axis(const mm_vec3& forward, bool shift)
{
    const float ax = std::abs(forward.x);
    const float ay = std::abs(forward.y);
    const float az = std::abs(forward.z);
    int32_t axis = 2;
    if (az < ax || az < ay)
        axis = ay >= ax ? 1 : 0;
    if (shift)
        axis = axis == 0 ? 1 : axis == 1 ? 2 : 1;
    return axis;
}

bool quarter_turn_onto(const mm_vec3_s32& a, const mm_vec3_s32& b, mm_mat3_s32& out)
{
    // Equal or opposite axes fail the dot test, since their cross product is zero and gives
    // nothing to turn about; `out` is then left untouched.
    if (!is_unit_axis(a) || !is_unit_axis(b) || dot(a, b) != 0)
        return false;
    // A quarter turn about the unit axis k: v becomes (k · v) k + k × v.
    const mm_vec3_s32 k = cross(a, b);
    auto turn = [&k](const mm_vec3_s32& v) {
        const int32_t along = dot(k, v);
        const mm_vec3_s32 across = cross(k, v);
        return mm_vec3_s32{along * k.x + across.x, along * k.y + across.y, along * k.z + across.z};
    };
    // For a = x and b = y, k is z and the rows come out as y, -x and z.
    out = from_rows(turn({1, 0, 0}), turn({0, 1, 0}), turn({0, 0, 1}));
    return true;
}

mm_mat3_s32 mat3_s32_transpose(const mm_mat3_s32& m)
{
    return mm_mat3_s32{{m.m[0], m.m[3], m.m[6], m.m[1], m.m[4], m.m[7], m.m[2], m.m[5], m.m[8]}};
}

mm_vec3_s32 mat3_s32_row(const mm_mat3_s32& m, int32_t k)
{
    return {m.m[3 * k], m.m[3 * k + 1], m.m[3 * k + 2]};
}
