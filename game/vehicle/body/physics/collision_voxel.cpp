/*
 * Describes how one plane cuts a unit cube for each shape kind, builds turned and mirrored voxels
 * from that table, and tests voxels against lattice planes. Two coordinate systems meet here: the
 * table and the vertices are centred on the cube, while positions and plane points are lattice
 * corners, with voxel p filling p to p + 1 on each axis. Building converts from the first to the
 * second. The box tests look at the whole cube in 64-bit integers, and the finer voxel test starts
 * with the same box range before it looks at the vertices.
 */
#include "game/vehicle/body/physics/collision_voxel.h"

#include <cmath>

namespace
{

// The row index is the shape kind. Apart from row 0 the normals have no common factor, which lets
// planes be compared component by component. Row 1 keeps the cube corners with y <= z: six of the
// eight stay, and four of those lie on the cut.
const collision_shape_kind shape_kinds[collision_voxel::shape_kind_count] = {
    {{0, 0, 0}, {0, 0, 0}, 0, 4, true},
    {{0, 1, -1}, {-1, -1, -1}, 6, 4, true},
    {{-1, 1, -1}, {1, -1, -1}, 4, 3, true},
    {{-1, 1, -1}, {-1, -1, -1}, 7, 3, true},
    {{0, 2, -1}, {-1, -1, -3}, 8, 4, true},
    {{0, 2, -1}, {-1, -1, -1}, 6, 4, true},
    {{0, 4, -1}, {-1, -1, -7}, 8, 4, false},
    {{0, 4, -1}, {-1, -1, -5}, 8, 4, false},
    {{0, 4, -1}, {-1, -1, -3}, 8, 4, false},
    {{0, 4, -1}, {-1, -1, -1}, 6, 4, false},
    {{-2, 2, -1}, {1, -1, -3}, 6, 4, true},
    {{-2, 2, -1}, {1, -1, -1}, 4, 3, true},
    {{-4, 4, -1}, {1, -1, -7}, 6, 4, false},
    {{-4, 4, -1}, {1, -1, -5}, 6, 4, false},
    {{-4, 4, -1}, {1, -1, -3}, 6, 4, false},
    {{-4, 4, -1}, {1, -1, -1}, 4, 3, false},
    {{-1, 2, -1}, {1, -1, -3}, 7, 4, true},
    {{-1, 2, -1}, {1, -1, -1}, 4, 3, true},
    {{-2, 4, -1}, {1, -1, -7}, 8, 4, false},
    {{-2, 4, -1}, {1, -1, -5}, 7, 4, false},
    {{-2, 4, -1}, {1, -1, -3}, 6, 4, false},
    {{-2, 4, -1}, {1, -1, -1}, 4, 3, false},
    {{-1, 4, -1}, {1, -1, -7}, 8, 4, false},
    {{-1, 4, -1}, {1, -1, -5}, 8, 4, false},
    {{-1, 4, -1}, {1, -1, -3}, 7, 4, false},
    {{-1, 4, -1}, {1, -1, -1}, 4, 3, false},
    {{-2, 2, -1}, {-1, -1, -3}, 9, 3, true},
    {{-2, 2, -1}, {-1, -1, -1}, 8, 4, true},
    {{-4, 4, -1}, {-1, -1, -7}, 9, 3, false},
    {{-4, 4, -1}, {-1, -1, -5}, 10, 4, false},
    {{-4, 4, -1}, {-1, -1, -3}, 10, 4, false},
    {{-4, 4, -1}, {-1, -1, -1}, 8, 4, false},
    {{-1, 2, -1}, {-1, -1, -3}, 8, 3, true},
    {{-1, 2, -1}, {-1, -1, -1}, 7, 4, true},
    {{-2, 4, -1}, {-1, -1, -7}, 9, 3, true},
    {{-2, 4, -1}, {-1, -1, -5}, 9, 4, true},
    {{-2, 4, -1}, {-1, -1, -3}, 8, 4, true},
    {{-2, 4, -1}, {-1, -1, -1}, 7, 4, true},
    {{-1, 4, -1}, {-1, -1, -7}, 8, 3, true},
    {{-1, 4, -1}, {-1, -1, -5}, 8, 4, true},
    {{-1, 4, -1}, {-1, -1, -3}, 8, 4, true},
    {{-1, 4, -1}, {-1, -1, -1}, 7, 4, true},
};

// Rotations come from files: one that is not made of -1, 0 and 1 would let the plane
// arithmetic below overflow, so it counts as none.
mm_mat3_s32 checked_rotation(const mm_mat3_s32& m)
{
    for (int32_t v : m.m)
        if (v < -1 || v > 1)
            return mm_mat3_s32{};
    return m;
}

mm_vec3_s32 mul(const mm_mat3_s32& m, const mm_vec3_s32& v)
{
    return math_mat3_s32_mul_vec3_s32(m, v);
}

mm_vec3 mul(const mm_mat3& m, const mm_vec3& v)
{
    // The matrix is stored by columns, so the x row is elements 0, 3 and 6.
    return {m.m[0] * v.x + m.m[3] * v.y + m.m[6] * v.z, m.m[1] * v.x + m.m[4] * v.y + m.m[7] * v.z,
            m.m[2] * v.x + m.m[5] * v.y + m.m[8] * v.z};
}

// The coordinates arrive as 64-bit values so that callers can subtract two 32-bit positions
// without overflow.
int64_t dot(const mm_vec3_s32& a, int64_t x, int64_t y, int64_t z)
{
    return int64_t(a.x) * x + int64_t(a.y) * y + int64_t(a.z) * z;
}

// The nearest and farthest signed distance (times |n|) of the voxel's cube from the plane.
void box_range(const mm_vec3_s32& p, const mm_vec3_s32& c, const mm_vec3_s32& n, int64_t& dmin, int64_t& dmax)
{
    const int32_t pv[3] = {p.x, p.y, p.z};
    const int32_t cv[3] = {c.x, c.y, c.z};
    const int32_t nv[3] = {n.x, n.y, n.z};
    dmin = 0;
    dmax = 0;
    for (int i = 0; i < 3; ++i)
    {
        // A negative normal component makes the far side of the cube, p + 1, the nearest one. For
        // voxel (0, 0, 0), point (0, 0, 0) and normal (0, 1, -1), y adds 0 to 1 and z adds -1 to
        // 0, so the range is -1 to 1.
        const int64_t lo = nv[i] >= 0 ? int64_t(pv[i]) : int64_t(pv[i]) + 1;
        const int64_t hi = nv[i] >= 0 ? int64_t(pv[i]) + 1 : int64_t(pv[i]);
        dmin += int64_t(nv[i]) * (lo - cv[i]);
        dmax += int64_t(nv[i]) * (hi - cv[i]);
    }
}

} // namespace

