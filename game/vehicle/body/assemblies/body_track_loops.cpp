/*
 * Turns the body's track wheels into closed belt loops. Wheels that share a wheel type, axes and
 * plane form a group, which is projected onto that plane in whole cells and reduced to its convex
 * hull. The hull starts at the lowest wheel and runs towards -u, over the top and back. build_loop
 * then fills parallel arrays, where entry i describes the edge from wheel i to wheel i + 1 and
 * corner entry i the turn at wheel i. Lengths are stored in link units, ready for the link drawing
 * to walk.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "game/vehicle/framework/placement/component_axes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"

#include <algorithm>
#include <cmath>

namespace
{

// A candidate wheel with its mirrored body axes. The wheel pointer is borrowed from the body's
// components, and point is filled only after grouping.
struct track_wheel
{
    c_scene_vehicle_component_wheel_advanced* wheel = nullptr;
    mm_vec3_s32 position;
    mm_vec3_s32 normal;
    mm_vec3_s32 u;
    mm_vec3_s32 v;
    // In plane cells from the group's seed.
    track_loop::point_s32 point;
};

int64_t dot(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return int64_t(a.x) * b.x + int64_t(a.y) * b.y + int64_t(a.z) * b.z;
}

mm_vec3_s32 sub(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return {math_s32_wrap_sub(a.x, b.x), math_s32_wrap_sub(a.y, b.y), math_s32_wrap_sub(a.z, b.z)};
}

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A zero vector stays zero, which covers an edge between two wheels at the same point.
mm_vec3_f64 normalised(const mm_vec3_f64& a)
{
    const double length = std::sqrt(dot(a, a));
    if (length <= 0.0)
        return {};
    return {a.x / length, a.y / length, a.z / length};
}

mm_vec3_f64 cross(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The u part of the unit direction from the start point; a point on the start counts as
// lying straight along +u.
double direction_u(const track_loop::point_s32& from, const track_loop::point_s32& to)
{
    const double du = double(to.u) - double(from.u);
    const double dv = double(to.v) - double(from.v);
    const double length = std::sqrt(du * du + dv * dv);
    // The cosine alone sorts by angle, because no point lies below the start: the angles span 0 to
    // pi, where cosine falls steadily.
    return length > 0.0 ? du / length : 1.0;
}

// Cross product of a to h and a to q: positive for a left turn at h, zero when all three are in
// line. For a = (0,4), h = (1,1), q = (4,2) it is -2 * 1 - 4 * -3 = 10, so h lies inside the hull.
int64_t turn(const track_loop::point_s32& a, const track_loop::point_s32& h, const track_loop::point_s32& q)
{
    return (int64_t(q.v) - a.v) * (int64_t(h.u) - a.u) - (int64_t(q.u) - a.u) * (int64_t(h.v) - a.v);
}

// Expects an empty loop and a hull of at least two wheels, since values are appended and summed
// without a reset. The seed gives the plane's origin and axes and need not be on the hull itself.
void build_loop(track_loop& loop, const mm_queue<track_wheel>& hull, const track_wheel& seed,
                const c_scene_vehicle_body& body)
{
    const uint32_t count = hull.size();
    for (int i = 0; i < 9; ++i)
        loop.seed_rotation[i] = seed.wheel->rotation[i];
    loop.seed_position = seed.position;
    loop.plane_v = seed.v;
    loop.plane_u = seed.u;
    loop.plane_normal = seed.normal;
    loop.outward = seed.normal;

    mm_queue<float> lengths;
    for (uint32_t i = 0; i < count; ++i)
    {
        const track_loop::point_s32 p = hull.get(i).point;
        const track_loop::point_s32 next = hull.get((i + 1) % count).point;
        const double eu = double(next.u) - p.u;
        const double ev = double(next.v) - p.v;
        const double length = std::sqrt(eu * eu + ev * ev);
        loop.wheels.push_back(hull.get(i).wheel);
        loop.points.push_back(p);
        // The hull runs clockwise with u to the right and v up, so the left-hand normal points
        // outwards. The edge from (0,0) to (0,4) gets (-1,0).
        loop.edge_normals.push_back(length > 0.0 ? track_loop::normal_f32{float(-ev / length), float(eu / length)}
                                                 : track_loop::normal_f32{0.0f, 1.0f});
        lengths.push_back(float(length));
        loop.perimeter += float(length) * 0.25f;
    }

    // A link length of 0 (or worse) from a file would divide by zero: such a loop has no links.
    const float link = hull.get(0).wheel->definition->wheel_wishbone_length;
    const bool has_links = link > 0.0f && std::isfinite(link) && loop.perimeter > 0.0f;
    // Rounds to a whole number of links so that the belt closes. A perimeter of 10 and a link of
    // 0.3 give floor(33.33 + 0.5) = 33 links and a scale of 33 * 0.3 / 10 = 0.99.
    const double links = has_links ? std::floor(double(loop.perimeter) / link + 0.5) : 0.0;
    // The cap comes before the cast, as a tiny link length could give a count that int32 cannot
    // hold.
    const int32_t n = int32_t(std::min(links, 1.0e6));
    // The 8 extra links cover the corners, which together make one full turn at 8 links per turn.
    loop.link_count = n + 8;
    loop.link_scale = has_links ? float(n) * link / loop.perimeter : 0.0f;

    const mm_vec3& com = body.center_of_mass;
    for (uint32_t i = 0; i < count; ++i)
    {
        const track_loop::point_s32 p = loop.points.get(i);
        const track_loop::normal_f32 nrm = loop.edge_normals.get(i);
        // Fractional links on this edge; over the whole loop they add up to n. With the numbers
        // above, an edge of 8 cells gets 0.99 * 2 / 0.3 = 6.6.
        loop.edge_links.push_back(has_links ? loop.link_scale * (lengths.get(i) * 0.25f) / link : 0.0f);
        const mm_vec3_s32& s = seed.position;
        const mm_vec3_s32& u = seed.u;
        const mm_vec3_s32& v = seed.v;
        loop.points_3d.push_back({(double(s.x) + double(u.x) * p.u + double(v.x) * p.v) * 0.25 - com.x,
                                  (double(s.y) + double(u.y) * p.u + double(v.y) * p.v) * 0.25 - com.y,
                                  (double(s.z) + double(u.z) * p.u + double(v.z) * p.v) * 0.25 - com.z});
        loop.edge_normals_3d.push_back({double(u.x) * nrm.u + double(v.x) * nrm.v,
                                        double(u.y) * nrm.u + double(v.y) * nrm.v,
                                        double(u.z) * nrm.u + double(v.z) * nrm.v});
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const mm_vec3_f64& normal = loop.edge_normals_3d.get(i);
        const mm_vec3_f64& previous = loop.edge_normals_3d.get((i + count - 1) % count);
        // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
        loop.corner_angles.push_back(float(std::acos(std::clamp(dot(normal, previous), -1.0, 1.0))));
        const mm_vec3_f64& a = loop.points_3d.get(i);
        const mm_vec3_f64& b = loop.points_3d.get((i + 1) % count);
        const mm_vec3_f64 d = normalised({b.x - a.x, b.y - a.y, b.z - a.z});
        const mm_vec3_f64 w = normalised(cross(normal, d));
        loop.edge_sides.push_back(w);
        mm_mat3 frame;
        const mm_vec3_f64 rows[3] = {d, w, {-normal.x, -normal.y, -normal.z}};
        for (int r = 0; r < 3; ++r)
        {
            frame.m[r * 3 + 0] = float(rows[r].x);
            frame.m[r * 3 + 1] = float(rows[r].y);
            frame.m[r * 3 + 2] = float(rows[r].z);
        }
        loop.edge_frames.push_back(frame);
    }
}

} // namespace

void c_scene_vehicle_body::build_track_loops()
{
    mm_queue<track_wheel> remaining;
    for (c_scene_vehicle_component_dynamic_base* component : dynamic_components)
    {
        c_scene_vehicle_component_wheel_advanced* wheel = component->as_wheel_advanced();
        if (wheel == nullptr || wheel->definition == nullptr || wheel->definition->wheel_type == 0)
            continue;
        const component_axes axes = component_mirrored_axes(*wheel);
        track_wheel entry;
        entry.wheel = wheel;
        entry.position = wheel->voxel_position;
        entry.normal = axes.y;
        entry.u = axes.x;
        entry.v = axes.z;
        remaining.push_back(entry);
    }
    // Old loops go first, so a second call replaces them instead of adding duplicates.
    tracks.clear();

    while (!remaining.empty())
    {
        const track_wheel seed = remaining.get(0);
        remaining.erase(0);
        mm_queue<track_wheel> group;
        group.push_back(seed);
        // With equal normals, wheels share a plane exactly when this product matches; whole cells
        // need no tolerance.
        const int64_t plane = dot(seed.normal, seed.position);
        for (uint32_t i = 0; i < remaining.size();)
        {
            const track_wheel& other = remaining.get(i);
            if (other.wheel->definition->wheel_type == seed.wheel->definition->wheel_type &&
                same_vec3_s32(other.normal, seed.normal) && same_vec3_s32(other.u, seed.u) &&
                same_vec3_s32(other.v, seed.v) && dot(other.normal, other.position) == plane)
            {
                group.push_back(other);
                // i stays put, so that the entry moving into this slot is tested too.
                remaining.erase(i);
            }
            else
                ++i;
        }

        for (track_wheel& member : group)
        {
            const mm_vec3_s32 offset = sub(member.position, seed.position);
            member.point = {int32_t(dot(offset, seed.u)), int32_t(dot(offset, seed.v))};
        }
        // The lowest point (then the leftmost) starts the hull.
        uint32_t start = 0;
        for (uint32_t i = 1; i < group.size(); ++i)
        {
            const track_loop::point_s32 p = group.get(i).point;
            const track_loop::point_s32 best = group.get(start).point;
            if (p.v < best.v || (p.v == best.v && p.u < best.u))
                start = i;
        }
        mm_queue<track_wheel> hull;
        hull.push_back(group.get(start));
        group.erase(start);
        const track_loop::point_s32 origin = hull.get(0).point;
        for (bool swapped = true; swapped;)
        {
            swapped = false;
            for (uint32_t i = 0; i + 1 < group.size(); ++i)
            {
                if (direction_u(origin, group.get(i).point) > direction_u(origin, group.get(i + 1).point))
                {
                    group.swap_elements(i, i + 1);
                    swapped = true;
                }
            }
        }
        for (const track_wheel& q : group)
        {
            // Drops wheels that the new one leaves inside the hull. Wheels in line with an edge
            // give 0 and stay, splitting it into shorter edges with a corner angle of 0.
            while (hull.size() >= 2 &&
                   turn(hull.get(hull.size() - 2).point, hull.get(hull.size() - 1).point, q.point) > 0)
                hull.pop_back();
            hull.push_back(q);
        }
        if (hull.size() <= 1)
            continue;
        auto* loop = new track_loop();
        tracks.push_back_owned(loop);
        build_loop(*loop, hull, seed, *this);
    }
}
