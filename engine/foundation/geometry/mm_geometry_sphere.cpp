/*
 * Tests a sphere against a plane or a ray and builds an enclosing sphere for eight points. The
 * builder starts from two points that lie far apart, then grows the sphere while a point is left
 * outside. Centres stay in double, while radii and compared distances are float.
 */
#include "engine/foundation/geometry/mm_geometry_sphere.h"

#include <cmath>

namespace
{

float distance_squared_f32(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return float(math_vec3_f64_distance_squared(a, b));
}

// The point among points[first..7] farthest from p; the lowest index wins ties.
int farthest_from(const mm_vec3_f64 (&points)[8], const mm_vec3_f64& p, int first)
{
    int best = first;
    float best_distance = distance_squared_f32(points[first], p);
    for (int i = first + 1; i < 8; ++i)
    {
        float d = distance_squared_f32(points[i], p);
        if (d > best_distance)
            best = i, best_distance = d;
    }
    return best;
}

} // namespace

bool math_sphere_in_front_of_plane(const mm_vec3_f64& centre, const mm_plane& plane, float radius)
{
    const mm_vec3& n = plane.normal;
    // True once some part reaches past the plane, given a unit normal: centre at 4, radius 1.5 and
    // distance 5 give 5.5 > 5, but radius 1 only touches and fails.
    return double(n.x) * centre.x + double(n.y) * centre.y + double(n.z) * centre.z + double(radius) >
           plane.distance;
}

bool math_ray_sphere_intersect(const mm_ray& ray, const mm_sphere& sphere, mm_geometry_hit& hit)
{
    mm_vec3_f64 d;
    math_vec3_f64_from_vec3(d, ray.direction);
    mm_vec3_f64 oc;
    math_vec3_f64_sub(oc, ray.origin, sphere.centre);
    double a = double(math_vec3_dot(ray.direction, ray.direction));
    double b = 2.0 * math_vec3_f64_dot(d, oc);
    double c = math_vec3_f64_dot(oc, oc) - double(sphere.radius * sphere.radius);

    double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return false;
    double root = std::sqrt(discriminant);
    double q = b < 0.0 ? (-b - root) / 2.0 : (root - b) / 2.0;
    double t0 = q / a;
    double t1 = c / q;
    if (t0 > t1)
        std::swap(t0, t1);
    if (t1 < 0.0)
        return false;
    // A negative t0 means the origin lies inside, so the exit is used. With a unit direction aimed
    // at the centre from 5 away and radius 1, the roots are 4 and 6 and t is 4; from the centre
    // itself they are -1 and 1 and t is 1.
    double t = t0 < 0.0 ? t1 : t0;

    mm_vec3_f64 position;
    math_vec3_f64_mul_scalar(position, d, t);
    math_vec3_f64_add(position, ray.origin, position);
    mm_vec3_f64 outward;
    math_vec3_f64_sub(outward, position, sphere.centre);
    hit.position = position;
    math_vec3_from_vec3_f64(hit.normal, outward);
    math_vec3_normalize(hit.normal);
    hit.distance = float(t);
    return true;
}

void math_bounding_sphere_of_points8(const mm_vec3_f64 (&points)[8], mm_sphere& sphere)
{
    const mm_vec3_f64& p = points[farthest_from(points, points[0], 1)];
    const mm_vec3_f64& q = points[farthest_from(points, p, 0)];
    mm_vec3_f64 centre;
    math_vec3_f64_add(centre, p, q);
    math_vec3_f64_div_assign_scalar(centre, 2.0);
    float radius = float(std::sqrt(math_vec3_f64_distance_squared(p, q))) * 0.5f;

    // Each growth step moves the far side of the sphere out to the first point outside it.
    // Every step grows the radius; the cap only guards against rounding with extreme
    // coordinates.
    for (int step = 0; step < 1000; ++step)
    {
        const mm_vec3_f64* outside = nullptr;
        // The factor applies to squared lengths, so a point may stay outside by about 0.05% of the
        // radius. Eight equal points give radius 0 and no growth.
        for (const mm_vec3_f64& point : points)
            if (distance_squared_f32(point, centre) > 1.001f * (radius * radius))
            {
                outside = &point;
                break;
            }
        if (!outside)
            break;
        mm_vec3_f64 u;
        math_vec3_f64_sub(u, centre, *outside);
        math_vec3_f64_normalize(u);
        mm_vec3_f64 far;
        // far is the old sphere's side opposite the outside point. Centre 0, radius 1 and a point
        // at 3 give far = -1, so the new centre is 1 and the radius 2, which still encloses the
        // old sphere.
        math_vec3_f64_mul_scalar(far, u, double(radius));
        math_vec3_f64_add_assign(far, centre);
        math_vec3_f64_add(centre, *outside, far);
        math_vec3_f64_div_assign_scalar(centre, 2.0);
        radius = float(std::sqrt(math_vec3_f64_distance_squared(far, *outside))) * 0.5f;
    }
    sphere.centre = centre;
    sphere.radius = radius;
}
