/*
 * Tests boxes against points, segments, planes and each other, with positions in double and the
 * box overlap test in float. The oriented segment test moves the segment into the box's local
 * space, runs the axis-aligned test there and moves the hit back. The axis-aligned test in turn
 * rejects clear misses and settles a start inside the box before it searches the faces. No state
 * is kept between calls.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"

#include <cfloat>
#include <cmath>

namespace
{

double component(const mm_vec3_f64& v, int k)
{
    return k == 0 ? v.x : k == 1 ? v.y : v.z;
}

// Column c is the image of local axis c, with any scale still in its length.
mm_vec3 column_f32(const mm_mat4_f64& m, int c)
{
    return {float(m.m[4 * c]), float(m.m[4 * c + 1]), float(m.m[4 * c + 2])};
}

bool strictly_inside(const mm_aabb_f64& box, const mm_vec3_f64& p, int k)
{
    return component(p, k) > component(box.min, k) && component(p, k) < component(box.max, k);
}

} // namespace

mm_aabb_f64 math_aabb_f64_transform(const mm_mat4_f64& m, const mm_aabb_f64& box)
{
    // The inverted start makes the first corner replace both limits.
    mm_aabb_f64 out = {{DBL_MAX, DBL_MAX, DBL_MAX}, {-DBL_MAX, -DBL_MAX, -DBL_MAX}};
    for (int corner = 0; corner < 8; ++corner)
    {
        // Each bit of corner picks one axis: 5 is binary 101, so max.x, min.y, max.z.
        mm_vec3_f64 p = {(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z};
        p = math_mat4_f64_transform_point(m, p);
        math_vec3_f64_min(out.min, out.min, p);
        math_vec3_f64_max(out.max, out.max, p);
    }
    return out;
}

mm_aabb_f64& math_aabb_f64_transformed(const mm_aabb_f64& box, const mm_mat4_f64& m, mm_aabb_f64& out)
{
    // The result is complete before the assignment, so out may be the same object as box.
    out = math_aabb_f64_transform(m, box);
    return out;
}

bool math_obb_overlap(const mm_obb_f64& a, const mm_obb_f64& b)
{
    mm_vec3 axes_a[3], axes_b[3], half[6];
    for (int i = 0; i < 3; ++i)
    {
        axes_a[i] = column_f32(a.transform, i);
        axes_b[i] = column_f32(b.transform, i);
    }
    math_vec3_mul_scalar(half[0], axes_a[0], float(a.bounds.max.x));
    math_vec3_mul_scalar(half[1], axes_a[1], float(a.bounds.max.y));
    math_vec3_mul_scalar(half[2], axes_a[2], float(a.bounds.max.z));
    math_vec3_mul_scalar(half[3], axes_b[0], float(b.bounds.max.x));
    math_vec3_mul_scalar(half[4], axes_b[1], float(b.bounds.max.y));
    math_vec3_mul_scalar(half[5], axes_b[2], float(b.bounds.max.z));

    mm_vec3_f64 d64;
    // Subtracting in double before narrowing keeps small gaps between boxes that are far from the
    // origin.
    math_vec3_f64_sub(d64, math_mat4_f64_translation(b.transform), math_mat4_f64_translation(a.transform));
    mm_vec3 d;
    math_vec3_from_vec3_f64(d, d64);

    // Compares the centre gap along the axis with the sum of the projected half extents. Both
    // sides grow with the axis length, so the axis needs no normalising. Parallel edges give a
    // zero cross product, where 0 > 0 is false and nothing is separated.
    auto separates = [&](const mm_vec3& axis) {
        float r = 0.0f;
        for (const mm_vec3& h : half)
            r += std::fabs(math_vec3_dot(h, axis));
        return std::fabs(math_vec3_dot(d, axis)) > r;
    };

    for (const mm_vec3& axis : axes_a)
        if (separates(axis))
            return false;
    for (const mm_vec3& axis : axes_b)
        if (separates(axis))
            return false;
    for (const mm_vec3& i : axes_a)
        for (const mm_vec3& j : axes_b)
        {
            mm_vec3 axis;
            if (separates(math_vec3_cross(axis, i, j)))
                return false;
        }
    return true;
}

bool math_aabb_f64_behind_plane(const mm_aabb_f64& box, const mm_plane& plane)
{
    const mm_vec3& n = plane.normal;
    // The corner farthest along the normal decides for the whole box. With normal (0, 1, 0),
    // distance 5 and y from 1 to 4, 5 > 4 is true; a top at 5 only touches and gives false.
    mm_vec3_f64 p = {n.x > 0.0f ? box.max.x : box.min.x, n.y > 0.0f ? box.max.y : box.min.y,
                     n.z > 0.0f ? box.max.z : box.min.z};
    return plane.distance > double(n.x) * p.x + double(n.y) * p.y + double(n.z) * p.z;
}

bool math_segment_aabb_faces(const mm_aabb_f64& box, const mm_segment_f64& segment, mm_geometry_hit& hit)
{
    hit.distance = FLT_MAX;
    bool found = false;
    const mm_vec3_f64& s = segment.start;
    const mm_vec3_f64& e = segment.end;
    mm_vec3_f64 direction;
    math_vec3_f64_sub(direction, e, s);

    // Faces in the order min.x, max.x, min.y, max.y, min.z, max.z.
    for (int face = 0; face < 6; ++face)
    {
        int k = face / 2;
        bool is_max = face & 1;
        double c = component(is_max ? box.max : box.min, k);
        double from = component(s, k) - c;
        double to = component(e, k) - c;
        // Requires the ends strictly on opposite sides, so an end on the face or a segment lying
        // in it does not cross. The negated form also skips NaN.
        if (!(to * from < 0.0))
            continue;
        // For a face at x = 1 and a segment from x = 3 to -1, from is 2, to is -2 and t is 0.5.
        double t = -from / (to - from);
        mm_vec3_f64 point;
        math_vec3_f64_mul_scalar(point, direction, t);
        math_vec3_f64_add_assign(point, s);
        if (!strictly_inside(box, point, (k + 1) % 3) || !strictly_inside(box, point, (k + 2) % 3))
            continue;
        float distance = float(math_vec3_f64_distance_squared(s, point));
        if (!(distance < hit.distance))
            continue;
        float sign = is_max ? 1.0f : -1.0f;
        hit.position = point;
        hit.normal = {k == 0 ? sign : 0.0f, k == 1 ? sign : 0.0f, k == 2 ? sign : 0.0f};
        hit.distance = distance;
        found = true;
    }
    return found;
}

bool math_segment_aabb_intersect(const mm_aabb_f64& box, const mm_segment_f64& segment,
                                 mm_geometry_hit& hit)
{
    const mm_vec3_f64& s = segment.start;
    const mm_vec3_f64& e = segment.end;
    for (int k = 0; k < 3; ++k)
    {
        double lo = component(box.min, k), hi = component(box.max, k);
        if (component(s, k) < lo && component(e, k) < lo)
            return false;
        if (component(s, k) > hi && component(e, k) > hi)
            return false;
    }
    if (strictly_inside(box, s, 0) && strictly_inside(box, s, 1) && strictly_inside(box, s, 2))
    {
        hit.position = s;
        hit.normal = {0.0f, 1.0f, 0.0f};
        hit.distance = 0.0f;
        return true;
    }
    return math_segment_aabb_faces(box, segment, hit);
}

bool math_segment_obb_intersect(const mm_obb_f64& box, const mm_segment_f64& segment, mm_geometry_hit& hit)
{
    mm_mat4_f64 inverse = math_mat4_f64_inverse(box.transform);
    mm_segment_f64 local = {math_mat4_f64_transform_point(inverse, segment.start),
                            math_mat4_f64_transform_point(inverse, segment.end)};
    if (!math_segment_aabb_intersect(box.bounds, local, hit))
        return false;
    // The distance is left in local units: with a uniform scale of 2, a hit 4 world units away has
    // local length 2 and distance 4.
    hit.position = math_mat4_f64_transform_point(box.transform, hit.position);
    mm_vec3_f64 normal;
    math_vec3_f64_from_vec3(normal, hit.normal);
    math_vec3_from_vec3_f64(hit.normal, math_mat4_f64_rotate_vec3(box.transform, normal));
    return true;
}

bool math_point_in_obb(const mm_vec3_f64& point, const mm_obb_f64& box)
{
    // Unlike math_obb_overlap, this test reads bounds.min too, so the box need not be centred on
    // its translation.
    mm_vec3_f64 p = math_mat4_f64_inverse_transform_point(box.transform, point);
    return box.bounds.min.x <= p.x && p.x <= box.bounds.max.x && box.bounds.min.y <= p.y &&
           p.y <= box.bounds.max.y && box.bounds.min.z <= p.z && p.z <= box.bounds.max.z;
}
