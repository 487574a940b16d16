/*
 * Solves line against plane, point against segment, segment against segment and ray against
 * triangle. The segment and triangle solvers subtract positions in double before narrowing to
 * float, which keeps detail far from the origin. The triangle hit test builds on the weights test,
 * which alone decides whether there is a hit, and only blends the vertices afterwards.
 */
#include "engine/foundation/geometry/mm_geometry_lines.h"

#include <cfloat>
#include <cmath>

namespace
{

double dot_mixed(const mm_vec3& n, const mm_vec3_f64& p)
{
    return double(n.x) * p.x + double(n.y) * p.y + double(n.z) * p.z;
}

mm_vec3 difference_f32(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    mm_vec3_f64 d;
    mm_vec3 out;
    return math_vec3_from_vec3_f64(out, math_vec3_f64_sub(d, a, b));
}

// start + v × t, in double.
mm_vec3_f64 along(const mm_vec3_f64& start, const mm_vec3_f64& v, double t)
{
    mm_vec3_f64 out;
    math_vec3_f64_mul_scalar(out, v, t);
    return math_vec3_f64_add(out, start, out);
}

} // namespace

bool math_segment_plane_intersect(const mm_segment_f64& segment, const mm_plane& plane, mm_vec3_f64& out)
{
    mm_vec3_f64 direction;
    math_vec3_f64_sub(direction, segment.end, segment.start);
    float k = float(dot_mixed(plane.normal, direction));
    if (k >= -FLT_EPSILON && k <= FLT_EPSILON)
        return false;
    // For the plane y = 2 and a segment from y = 0 to 1, k is 1 and t is 2, a point beyond the
    // end.
    double t = (plane.distance - double(float(dot_mixed(plane.normal, segment.start)))) / double(k);
    out = along(segment.start, direction, t);
    return true;
}

mm_vec3_f64& math_closest_point_on_segment(const mm_vec3_f64& p, const mm_segment_f64& segment, float length,
                                           mm_vec3_f64& out_point, float& out_t)
{
    mm_vec3_f64 direction, unit, offset;
    math_vec3_f64_sub(direction, segment.end, segment.start);
    // length is divided out twice, once to measure along the segment and once to make a fraction
    // of it: 4 along a length of 10 gives 0.4.
    math_vec3_f64_div_scalar(unit, direction, double(length));
    math_vec3_f64_sub(offset, p, segment.start);
    float t = float(math_vec3_f64_dot(unit, offset)) / length;
    // NaN fails the first comparison, so a segment of length zero yields 0 and its start.
    t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    out_t = t;
    out_point = along(segment.start, direction, double(t));
    return out_point;
}

float math_segment_segment_closest(const mm_segment_f64& s1, const mm_segment_f64& s2, mm_vec3_f64& out1,
                                   mm_vec3_f64& out2)
{
    const float epsilon = 0.00001f;
    mm_vec3 u = difference_f32(s1.end, s1.start);
    mm_vec3 v = difference_f32(s2.end, s2.start);
    mm_vec3 w = difference_f32(s1.start, s2.start);
    float a = math_vec3_dot(u, u);
    float b = math_vec3_dot(u, v);
    float c = math_vec3_dot(v, v);
    float d = math_vec3_dot(u, w);
    float e = math_vec3_dot(v, w);
    float big_d = a * c - b * b;

    // The parameters are kept as fractions, sn / sd on s1 and tn / td on s2, so clamping comes
    // before any division.
    float sn, sd, tn, td;
    if (big_d < epsilon)
    {
        // Nearly parallel: s is fixed at the start of s1 and only its projection on s2 is sought.
        sn = 0.0f, sd = 1.0f, tn = e, td = c;
    }
    else
    {
        sn = b * e - c * d, sd = big_d, tn = a * e - b * d, td = big_d;
        // Clamping s to 0 or 1 changes the best t, so its fraction is set up again: e / c at the
        // start, (e + b) / c at the end.
        if (sn < 0.0f)
            sn = 0.0f, tn = e, td = c;
        else if (sn > sd)
            sn = sd, tn = e + b, td = c;
    }

    // A t outside its range is clamped in turn, and s is solved again for that end of s2: -d / a
    // at the start, (b - d) / a at the far end. Setting sn = sd makes the fraction 1 whatever sd
    // holds.
    if (tn < 0.0f)
    {
        tn = 0.0f;
        if (-d < 0.0f)
            sn = 0.0f;
        else if (-d > a)
            sn = sd;
        else
            sn = -d, sd = a;
    }
    else if (tn > td)
    {
        tn = td;
        if (-d + b < 0.0f)
            sn = 0.0f;
        else if (-d + b > a)
            sn = sd;
        else
            sn = -d + b, sd = a;
    }

    // A numerator near zero gives 0 without dividing, which also avoids 0 / 0 when a segment is a
    // single point.
    float sc = std::fabs(sn) < epsilon ? 0.0f : sn / sd;
    float tc = std::fabs(tn) < epsilon ? 0.0f : tn / td;

    mm_vec3_f64 u64, v64;
    math_vec3_f64_from_vec3(u64, u);
    math_vec3_f64_from_vec3(v64, v);
    out1 = along(s1.start, u64, double(sc));
    out2 = along(s2.start, v64, double(tc));

    mm_vec3 su, tv, gap;
    math_vec3_mul_scalar(su, u, sc);
    math_vec3_mul_scalar(tv, v, tc);
    math_vec3_add(gap, w, su);
    math_vec3_sub(gap, gap, tv);
    return math_vec3_length_squared(gap);
}

