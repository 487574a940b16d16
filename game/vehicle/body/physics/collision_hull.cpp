/*
 * Turns a merged region of voxels into bounding planes in metres, and bounding planes into a
 * convex hull. The first step takes the integer voxel box and its lattice planes and expresses
 * them around the box centre. The second intersects planes in threes, keeps the points that
 * satisfy the whole set and builds a hull from them. The two steps meet in the plane queue, which
 * holds unit normals with the solid side at normal · x <= distance.
 */
#include "game/vehicle/body/physics/collision_hull.h"

#include "engine/physics/mm_physics_convex_hull.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"

#include <cmath>
#include <vector>

namespace
{

struct vec3d
{
    double x, y, z;
};

vec3d operator+(const vec3d& a, const vec3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec3d operator*(double s, const vec3d& a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(const vec3d& a, const vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3d cross(const vec3d& a, const vec3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
vec3d widen(const mm_vec3& v) { return {v.x, v.y, v.z}; }

// The negated test sends a NaN length, like a zero one, to the x axis instead of dividing by it.
vec3d normalised_or_x(const vec3d& v)
{
    const double length = std::sqrt(dot(v, v));
    if (!(length > 0.0))
        return {1.0, 0.0, 0.0};
    return (1.0 / length) * v;
}

// Slopes up to four voxels long lie on a finer lattice than the collision margin: pulling
// them in would tear gaps between neighbours.
bool insets_plane(uint32_t seed_shape)
{
    return collision_shape_kind_get(seed_shape).hull_inset;
}

} // namespace

void collision_region_hull_planes(const collision_region& region, mm_queue<mm_plane>& out)
{
    const mm_vec3_s32& a = region.min;
    const mm_vec3_s32& b = region.max;
    // Voxel i is centred at 0.25 * i, and min and max are both inclusive. A box from 0 to 3 on x
    // has half extent 4 * 0.125 = 0.5 and centre 0.125 * 3 = 0.375, so it spans -0.125 to 0.875.
    const double h[3] = {double(b.x - a.x + 1) * 0.125, double(b.y - a.y + 1) * 0.125, double(b.z - a.z + 1) * 0.125};
    const double m[3] = {0.125 * (double(a.x) + b.x), 0.125 * (double(a.y) + b.y), 0.125 * (double(a.z) + b.z)};
    for (int32_t axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f})
        {
            mm_plane plane;
            plane.normal = {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
            plane.distance = h[axis] - collision_hull_inset;
            out.push_back(plane);
        }
    // One choice covers the region's whole plane list, including planes taken over from voxels
    // other than the seed.
    const double inset = insets_plane(region.seed_shape) ? collision_hull_inset : 0.0;
    for (const collision_plane& p : region.planes)
    {
        const double length = std::sqrt(double(p.plane_normal.x) * p.plane_normal.x +
                                        double(p.plane_normal.y) * p.plane_normal.y +
                                        double(p.plane_normal.z) * p.plane_normal.z);
        mm_vec3 n = {1.0f, 0.0f, 0.0f};
        if (length > 0.0)
            n = {float(p.plane_normal.x / length), float(p.plane_normal.y / length), float(p.plane_normal.z / length)};
        // Lattice point i is the low corner of voxel i, hence 0.25 * i - 0.125. Moving the point
        // back along the unit normal lowers the distance by the inset: the unturned kind 1 plane
        // of a lone voxel at the origin passes through the centre, so its distance goes from 0 to
        // -0.042.
        const vec3d point = {0.25 * p.plane_point.x - 0.125 - m[0] - inset * n.x,
                             0.25 * p.plane_point.y - 0.125 - m[1] - inset * n.y,
                             0.25 * p.plane_point.z - 0.125 - m[2] - inset * n.z};
        mm_plane plane;
        plane.normal = n;
        plane.distance = dot(widen(n), point);
        out.push_back(plane);
    }
}

// Work grows with the cube of the plane count. Normals must have unit length, because their dot
// products are used as cosines.
void convex_hull_from_planes(const mm_queue<mm_plane>& planes, mm_physics_scene_object_convex_mesh::convex_hull*& hull)
{
    constexpr double parallel = 0.99;
    constexpr double epsilon = 1.1920929e-7;
    constexpr double tolerance = 1e-5;
    const uint32_t count = planes.size();
    std::vector<vec3d> candidates;
    for (uint32_t i = 0; i < count; ++i)
        for (uint32_t j = i + 1; j < count; ++j)
            for (uint32_t k = j + 1; k < count; ++k)
            {
                const vec3d ni = widen(planes.get(i).normal);
                const vec3d nj = widen(planes.get(j).normal);
                const vec3d nk = widen(planes.get(k).normal);
                // Opposite box faces have a dot product of -1 and never meet, so such pairs are
                // dropped. The negated form drops NaN normals too.
                if (!(std::fabs(dot(ni, nj)) < parallel && std::fabs(dot(ni, nk)) < parallel &&
                      std::fabs(dot(nj, nk)) < parallel))
                    continue;
                // Planes i and j meet along `line`; `u` lies in plane i, perpendicular to it. From
                // p0 on plane i, the point slides along `u` onto plane j, then along `line` onto
                // plane k. For x, y and z faces at 0.458 it goes (0.458, 0, 0), (0.458, 0.458, 0),
                // (0.458, 0.458, 0.458).
                const vec3d line = normalised_or_x(cross(ni, nj));
                const vec3d u = normalised_or_x(cross(ni, line));
                const vec3d p0 = planes.get(i).distance * ni;
                const double sigma = dot(u, nj);
                if (!(std::fabs(sigma) > epsilon))
                    continue;
                const vec3d q = p0 + ((planes.get(j).distance - dot(nj, p0)) / sigma) * u;
                const double tau = dot(nk, line);
                if (!(std::fabs(tau) > epsilon))
                    continue;
                candidates.push_back(q + ((planes.get(k).distance - dot(nk, q)) / tau) * line);
            }

    std::vector<mm_vec3_f64> corners;
    for (const vec3d& c : candidates)
    {
        bool inside = std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
        // A candidate is also tested against the three planes that made it, so without the
        // tolerance rounding could reject a true corner.
        for (uint32_t i = 0; inside && i < count; ++i)
            inside = dot(widen(planes.get(i).normal), c) <= planes.get(i).distance + tolerance;
        if (!inside)
            continue;
        bool repeated = false;
        for (const mm_vec3_f64& k : corners)
        {
            // Where more than three planes meet in one corner, several triples yield the same
            // point.
            const vec3d d = {c.x - k.x, c.y - k.y, c.z - k.z};
            repeated = repeated || std::sqrt(dot(d, d)) < tolerance;
        }
        if (!repeated)
            corners.push_back({c.x, c.y, c.z});
    }
    // Three points or fewer enclose no volume.
    if (corners.size() <= 3)
        return;
    auto* made = new mm_physics_scene_object_convex_mesh::convex_hull(corners.data(), uint32_t(corners.size()), &planes);
    made->initializePolyhedralFeatures(0);
    delete hull;
    hull = made;
}
