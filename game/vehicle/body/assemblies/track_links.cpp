/*
 * Places the single links of each track loop and hands them out as draw instances.
 * draw_track_links forms the matrix at the body's centre of mass, gets a loop's radius, offset and
 * phase, and feeds them to track_loop_link_transforms. There a counter in link units runs round
 * the loop, over each corner and then the edge after it, and a link is put down wherever the
 * counter reaches a whole number. Wheel rotation shifts the starting phase, which makes the links
 * travel.
 */
#include "game/vehicle/body/assemblies/track_links.h"

#include "engine/foundation/math/mm_vec3_f64_rotate.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/definitions/component_definition.h"

#include <cmath>
#include <numbers>

namespace
{

mm_vec3_f64 add(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3_f64 scaled(const mm_vec3_f64& a, double s)
{
    return {a.x * s, a.y * s, a.z * s};
}

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3_f64 normalised(const mm_vec3_f64& v)
{
    const double length = std::sqrt(dot(v, v));
    return length > 0.0 ? scaled(v, 1.0 / length) : mm_vec3_f64{};
}

// The frame's rows are the link's axes in the body; the physics rotation takes them to the world.
void frame_axes(const mm_mat3& frame, const mm_mat4_f64& physics, mm_vec3_f64 (&axes)[3])
{
    for (int i = 0; i < 3; ++i)
        axes[i] = math_mat4_f64_rotate_vec3(
            physics, {double(frame.m[i * 3]), double(frame.m[i * 3 + 1]), double(frame.m[i * 3 + 2])});
}

// The axes fill the first three rows and the position the fourth; the other entries keep the
// type's defaults.
mm_mat4_f64 link_matrix(const mm_vec3_f64 (&axes)[3], const mm_vec3_f64& position)
{
    mm_mat4_f64 m;
    for (int i = 0; i < 3; ++i)
    {
        m.m[i * 4] = axes[i].x;
        m.m[i * 4 + 1] = axes[i].y;
        m.m[i * 4 + 2] = axes[i].z;
    }
    m.m[12] = position.x;
    m.m[13] = position.y;
    m.m[14] = position.z;
    return m;
}

} // namespace

void track_loop_link_transforms(const track_loop& loop, const mm_mat4_f64& physics, double phase, double radius,
                                const mm_vec3_f64& offset, mm_queue<mm_mat4_f64>& out)
{
    const uint32_t count = loop.points_3d.size();
    if (count == 0 || loop.edge_normals_3d.size() < count || loop.edge_sides.size() < count ||
        loop.edge_frames.size() < count || loop.edge_links.size() < count || loop.corner_angles.size() < count)
        return;
    const double quarter = std::numbers::pi / 4.0;
    double p = phase;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t next = (i + 1) % count;
        const uint32_t previous = (i + count - 1) % count;
        const mm_vec3_f64 q = add(math_mat4_f64_transform_point(physics, loop.points_3d.get(i)), offset);
        const mm_vec3_f64 q_next = add(math_mat4_f64_transform_point(physics, loop.points_3d.get(next)), offset);
        const mm_vec3_f64 n = math_mat4_f64_rotate_vec3(physics, loop.edge_normals_3d.get(i));
        const mm_vec3_f64 n_previous = math_mat4_f64_rotate_vec3(physics, loop.edge_normals_3d.get(previous));
        const mm_vec3_f64 side = normalised(math_mat4_f64_rotate_vec3(physics, loop.edge_sides.get(i)));
        mm_vec3_f64 frame[3];
        mm_vec3_f64 frame_previous[3];
        frame_axes(loop.edge_frames.get(i), physics, frame);
        frame_axes(loop.edge_frames.get(previous), physics, frame_previous);

        // Round the corner: the previous edge's link turned about the side axis.
        const double corner = double(loop.corner_angles.get(i));
        // Corner length in links at 8 per full turn, so a right angle takes 2.
        double a = corner * 8.0 / (2.0 * std::numbers::pi);
        // Steps to the next whole p. With p = 0.3 and a = 2, links fall at p = 1 and p = 2, turned
        // by 0.7 and 1.7 times quarter. The comparison is strict, so a link exactly on the border
        // is left to the next stretch and not placed twice.
        while (std::ceil(p) - p < a)
        {
            const double step = std::ceil(p) - p;
            a -= step;
            p += step;
            // What remains in a is taken off the corner, so theta is the angle already turned
            // since the previous edge.
            const double theta = corner - a * quarter;
            mm_vec3_f64 axes[3];
            for (int k = 0; k < 3; ++k)
                math_vec3_f64_rotate_about_axis(axes[k], frame_previous[k], side, theta);
            mm_vec3_f64 arm;
            math_vec3_f64_rotate_about_axis(arm, scaled(n_previous, radius), side, theta);
            out.push_back(link_matrix(axes, add(q, arm)));
            // Moves half a link off the whole number, as ceil(p) - p would otherwise be 0 and
            // place the same link again.
            p += 0.5;
            a -= 0.5;
        }
        // After the half step a may be negative; adding it takes back the excess, so p has moved
        // by exactly the corner's links. In the example, 2.5 - 0.2 = 2.3.
        p += a;

        // Along the edge.
        const double links = double(loop.edge_links.get(i));
        // The same walk as on the corner, with p carried over. Edges sum to a whole number of
        // links and corners to 8, so p comes round with the fraction it started with and the seam
        // closes.
        double e = links;
        while (std::ceil(p) - p < e)
        {
            const double step = std::ceil(p) - p;
            e -= step;
            p += step;
            const double t = links != 0.0 ? (links - e) / links : 0.0;
            const mm_vec3_f64 along = add(q, scaled(add(q_next, scaled(q, -1.0)), t));
            out.push_back(link_matrix(frame, add(along, scaled(n, radius))));
            p += 0.5;
            e -= 0.5;
        }
        p += e;
    }
}