bool math_ray_triangle_weights(const mm_ray& ray, const mm_triangle& triangle, float (&weights)[3], float& t)
{
    const mm_triangle_vertex& a = triangle.vertices[0];
    const mm_triangle_vertex& b = triangle.vertices[1];
    const mm_triangle_vertex& c = triangle.vertices[2];
    mm_vec3_f64 d, e1, e2, p, s, q;
    math_vec3_f64_from_vec3(d, ray.direction);
    math_vec3_f64_sub(e1, b.position, a.position);
    math_vec3_f64_sub(e2, c.position, a.position);
    math_vec3_f64_cross(p, d, e1);
    // det equals direction · (e1 × e2): zero along the triangle's plane, negative from the other
    // side. It also scales with the area and the direction's length, so tiny triangles fall below
    // the limit.
    float det = float(math_vec3_f64_dot(p, e2));
    if (det < 1e-7f)
        return false;

    float f = 1.0f / det;
    math_vec3_f64_sub(s, ray.origin, a.position);
    float w2 = float(math_vec3_f64_dot(s, p)) * f;
    if (w2 < 0.0f || w2 > 1.0f)
        return false;
    math_vec3_f64_cross(q, s, e2);
    float w1 = float(math_vec3_f64_dot(d, q)) * f;
    if (w1 < 0.0f || w1 + w2 > 1.0f)
        return false;
    t = float(math_vec3_f64_dot(e1, q)) * f;
    if (t < 0.0f)
        return false;

    weights[0] = 1.0f - w1 - w2;
    weights[1] = w1;
    weights[2] = w2;
    return true;
}

bool math_ray_triangle_intersect(const mm_ray& ray, const mm_triangle& triangle, mm_geometry_hit& hit)
{
    float w[3];
    float t = 0.0f;
    if (!math_ray_triangle_weights(ray, triangle, w, t))
        return false;
    const mm_triangle_vertex& a = triangle.vertices[0];
    const mm_triangle_vertex& b = triangle.vertices[1];
    const mm_triangle_vertex& c = triangle.vertices[2];
    hit.position = {double(w[0]) * a.position.x + double(w[1]) * b.position.x + double(w[2]) * c.position.x,
                    double(w[0]) * a.position.y + double(w[1]) * b.position.y + double(w[2]) * c.position.y,
                    double(w[0]) * a.position.z + double(w[1]) * b.position.z + double(w[2]) * c.position.z};
    hit.normal = {w[0] * a.normal.x + w[1] * b.normal.x + w[2] * c.normal.x,
                  w[0] * a.normal.y + w[1] * b.normal.y + w[2] * c.normal.y,
                  w[0] * a.normal.z + w[1] * b.normal.z + w[2] * c.normal.z};
    hit.distance = t;
    return true;
}
