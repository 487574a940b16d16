/*
 * Fills polygon records and derives their shrunken corners. Each construct method clears the
 * record, then sets the corners and corner_count before compute_insets reads them. An inset corner
 * is found by turning its plane flat, shifting the two edges that meet there and intersecting them
 * in two dimensions.
 */
#include "game/vehicle/definitions/surfaces/surface_shape_record.h"

#include "engine/foundation/math/mm_mat3.h"

#include <cfloat>

namespace
{

mm_vec2 edge_direction(const mm_vec2& from, const mm_vec2& to)
{
    mm_vec2 d = {to.x - from.x, to.y - from.y};
    // Coinciding points give no direction, so +x stands in and no zero vector is normalised.
    if (d.x == 0.0f && d.y == 0.0f)
        return {1.0f, 0.0f};
    return math_vec2_normalize(d);
}

void compute_insets(surface_shape_record& record)
{
    uint32_t n = record.corner_count;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Adding n first keeps the unsigned index from wrapping below zero: with i = 0 and n = 3,
        // previous is corner 2.
        const mm_vec3& previous = record.corners[(i + n - 1) % n];
        const mm_vec3& next = record.corners[(i + 1) % n];
        record.inset_corners[i] =
            surface_shape_inset_corner(previous, record.corners[i], next, -surface_shape_inset_distance);
    }
}

} // namespace

void surface_shape_record::construct_empty()
{
    *this = surface_shape_record{};
}

void surface_shape_record::construct_triangle(const mm_vec3& n, const mm_vec3& c0, const mm_vec3& c1,
                                              const mm_vec3& c2)
{
    construct_empty();
    normal = n;
    corners[0] = c0;
    corners[1] = c1;
    corners[2] = c2;
    corner_count = 3;
    compute_insets(*this);
}

void surface_shape_record::construct_quad(const mm_vec3& n, const mm_vec3& c0, const mm_vec3& c1,
                                          const mm_vec3& c2, const mm_vec3& c3)
{
    construct_empty();
    normal = n;
    corners[0] = c0;
    corners[1] = c1;
    corners[2] = c2;
    corners[3] = c3;
    corner_count = 4;
    compute_insets(*this);
}

mm_vec3 surface_shape_inset_corner(const mm_vec3& previous, const mm_vec3& corner, const mm_vec3& next,
                                   float distance)
{
    mm_vec3 to_previous, to_next, m;
    math_vec3_sub(to_previous, previous, corner);
    math_vec3_sub(to_next, next, corner);
    // With previous as the first factor, m points to the side from which the corner turns
    // clockwise, so the inside lies to the right of both edges.
    math_vec3_cross(m, to_previous, to_next);
    // A zero cross product normalises to (1, 0, 0).
    math_vec3_normalize(m);

    // Work in the frame where the plane is z = const.
    mm_mat3 rotation;
    math_mat3_rotation_from_z_to_dir(rotation, m);
    mm_mat3 inverse = math_mat3_inverse(rotation);
    mm_vec3 p3 = math_mat3_mul_vec3(inverse, previous);
    mm_vec3 c3 = math_mat3_mul_vec3(inverse, corner);
    mm_vec3 q3 = math_mat3_mul_vec3(inverse, next);
    mm_vec2 p = {p3.x, p3.y};
    mm_vec2 c = {c3.x, c3.y};
    mm_vec2 q = {q3.x, q3.y};

    // Both edges shifted along their left perpendicular.
    mm_vec2 d1 = edge_direction(p, c);
    mm_vec2 d2 = edge_direction(c, q);
    mm_vec2 a1 = {p.x - distance * d1.y, p.y + distance * d1.x};
    mm_vec2 a2 = {c.x - distance * d2.y, c.y + distance * d2.x};

    // a1 + t d1 = a2 + u d2.
    float denominator = d1.x * d2.y - d1.y * d2.x;
    mm_vec2 result;
    if (denominator == 0.0f)
    {
        result = {FLT_MAX, FLT_MAX};
    }
    else
    {
        // Crossing both sides with d2 removes u. For a1 = (0, 0), d1 = (1, 0), a2 = (2, -3), d2 =
        // (0, -1) the denominator is -1 and t = -2 / -1 = 2, which gives (2, 0).
        float t = ((a2.x - a1.x) * d2.y - (a2.y - a1.y) * d2.x) / denominator;
        result = {a1.x + t * d1.x, a1.y + t * d1.y};
    }
    // The three points share one z in the flat frame, so the corner's own z puts the result back
    // in their plane.
    return math_mat3_mul_vec3(rotation, {result.x, result.y, c3.z});
}