const collision_shape_kind& collision_shape_kind_get(uint32_t kind)
{
    // Kinds past the table read row 0, the full cube.
    return shape_kinds[kind < collision_voxel::shape_kind_count ? kind : 0];
}

uint32_t collision_shape_kind_vertices(uint32_t kind, mm_vec3 (&out)[collision_voxel::max_vertices])
{
    if (kind == 0 || kind >= collision_voxel::shape_kind_count)
        return 0;
    const collision_shape_kind& k = shape_kinds[kind];
    // In doubled units the corners are (+-1, +-1, +-1) and the plane passes through c0.
    auto side = [&](int32_t x, int32_t y, int32_t z) { return dot(k.normal, x - k.corner.x, y - k.corner.y, z - k.corner.z); };
    uint32_t count = 0;
    auto add = [&](const mm_vec3& v) {
        // Counting goes on past the array's end while writing stops; the return value is clamped
        // to match.
        if (count < collision_voxel::max_vertices)
            out[count] = v;
        ++count;
    };
    for (int32_t i = 0; i < 8; ++i)
    {
        const int32_t x = i & 1 ? 1 : -1;
        const int32_t y = i & 2 ? 1 : -1;
        const int32_t z = i & 4 ? 1 : -1;
        if (side(x, y, z) <= 0)
            add({0.5f * float(x), 0.5f * float(y), 0.5f * float(z)});
    }
    for (int32_t axis = 0; axis < 3; ++axis)
        for (int32_t i = 0; i < 8; ++i)
        {
            // Visiting an edge just from its low end handles each of the twelve edges once.
            if (i & (1 << axis))
                continue;
            const int32_t j = i | (1 << axis);
            const int32_t a[3] = {i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1};
            const int32_t b[3] = {j & 1 ? 1 : -1, j & 2 ? 1 : -1, j & 4 ? 1 : -1};
            const int64_t ea = side(a[0], a[1], a[2]);
            const int64_t eb = side(b[0], b[1], b[2]);
            // The sign change must be strict: an end with side 0 was already added as a corner and
            // would appear twice.
            if (!((ea < 0 && eb > 0) || (ea > 0 && eb < 0)))
                continue;
            // The fraction of the edge from a to b at which the plane crosses. The edge has length
            // 1 in vertex units, so t is added directly. Kind 4 on its y edge at z = -1 has ea =
            // -2 and eb = 2, so t = 0.5 and the crossing is at y = 0.
            const float t = float(ea) / float(ea - eb);
            float v[3] = {0.5f * float(a[0]), 0.5f * float(a[1]), 0.5f * float(a[2])};
            v[axis] += t;
            add({v[0], v[1], v[2]});
        }
    return count < collision_voxel::max_vertices ? count : collision_voxel::max_vertices;
}

