/*
 * Clips, measures and samples convex polygons held as ordered rings of points. Clipping has to
 * keep that order, because area and sampling both split the polygon into a fan of triangles from
 * point 0. The fan also relies on the polygon being convex.
 */
#include "game/vehicle/body/assemblies/spray_polygon.h"

#include "engine/foundation/math/mm_random.h"

#include <algorithm>
#include <cmath>

namespace
{

double uniform() { return double(mm_rand() & 0x7fff) / 32767.0; }

double distance(const spray_plane& plane, const mm_vec3_f64& p)
{
    return plane.normal.x * p.x + plane.normal.y * p.y + plane.normal.z * p.z - plane.offset;
}

mm_vec3_f64 sub(const mm_vec3_f64& a, const mm_vec3_f64& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double length(const mm_vec3_f64& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double triangle_area(const mm_vec3_f64& p0, const mm_vec3_f64& p1, const mm_vec3_f64& p2)
{
    const mm_vec3_f64 a = sub(p1, p0);
    const mm_vec3_f64 b = sub(p2, p0);
    const double la = length(a), lb = length(b);
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    // Clamped because rounding may push the cosine past 1, where acos gives NaN.
    const double c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb), -1.0, 1.0);
    return 0.5 * la * lb * std::sin(std::acos(c));
}

} // namespace

void polygon_clip_by_plane(spray_polygon& polygon, const spray_plane& plane)
{
    spray_polygon kept;
    const uint32_t n = polygon.size();
    for (uint32_t i = 0; i < n; ++i)
    {
        const mm_vec3_f64& previous = polygon.get(i == 0 ? n - 1 : i - 1);
        const mm_vec3_f64& point = polygon.get(i);
        const double dp = distance(plane, previous), dc = distance(plane, point);
        // The edge crosses the plane. As only one distance is above 0, dp - dc is not zero; dp =
        // -1 and dc = 3 give t = 0.25. The crossing goes in before the point to keep the ring
        // order.
        if ((dp > 0.0) != (dc > 0.0))
        {
            const double t = dp / (dp - dc);
            kept.push_back({previous.x + (point.x - previous.x) * t, previous.y + (point.y - previous.y) * t,
                            previous.z + (point.z - previous.z) * t});
        }
        if (dc <= 0.0)
            kept.push_back(point);
    }
    polygon = std::move(kept);
}

float polygon_area(const spray_polygon& polygon)
{
    double area = 0.0;
    for (uint32_t i = 2; i < polygon.size(); ++i)
        area += triangle_area(polygon.get(0), polygon.get(i - 1), polygon.get(i));
    return float(area);
}

bool polygon_random_point(const spray_polygon& polygon, mm_vec3_f64& out_point)
{
    const uint32_t n = polygon.size();
    if (n == 0)
        return false;
    if (n == 1)
    {
        out_point = polygon.get(0);
        return true;
    }
    const mm_vec3_f64& p0 = polygon.get(0);
    if (n == 2)
    {
        const double t = uniform();
        const mm_vec3_f64 d = sub(polygon.get(1), p0);
        out_point = {p0.x + d.x * t, p0.y + d.y * t, p0.z + d.z * t};
        return true;
    }
    // Picks a triangle with a chance in proportion to its area. With areas 1 and 3 and a draw of
    // 0.5, r starts at 2, drops to 1, then to -2, so the second triangle is taken.
    double r = uniform() * double(polygon_area(polygon));
    uint32_t chosen = 2;
    for (; chosen < n; ++chosen)
    {
        r -= triangle_area(p0, polygon.get(chosen - 1), polygon.get(chosen));
        if (r <= 0.0)
            break;
    }
    // Rounding in the float area can leave r above 0 after the last triangle; this brings the
    // index back to it.
    chosen = std::min(chosen, n - 1);
    const mm_vec3_f64 a = sub(polygon.get(chosen - 1), p0);
    const mm_vec3_f64 b = sub(polygon.get(chosen), p0);
    double s = uniform(), t = uniform();
    // Folds the far half of the parallelogram back into the triangle: (0.8, 0.6) becomes (0.4,
    // 0.2).
    if (s + t > 1.0)
    {
        const double s0 = s;
        s = 1.0 - t;
        t = 1.0 - s0;
    }
    out_point = {p0.x + s * a.x + t * b.x, p0.y + s * a.y + t * b.y, p0.z + s * a.z + t * b.z};
    return true;
}
