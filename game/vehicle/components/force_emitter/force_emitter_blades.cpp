/*
 * Puts the emitter's blades into the physics scene: a ghost sensor per blade slot to report
 * contacts, and one compound body for the blades present, which the host hangs on the hull by a
 * motorised hinge. create_physics makes the sensors and then calls rebuild_blade_body, which can
 * also replace an existing body while keeping its angle. apply_physics reads the sensors into
 * blade_contacts, then moves them to the rotor's current angle, taken from the hinge if there is
 * one and from prop_rot otherwise. The scene objects point to records inside this component, so it
 * must stay at its address until destroy_physics has run.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/definitions/component_definition.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double pi = std::numbers::pi;
// Blade sensors report what they overlap of the world's bodies.
constexpr uint32_t ghost_group = 1;
constexpr uint32_t ghost_mask = 0x100;
// The host's blade body collides like a vehicle part; a client's follows the host's.
constexpr uint32_t host_group = 128;
constexpr uint32_t host_mask = 160;
constexpr uint32_t client_group = 8;
constexpr uint32_t client_mask = 119;
constexpr int32_t blade_body_record_kind = 5;
constexpr float blade_half_thickness = 0.0625f;
constexpr float blade_half_width = 0.25f;
// Below this spin the sensors collect nothing.
constexpr float contact_spin_threshold = 0.0001f;

// Blade length in metres and blade height above the hub.
double physical_blade_length(const c_scene_vehicle_component_force_emitter& emitter)
{
    // A blade_length of 0 gives 0.8 of the definition's length and 1 gives 1.2. blade_shape in the
    // drawing code scales the mesh by the same factor, so the two have to change together.
    return (double(emitter.blade_length) * 0.4 + 0.8) * double(emitter.definition->force_emitter_blade_physics_length);
}

double blade_angle(uint32_t index, uint32_t count)
{
    // Spreads the blades evenly over the circle: index 1 of 4 gives pi / 2. A count of 0 would
    // divide by zero, but the callers get here from loops that run count times.
    return 2.0 * pi * double(index) / double(count);
}

bool has_blade(const c_scene_vehicle_component_force_emitter& emitter, uint32_t index)
{
    // One bit per blade, so a mask of 5 means blades 0 and 2. The test against 32 comes first
    // because shifting a 32-bit value by 32 or more is undefined.
    return index < 32 && (emitter.active_rotors & (1u << index)) != 0;
}

} // namespace

void c_scene_vehicle_component_force_emitter::create_physics(mm_physics_scene& scene,
                                                             mm_physics_scene_object* body_object,
                                                             const mm_vec3* center_of_mass)
{
    if (definition == nullptr || body_object == nullptr || center_of_mass == nullptr)
        return;
    // The sensors start from a copy of the hull's record, with this component as owner. The blade
    // body's record is copied after the owner is set, so it has the owner too and differs from the
    // sensors' in kind.
    if (const auto* record = static_cast<const physics_user_record*>(body_object->user_data))
        blade_ghost_user_data = *record;
    blade_ghost_user_data.owner = this;
    blade_body_user_data = blade_ghost_user_data;
    blade_body_user_data.kind = blade_body_record_kind;

    const mm_mat4_f64 frame = get_world_frame(*body_object, *center_of_mass);
    const double length = physical_blade_length(*this);
    const double height = definition->force_emitter_blade_height;
    const uint32_t count = std::min(blade_count, max_blade_count);
    // The box centre lies half a blade plus 0.25 out along minus x, so a blade of length 2 covers
    // 0.25 to 2.25 from the rotor axis.
    const mm_mat4_f64 offset = math_mat4_f64_make_translation({-(length * 0.5 + 0.25), height, 0.0});
    // Every slot gets a sensor, whether or not active_rotors has a blade there, so a ghost's place
    // in blade_ghosts is its blade index.
    for (uint32_t i = 0; i < count; ++i)
    {
        // btBoxShape takes half extents. The full width is half the length, up to 1: a length of 1
        // gives 0.5 across, and 2 or more gives 1.
        auto* shape = new btBoxShape(btVector3(btScalar(length * 0.5), btScalar(blade_half_thickness),
                                               btScalar(std::min(1.0, length * 0.5) * 0.5)));
        mm_physics_ghost_object* ghost = scene.create_ghost(shape, ghost_group, ghost_mask);
        blade_ghosts.push_back(ghost);
        scene.set_transform_ghost(
            ghost,
            math_mat4_f64_mul(math_mat4_f64_mul(frame, math_mat4_f64_make_rotation_y(blade_angle(i, count))), offset));
        ghost->user_data = &blade_ghost_user_data;
    }
    // Comes after the sensors are made, because the rebuild ends by making the ghosts in
    // blade_ghosts ignore the new body.
    rebuild_blade_body(scene, body_object, *center_of_mass);
}

// Builds the body from nothing instead of editing it. When no blade is present, the old hinge and
// body are still removed and nothing replaces them, so both pointers may be null afterwards. With
// flag_no_blade_body it returns before touching either.
void c_scene_vehicle_component_force_emitter::rebuild_blade_body(mm_physics_scene& scene,
                                                                 mm_physics_scene_object* body_object,
                                                                 const mm_vec3& center_of_mass)
{
    if (definition == nullptr || (definition->flags & flag_no_blade_body) != 0)
        return;
    double start_angle = 0.0;
    if (hinge != nullptr)
    {
        // The hinge measures the hull against the blades: the blades stand at minus its
        // angle about the rotor axis, as the hub's drawing and the sensors read it.
        start_angle = -double(hinge->get_value());
        // The order matters: the angle is read while the hinge still exists, then the hinge goes,
        // and the body it holds goes last.
        scene.destroy_constraint_hinge(hinge);
        hinge = nullptr;
    }
    if (blade_body != nullptr)
    {
        scene.destroy_compound_shape(blade_body);
        blade_body = nullptr;
    }
    const uint32_t present = get_blade_count_present();
    if (present == 0 || body_object == nullptr)
        return;

    const bool host = network_is_server();
    const mm_mat4_f64 frame = get_world_frame(*body_object, center_of_mass);
    const mm_vec3_f64 position = math_mat4_f64_translation(frame);
    blade_body = scene.create_compound_shape(attached_mass, host ? host_group : client_group,
                                             host ? host_mask : client_mask, false, host, position);

    const double length = physical_blade_length(*this);
    const mm_vec3_f64 offset = {-(length * 0.5 + 0.25), double(definition->force_emitter_blade_height), 0.0};
    const uint32_t count = std::min(blade_count, max_blade_count);
    // The hub counts as one more member, at the origin.
    mm_vec3_f64 centre = {0.0, 0.0, 0.0};
    for (uint32_t i = 0; i < count; ++i)
        if (has_blade(*this, i))
        {
            const mm_vec3_f64 at =
                math_mat4_f64_rotate_vec3(math_mat4_f64_make_rotation_y(blade_angle(i, count)), offset);
            centre = {centre.x + at.x, centre.y + at.y, centre.z + at.z};
        }
    // The body's origin is the mean of the hub and the blades present. A single blade at (-1.25,
    // h, 0) gives (-0.625, h / 2, 0); two opposite blades cancel sideways and leave a height of 2h
    // / 3.
    const double members = double(present + 1);
    centre = {centre.x / members, centre.y / members, centre.z / members};
    const mm_vec3 half = {float(length * 0.5), blade_half_thickness, blade_half_width};
    for (uint32_t i = 0; i < count; ++i)
        if (has_blade(*this, i))
        {
            mm_mat4_f64 local = math_mat4_f64_mul(math_mat4_f64_make_rotation_y(blade_angle(i, count)),
                                                  math_mat4_f64_make_translation(offset));
            mm_vec3_f64& t = math_mat4_f64_translation(local);
            // The mean is taken off each box here and added back, turned, when the body is placed
            // below. Dropping either half would shift the blades off the hub.
            t = {t.x - centre.x, t.y - centre.y, t.z - centre.z};
            blade_body->add_box(local, half);
        }
    blade_centre = {float(centre.x), float(centre.y), float(centre.z)};
    blade_body->user_data = &blade_body_user_data;
    scene.set_gravity(blade_body, attached_mass_scale);

    // The blades keep the angle they had.
    mm_mat4_f64 placed = math_mat4_f64_mul(frame, math_mat4_f64_make_rotation_y(start_angle));
    // The body's origin is not on the hub, so turning the blades by start_angle also carries the
    // origin round it. The centre is therefore rotated before it is added to the hub's position.
    const mm_vec3_f64 turned_centre = math_mat4_f64_rotate_vec3(placed, centre);
    math_mat4_f64_translation(placed) = {position.x + turned_centre.x, position.y + turned_centre.y,
                                         position.z + turned_centre.z};
    scene.set_transform(blade_body, placed);

    // A client gets no hinge, so there apply_physics and draw fall back to prop_rot for the angle.
    if (host)
    {
        // Rx(-pi/2) lays the component's y axis onto the hinge axis.
        mm_mat4_f64 hull_frame;
        math_mat4_f64_set_rotation(hull_frame, get_rotation_matrix());
        hull_frame = math_mat4_f64_mul(hull_frame, math_mat4_f64_make_rotation_x(-pi * 0.5));
        const mm_vec3 lp = get_local_position(center_of_mass);
        math_mat4_f64_translation(hull_frame) = {lp.x, lp.y, lp.z};
        mm_mat4_f64 blade_frame = math_mat4_f64_make_rotation_x(-pi * 0.5);
        // The hub as seen from the body's own origin, which puts the pivot at the hub and not at
        // the blades' mean.
        math_mat4_f64_translation(blade_frame) = {-centre.x, -centre.y, -centre.z};
        hinge = scene.create_constraint_hinge(body_object, blade_body, hull_frame, blade_frame, true);
    }
    hub_angle = 0.0f;
    for (mm_physics_ghost_object* ghost : blade_ghosts)
        scene.set_ghost_ignore_collisions(ghost, blade_body, true);
}

void c_scene_vehicle_component_force_emitter::destroy_physics(mm_physics_scene& scene)
{
    // Contacts go with the ghosts, and the hinge goes before the body it joins to the hull. The
    // list is emptied and the pointers are set to null, so a second call finds nothing to destroy.
    for (mm_physics_ghost_object* ghost : blade_ghosts)
        scene.destroy_ghost(ghost);
    blade_ghosts.clear();
    blade_contacts.clear();
    if (hinge != nullptr)
    {
        scene.destroy_constraint_hinge(hinge);
        hinge = nullptr;
    }
    if (blade_body != nullptr)
    {
        scene.destroy_compound_shape(blade_body);
        blade_body = nullptr;
    }
}

void c_scene_vehicle_component_force_emitter::apply_physics(mm_physics_scene& scene,
                                                            mm_physics_scene_object* body_object,
                                                            const mm_vec3& center_of_mass)
{
    // Contacts last from one call to the next. Clearing before the early return means a folded
    // rotor keeps no old entries with their raw object pointers.
    blade_contacts.clear();
    if (folded || definition == nullptr || body_object == nullptr)
        return;
    const mm_mat4_f64 frame = get_world_frame(*body_object, center_of_mass);
    const double sy = get_flip_signs().y;
    const double parity = get_flip_parity();
    const double length = physical_blade_length(*this);
    // Plus x here but minus x in create_physics; the extra pi in the turns below makes them agree.
    // With prop_rot 0 and parity 1, blade 0 is turned by pi and lands on minus x.
    const mm_mat4_f64 offset =
        math_mat4_f64_make_translation({length * 0.5 + 0.25, double(definition->force_emitter_blade_height), 0.0});
    const mm_vec3& d = definition->force_dir;
    const uint32_t count = blade_ghosts.size();
    mm_queue<mm_physics_ghost_contact> overlaps;
    for (uint32_t i = 0; i < count; ++i)
    {
        mm_physics_ghost_object* ghost = blade_ghosts.get(i);
        // Overlaps are read before this sensor is moved at the end of the loop body, so they
        // belong to the pose it has held until now.
        if (std::fabs(render_rotation_vel) > contact_spin_threshold)
        {
            overlaps.clear();
            ghost->copy_overlaps(overlaps);
            for (const mm_physics_ghost_contact& overlap : overlaps)
            {
                if (overlap.object == nullptr)
                    continue;
                force_emitter_blade_contact& contact = *blade_contacts.emplace_back();
                contact.point = overlap.point;
                contact.blade_index = int32_t(i);
                contact.other_user_data = overlap.object->user_data;
                contact.other = overlap.object;
                if (blade_body != nullptr)
                {
                    // The point's velocity on the spinning blades, arm and spin in world axes.
                    const mm_vec3_f64& origin = math_mat4_f64_translation(blade_body->get_transform());
                    const mm_vec3 arm = {float(overlap.point.x - origin.x), float(overlap.point.y - origin.y),
                                         float(overlap.point.z - origin.z)};
                    contact.velocity = blade_body->get_velocity_at_point(arm);
                }
            }
        }
        const double angle = blade_angle(i, count);
        mm_mat4_f64 turn;
        // With a hinge the sensors follow the simulated blades. The angle is subtracted for the
        // same reason that start_angle is negated in the rebuild.
        if (hinge != nullptr)
            math_mat4_f64_set_axis_angle(turn, angle - double(hinge->get_value()) * sy + pi, {d.x, d.y, d.z});
        else
            turn = math_mat4_f64_make_rotation_y((double(prop_rot) + angle) * parity + pi);
        scene.set_transform_ghost(ghost, math_mat4_f64_mul(math_mat4_f64_mul(frame, turn), offset));
    }
}