collision_voxel collision_voxel::build(uint32_t kind, const mm_vec3_s32& position, uint8_t mirror_flags,
                                       const mm_mat3_s32& component_rotation, const mm_mat3_s32& shape_rotation)
{
    collision_voxel v;
    v.position = position;
    // Past the table there is no plane to cut with: such a voxel is solid.
    if (kind == 0 || kind >= shape_kind_count)
        return v;
    const mm_mat3_s32 r = checked_rotation(component_rotation);
    const mm_mat3_s32 s = checked_rotation(shape_rotation);
    const mm_vec3_s32 sign = {mirror_flags & 1 ? -1 : 1, mirror_flags & 2 ? -1 : 1, mirror_flags & 4 ? -1 : 1};
    // Normal and corner go through the same steps as the vertices below: shape rotation, mirror,
    // component rotation. If the two orders differed, the plane would no longer match the
    // vertices.
    auto turn = [&](const mm_vec3_s32& x) {
        const mm_vec3_s32 t = mul(s, x);
        return mul(r, mm_vec3_s32{sign.x * t.x, sign.y * t.y, sign.z * t.z});
    };
    const collision_shape_kind& k = shape_kinds[kind];
    v.is_shaped = 1;
    v.shape = kind;
    v.plane_normal = turn(k.normal);
    const mm_vec3_s32 d = turn(k.corner);
    // Converts from doubled centred units to the lattice. Odd components make the halving exact:
    // kind 4's unturned corner (-1, -1, -3) at position (5, 5, 5) gives (5, 5, 4), so the point
    // may lie outside the voxel.
    v.plane_point = {(d.x + 1) / 2 + position.x, (d.y + 1) / 2 + position.y, (d.z + 1) / 2 + position.z};

    mm_vec3 local[max_vertices];
    v.vertex_count = collision_shape_kind_vertices(kind, local);
    const mm_mat3 rf = math_mat3_from_mat3_s32(r);
    const mm_mat3 sf = math_mat3_from_mat3_s32(s);
    for (uint32_t i = 0; i < v.vertex_count; ++i)
    {
        const mm_vec3 t = mul(sf, local[i]);
        v.vertices[i] = mul(rf, mm_vec3{float(sign.x) * t.x, float(sign.y) * t.y, float(sign.z) * t.z});
    }
    return v;
}

// With point (0, 0, 0) and normal (0, 1, -1), voxel (0, 1, 0) ranges from 0 to 2 and gives 1,
// voxel (0, 0, 1) ranges from -2 to 0 and gives -1, and voxel (0, 0, 0) gives 0.
int32_t collision_voxel_box_classify(const mm_vec3_s32& position, const mm_vec3_s32& point, const mm_vec3_s32& normal)
{
    int64_t dmin = 0;
    int64_t dmax = 0;
    box_range(position, point, normal, dmin, dmax);
    if (dmin >= 0)
        return 1;
    if (dmax <= 0)
        return -1;
    return 0;
}

