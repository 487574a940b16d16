/*
 * Builds planes and rays from double-precision world positions while storing normals and
 * directions as floats. Differences are taken in double before rounding, so close points far from
 * the origin keep their detail.
 */
#include "engine/foundation/geometry/mm_geometry_types.h"

namespace
{

double dot_mixed(const mm_vec3& n, const mm_vec3_f64& p)
{
    return double(n.x) * p.x + double(n.y) * p.y + double(n.z) * p.z;
}

} // namespace

void math_plane_from_point_normal(mm_plane& plane, const mm_vec3_f64& point, const mm_vec3& normal)
{
    plane.normal = normal;
    plane.distance = dot_mixed(normal, point);
}

void math_plane_from_triangle(mm_plane& plane, const mm_vec3_f64& a, const mm_vec3_f64& b,
                              const mm_vec3_f64& c)
{
    mm_vec3_f64 ab, ac, n;
    math_vec3_f64_sub(ab, b, a);
    math_vec3_f64_sub(ac, c, a);
    math_vec3_f64_cross(n, ab, ac);
    math_vec3_from_vec3_f64(plane.normal, n);
    math_vec3_normalize(plane.normal);
    // Uses the rounded, normalised normal rather than n, so that the stored distance and the
    // stored normal agree at a.
    plane.distance = dot_mixed(plane.normal, a);
}

void math_ray_from_segment(mm_ray& ray, const mm_segment_f64& segment)
{
    mm_vec3_f64 d;
    math_vec3_f64_sub(d, segment.end, segment.start);
    ray.origin = segment.start;
    math_vec3_from_vec3_f64(ray.direction, d);
    math_vec3_normalize(ray.direction);
}