bool track_loop_link_placement_get(const track_loop& loop, const mm_mat4_f64& physics,
                                   track_loop_link_placement& out)
{
    if (loop.points_3d.size() == 0 || loop.wheels.size() == 0)
        return false;
    const c_scene_vehicle_component_wheel_advanced* wheel = loop.wheels.get(0);
    const component_definition* definition = wheel != nullptr ? wheel->definition : nullptr;
    if (definition == nullptr)
        return false;
    // The drawn definition and its offset come from the first variant if there is one; link length
    // and mirroring stay with the wheel's own definition.
    const component_definition* primary = definition->variants[0] != nullptr ? definition->variants[0] : definition;
    const double length = double(definition->wheel_wishbone_length);
    out.definition = primary;
    // Inner radius of a regular octagon with this side, to match 8 links per turn: a length of 1
    // gives 0.5 / 0.4142 = 1.207.
    out.radius = length * 0.5 / std::tan(std::numbers::pi / 8.0);
    const mm_vec3_f64 outward =
        math_mat4_f64_rotate_vec3(physics, {double(loop.outward.x), double(loop.outward.y), double(loop.outward.z)});
    const mm_vec3_f64 direction = dot(outward, outward) > 0.0 ? normalised(outward) : mm_vec3_f64{1.0, 0.0, 0.0};
    out.offset = scaled(direction, double(primary->wheel_wishbone_offset));
    const double sign = definition->mirror_parity != 0 ? -1.0 : 1.0;
    // Only the fraction matters, since moving by a whole link gives the same picture. fmod keeps
    // the sign, so the phase may be negative, which the ceil steps handle as well.
    out.phase = std::fmod(double(wheel->prev_rotation) * sign / (2.0 * std::numbers::pi) * 8.0, 1.0);
    return true;
}

void c_scene_vehicle_body::draw_track_links(mm_queue<track_link_instance>& out, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world) const
{
    // The physics object sits at the centre of mass.
    mm_mat4_f64 at_centre;
    at_centre.m[12] = center_of_mass.x;
    at_centre.m[13] = center_of_mass.y;
    at_centre.m[14] = center_of_mass.z;
    // build_loop stored points_3d relative to the centre of mass, so the world matrix alone would
    // misplace them.
    const mm_mat4_f64 physics = math_mat4_f64_mul(world, at_centre);
    const mm_vec3_f64 moved{world.m[12] - previous_world.m[12], world.m[13] - previous_world.m[13],
                            world.m[14] - previous_world.m[14]};
    for (const track_loop* loop : tracks)
    {
        track_loop_link_placement placement;
        if (!track_loop_link_placement_get(*loop, physics, placement))
            continue;
        mm_queue<mm_mat4_f64> links;
        track_loop_link_transforms(*loop, physics, placement.phase, placement.radius, placement.offset, links);
        for (const mm_mat4_f64& link : links)
        {
            track_link_instance* instance = out.emplace_back();
            instance->definition = placement.definition;
            instance->world = link;
            instance->previous_world = link;
            // Takes back the body's shift only; the link's rotation and its place on the loop are
            // the same in both matrices.
            instance->previous_world.m[12] -= moved.x;
            instance->previous_world.m[13] -= moved.y;
            instance->previous_world.m[14] -= moved.z;
        }
    }
}