// A result of 1 means that at least one plane shuts the cube out completely, 0 that a plane cuts
// it and none shuts it out.
int32_t collision_voxel_box_classify_planes(const mm_vec3_s32& position, const mm_queue<collision_plane>& planes)
{
    int32_t result = -1;
    for (const collision_plane& plane : planes)
    {
        const int32_t r = collision_voxel_box_classify(position, plane.plane_point, plane.plane_normal);
        result = r > result ? r : result;
    }
    return result;
}

// Normals must match exactly, so a scaled or opposite normal counts as different. Points may
// differ: (0, 0, 0) and (3, 1, 1) share a plane under normal (0, 1, -1), as their difference has
// dot product 0.
bool collision_plane_equal(const collision_plane& a, const collision_plane& b)
{
    const mm_vec3_s32& n = a.plane_normal;
    if (n.x != b.plane_normal.x || n.y != b.plane_normal.y || n.z != b.plane_normal.z)
        return false;
    const mm_vec3_s32& p = a.plane_point;
    const mm_vec3_s32& q = b.plane_point;
    return dot(n, int64_t(p.x) - q.x, int64_t(p.y) - q.y, int64_t(p.z) - q.z) == 0;
}

bool collision_voxel::has_plane(const collision_plane& plane) const
{
    return is_shaped != 0 && collision_plane_equal({plane_point, plane_normal}, plane);
}

int32_t collision_voxel::classify_against_plane(const mm_vec3_s32& c, const mm_vec3_s32& n) const
{
    int64_t dmin = 0;
    int64_t dmax = 0;
    box_range(position, c, n, dmin, dmax);
    if (dmin >= 0)
        return 1;
    if (dmax < 0)
        return -1;
    // The cube touches the plane from behind, perhaps just along an edge. A full cube counts as
    // lying on it, a shaped one as behind.
    if (dmax == 0)
        return is_shaped ? -1 : 0;
    // The plane now passes through the cube's inside, which a full cube cannot fit.
    if (!is_shaped)
        return 1;
    if (plane_normal.x == n.x && plane_normal.y == n.y && plane_normal.z == n.z)
    {
        const int64_t t = dot(n, int64_t(plane_point.x) - c.x, int64_t(plane_point.y) - c.y,
                              int64_t(plane_point.z) - c.z);
        return t < 0 ? 1 : t == 0 ? 0 : -1;
    }
    const double length = std::sqrt(double(dot(n, n.x, n.y, n.z)));
    mm_vec3 unit = {1.0f, 0.0f, 0.0f};
    if (length > 0.0)
        unit = {float(n.x / length), float(n.y / length), float(n.z / length)};
    uint32_t front = 0;
    uint32_t back = 0;
    uint32_t on = 0;
    for (uint32_t i = 0; i < vertex_count; ++i)
    {
        const mm_vec3& v = vertices[i];
        // Adding 0.5 moves the centred vertex to lattice coordinates before the plane point is
        // subtracted.
        const float e = unit.x * (v.x + float(position.x) + 0.5f - float(c.x)) +
                        unit.y * (v.y + float(position.y) + 0.5f - float(c.y)) +
                        unit.z * (v.z + float(position.z) + 0.5f - float(c.z));
        if (e > 0.01f)
            ++front;
        else if (e < -0.01f)
            ++back;
        else
            ++on;
    }
    const uint32_t face = collision_shape_kind_get(shape).face_size;
    if (front > 0)
        return 1;
    // With no vertex in front, those not behind are on the plane, so this asks whether fewer than
    // a cut face's worth touch it. For kind 1, with six vertices and a face of four, three behind
    // gives 3 + 4 > 6 and -1; two behind leaves four on the plane and gives 0.
    if (back + face > vertex_count)
        return -1;
    if (on == face)
        return 0;
    return 1;
}
