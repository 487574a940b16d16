/*
 * Gathers physics objects, radar points and reflectors inside the beam's pyramid, sorts them by
 * strength and keeps the first 8 that clear the sea clutter and are in sight. The pyramid follows
 * the swept and pitched beam, while azimuth and elevation are measured against the block's own
 * axes, so a target's angles do not depend on where the sweep stands. The strongest accepted
 * target drives the tracking signal, and vehicles that were seen are reported to the message sink.
 * The scan relies on effective_range being set beforehand.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/contact_gathering.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/radar/sensor_block_world.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The scan of the sweeping radars: what lies in the beam's pyramid, strongest first, and
// which of it the radar can see.

namespace
{

constexpr double two_pi = 6.283185307179586;
constexpr float pi = 3.1415927f;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// Candidates must return more than this.
constexpr float strength_floor = 0.025f;
// A radar point's strength as if it were an object of this mass.
constexpr float point_source_mass = 10000000.0f;
// Something whose top stays at or below this height is lost in the sea clutter.
constexpr double clutter_height = 1.0;
// A point without an object counts as reaching this far above itself.
constexpr double point_height = 5.0;
// At this share of the block under water (its centre 0.05 m down) the radar is blind.
constexpr float submerged_share = 0.6f;

mm_vec3 column(const mm_mat4_f64& m, int i)
{
    return {float(m.m[i * 4]), float(m.m[i * 4 + 1]), float(m.m[i * 4 + 2])};
}

mm_vec3 combine(const mm_vec3& a, float ka, const mm_vec3& b, float kb)
{
    return {a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb};
}

// The planes face inward, so a point is inside when it lies in front of all five; its size is not
// considered.
bool inside(const mm_plane (&planes)[5], const mm_vec3_f64& point)
{
    for (const mm_plane& plane : planes)
        if (!math_sphere_in_front_of_plane(point, plane, 0.0f))
            return false;
    return true;
}

// Walks the hits from the radar to the candidate in the order the physics returned them.
bool candidate_visible(const sensor_contact& candidate, const mm_queue<mm_physics_ray_hit>& hits,
                       uint32_t vehicle_id)
{
    // Points and reflectors have no object, hence a null tag.
    const void* candidate_tag = candidate.object != nullptr ? candidate.object->user_data : nullptr;
    const physics_owner_head candidate_head = physics_owner_of(candidate_tag);
    for (const mm_physics_ray_hit& hit : hits)
    {
        if (hit.object == candidate.object)
            return true;
        const void* tag = hit.object != nullptr ? hit.object->user_data : nullptr;
        // Something without an owner tag, other than the candidate itself, blocks the view.
        if (tag == nullptr)
            return false;
        // Another object with the candidate's tag counts as reaching the candidate.
        if (tag == candidate_tag)
            return true;
        const physics_owner_head head = physics_owner_of(tag);
        // The radar's own vehicle is transparent to it; id 0 stands for no vehicle and matches
        // nothing.
        if (vehicle_id != 0 && head.id == vehicle_id)
            continue;
        if (candidate_tag == nullptr)
            return false;
        // Other objects sharing the candidate's owner id do not hide it, so the walk goes on.
        if (head.id != 0 && head.id == candidate_head.id)
            continue;
        return false;
    }
    // No hit decided against it; an empty list therefore means visible.
    return true;
}

// A template because the scene's shape lists are passed in as they are. Objects are judged by
// their origin alone, so one that merely reaches into the beam is not found.
template <typename list_t>
void collect_objects(const list_t& list, const mm_plane (&planes)[5], const mm_vec3_f64& origin, float range,
                     uint32_t vehicle_id, std::vector<sensor_contact>& out)
{
    for (const mm_physics_scene_object* object : list)
    {
        // Objects without a positive mass are never candidates.
        if (!(object->mass > 0.0f) || radar_excludes_owner(object->user_data, vehicle_id))
            continue;
        const mm_vec3_f64& position = math_mat4_f64_translation(object->transform);
        if (!inside(planes, position))
            continue;
        const double squared = math_vec3_f64_distance_squared(position, origin);
        // The far plane is flat, so the pyramid's corners lie beyond the range; this cuts them to
        // a sphere. Comparing squares leaves the root to objects that pass.
        if (!(squared <= double(range) * double(range)))
            continue;
        // Falls off linearly with distance. At full range it equals mass / 10000, so a mass must
        // exceed 250 to pass the floor there, and 125 at half range.
        const float strength = range / 10000.0f * object->mass / float(std::sqrt(squared));
        if (strength > strength_floor)
            out.push_back({object, position, strength});
    }
}

} // namespace

mm_mat4_f64 c_scene_vehicle_component_radar::get_block_world(const mm_mat4_f64& body_world,
                                                             const mm_vec3& body_center) const
{
    return sensor_block_world(*this, body_world, body_center);
}

mm_mat4_f64 c_scene_vehicle_component_radar::get_beam_world(const mm_mat4_f64& block_world) const
{
    // Kind 1 turns about Z with the sign reversed, so that a positive angle swings the beam to the
    // right for both kinds.
    const mm_mat4_f64 sweep = get_radar_kind() == kind_up ? math_mat4_f64_make_rotation_z(-double(m_sweep_angle))
                                                          : math_mat4_f64_make_rotation_y(double(m_sweep_angle));
    // The pitch is in turns, 0.125 being 45 degrees. It is applied inside the sweep, so the sweep
    // axis stays fixed to the block; a positive pitch raises the beam toward the kind's up axis.
    const mm_mat4_f64 pitch = math_mat4_f64_make_rotation_x(-two_pi * double(m_pitch_angle));
    return math_mat4_f64_mul(math_mat4_f64_mul(block_world, sweep), pitch);
}

sensor_axes c_scene_vehicle_component_radar::get_reference_axes(const mm_mat4_f64& block_world) const
{
    sensor_axes axes;
    axes.right = column(block_world, 0);
    if (get_radar_kind() == 0)
    {
        axes.up = column(block_world, 1);
        axes.forward = column(block_world, 2);
    }
    else
    {
        // With +Y as forward, up has to be -Z to keep the same handedness as kind 0.
        const mm_vec3 z = column(block_world, 2);
        axes.up = {-z.x, -z.y, -z.z};
        axes.forward = column(block_world, 1);
    }
    return axes;
}

void c_scene_vehicle_component_radar::make_pyramid(const mm_mat4_f64& beam, mm_plane (&planes)[5]) const
{
    const bool up_kind = get_radar_kind() == kind_up;
    const mm_vec3 across = column(beam, 0);
    const mm_vec3 sweep_axis = column(beam, up_kind ? 2 : 1);
    const mm_vec3 axis = column(beam, up_kind ? 1 : 2);
    const mm_vec3_f64& o = math_mat4_f64_translation(beam);
    const double r = double(effective_range);
    // The far cap, facing back toward the radar.
    math_plane_from_point_normal(planes[0], {o.x + axis.x * r, o.y + axis.y * r, o.z + axis.z * r},
                                 {-axis.x, -axis.y, -axis.z});
    // Half of the opening in radians, since the fields are full angles in turns: 0.02 gives about
    // 0.063, or 3.6 degrees to each side.
    const float h = pi * m_fov_y;
    const float v = pi * m_fov_x;
    // Each side normal is tilted toward the axis by the half angle. A direction t off the axis
    // scores sin(t + h), which turns negative once it leaves the opening on that side.
    math_plane_from_point_normal(planes[1], o, combine(across, std::cos(h), axis, std::sin(h)));
    math_plane_from_point_normal(planes[2], o, combine(across, -std::cos(h), axis, std::sin(h)));
    math_plane_from_point_normal(planes[3], o, combine(sweep_axis, std::cos(v), axis, std::sin(v)));
    math_plane_from_point_normal(planes[4], o, combine(sweep_axis, -std::cos(v), axis, std::sin(v)));
}

void c_scene_vehicle_component_radar::clear_targets()
{
    targets.clear();
    target_positions.clear();
    tracking.clear();
}

radar_target& c_scene_vehicle_component_radar::accept_target(const mm_vec3_f64& origin, const mm_vec3_f64& position,
                                                             float strength, const mm_physics_scene_object* object,
                                                             const sensor_axes& axes)
{
    // The position must differ from the origin, as the direction is divided by the distance. The
    // limit of 8 is left to the callers.
    const double distance = math_vec3_f64_distance(position, origin);
    radar_target& target = *targets.emplace_back();
    target = radar_target{};
    target.owner = object;
    target.position = position;
    target.direction = {float((position.x - origin.x) / distance), float((position.y - origin.y) / distance),
                        float((position.z - origin.z) / distance)};
    target.strength = strength;
    target.distance = float(distance);
    target.azimuth = axes.azimuth(target.direction);
    target.elevation = axes.elevation(target.direction);
    target_positions.push_back(position);
    return target;
}

void c_scene_vehicle_component_radar::scan(const vehicle_world* world, mm_physics_scene* scene,
                                           c_network_message_sink* sink, const mm_mat4_f64& block_world,
                                           uint32_t vehicle_id)
{
    const mm_vec3_f64& o = math_mat4_f64_translation(block_world);
    if (world != nullptr && world->ocean != nullptr)
    {
        const double above = o.y - world->ocean->get_surface_height(o);
        // The share rises from 0 with the centre 0.25 m above the surface to 1 at 0.25 m below;
        // 0.1 m above gives 0.3. When blind, the old targets are dropped so that none linger.
        if (std::clamp(float(2.0 * (0.25 - above)), 0.0f, 1.0f) >= submerged_share)
        {
            clear_targets();
            return;
        }
    }

    const float range = effective_range;
    mm_plane planes[5];
    make_pyramid(get_beam_world(block_world), planes);
    std::vector<sensor_contact> candidates;
    if (scene != nullptr)
    {
        collect_objects(scene->boxes, planes, o, range, vehicle_id, candidates);
        collect_objects(scene->capsules, planes, o, range, vehicle_id, candidates);
        collect_objects(scene->compound_shapes, planes, o, range, vehicle_id, candidates);
        collect_objects(scene->convex_meshes, planes, o, range, vehicle_id, candidates);
        collect_objects(scene->cylinders, planes, o, range, vehicle_id, candidates);
        collect_objects(scene->spheres, planes, o, range, vehicle_id, candidates);
    }
    const c_vehicle_world_sources* sources = world != nullptr ? world->sources : nullptr;
    if (sources != nullptr)
    {
        for (const vehicle_world_radar_point_source& point : sources->radar_point_sources)
        {
            // The value only switches the point on; it does not scale the strength.
            if (!(point.value > 0.0f) || !inside(planes, point.position))
                continue;
            const float strength =
                range / 10000.0f * point_source_mass / float(math_vec3_f64_distance(point.position, o));
            if (strength > strength_floor)
                candidates.push_back({nullptr, point.position, strength});
        }
        for (const vehicle_world_radar_reflector& reflector : sources->radar_reflectors)
        {
            if (!inside(planes, reflector.position))
                continue;
            // The size takes the place of the mass, and the flat far plane alone limits the
            // distance.
            const float strength =
                reflector.size * range / 10000.0f / float(math_vec3_f64_distance(reflector.position, o));
            if (strength > strength_floor)
                candidates.push_back({nullptr, reflector.position, strength});
        }
    }
    // Equal strengths keep the order of gathering: objects, then points, then reflectors.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const sensor_contact& a, const sensor_contact& b) { return a.value > b.value; });

    targets.clear();
    target_bounds.clear();
    const sensor_axes axes = get_reference_axes(block_world);
    for (const sensor_contact& candidate : candidates)
    {
        // Counts accepted targets, so hidden or cluttered candidates use up no place.
        if (targets.size() >= max_targets)
            break;
        double top = candidate.position.y + point_height;
        if (candidate.object != nullptr)
        {
            const mm_aabb_f64 box = math_aabb_f64_transform(candidate.object->transform, candidate.object->local_bounds);
            // Recorded before the clutter and sight tests, so the overlay also shows objects that
            // are then rejected.
            target_bounds.push_back(box);
            top = box.max.y;
        }
        // Measured in world height, not from the waves: a point without an object at y = -4 tops
        // out at exactly 1 and is dropped.
        if (!(top > clutter_height))
            continue;
        mm_queue<mm_physics_ray_hit> hits;
        if (scene != nullptr)
            scene->ray_cast_all({o, candidate.position}, hits, ray_group, ray_mask);
        if (!candidate_visible(candidate, hits, vehicle_id))
            continue;
        accept_target(o, candidate.position, candidate.value, candidate.object, axes);
        const physics_owner_head head =
            physics_owner_of(candidate.object != nullptr ? candidate.object->user_data : nullptr);
        // Sent once per accepted object, so a vehicle seen through two of its bodies is reported
        // twice.
        if (head.kind == physics_owner_vehicle && sink != nullptr)
            sink->push_activate_radar_detector(head.id);
    }
    // With nothing accepted the tracking gets a null direction, so it is still updated on an empty
    // scan.
    tracking.update(targets.size() != 0 ? &targets.get(0).direction : nullptr, axes);
}
