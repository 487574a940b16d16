/*
 * Gives a creature its simulated form and steers it: a capsule body carried by two friction
 * spheres acting as wheels, with a ghost capsule under it that senses the ground. create_physics
 * builds the set and destroy_physics takes it down; the other methods check for null pointers, so
 * they also work between the two. drive turns target_position and a request into spins on land or
 * impulses in water, and sync_transform_from_body then copies the simulated pose back into
 * transform. place_at goes the other way, pushing a chosen position onto the body, the wheels and
 * a ragdoll.
 */
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_unit.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr uint32_t creature_body_group = 0x940;
constexpr uint32_t creature_body_mask = 0xdf;
constexpr uint32_t creature_sensor_group = 0x240;
constexpr uint32_t creature_sensor_mask = 0xdf;
constexpr uint32_t creature_mode_weightless = 0x4;
// Compared with squared lengths, so it stands for a distance of about 0.00035.
constexpr float creature_epsilon = 1.1920929e-7f;

// 1 means x, 3 means z and anything else y. creature_sensor_shape uses the same mapping; the two
// must agree or the sensor would lie across the body.
int32_t creature_physics_axis(int32_t capsule_axis)
{
    return capsule_axis == 1 ? physics_axis_x : capsule_axis == 3 ? physics_axis_z : physics_axis_y;
}

mm_vec3 creature_axis(const mm_mat4_f64& m, double x, double y, double z)
{
    const mm_vec3_f64 v = math_mat4_f64_rotate_vec3(m, {x, y, z});
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3 creature_combine(float a, const mm_vec3& u, float b, const mm_vec3& s, float c, const mm_vec3& h)
{
    return {a * u.x + b * s.x + c * h.x, a * u.y + b * s.y + c * h.y, a * u.z + b * s.z + c * h.z};
}

float creature_dot(const mm_vec3& a, const mm_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The offset is added along world axes and the matrix's own rotation is not applied to it, so a
// negative y is straight down even for a tilted creature.
mm_mat4_f64 creature_moved(const mm_mat4_f64& m, double x, double y, double z)
{
    mm_mat4_f64 out = m;
    mm_vec3_f64& at = math_mat4_f64_translation(out);
    at.x += x;
    at.y += y;
    at.z += z;
    return out;
}

// Bullet's capsule length runs between the centres of the two caps, so the whole shape measures
// length + 2 * radius.
btConvexShape* creature_sensor_shape(int32_t axis, float radius, float length)
{
    if (axis == 1)
        return new btCapsuleShapeX(radius, length);
    if (axis == 3)
        return new btCapsuleShapeZ(radius, length);
    return new btCapsuleShape(radius, length);
}

} // namespace

// Can be called again on a creature that already has bodies, since the old set is destroyed first.
// Without a type no bodies are made and the pointers stay null. Lengths and mass all grow linearly
// with size: size 2 doubles the mass too.
void c_scene_object_creature::create_physics(mm_physics_scene& physics)
{
    destroy_physics(physics);
    physics_user_data.kind = physics_owner_creature;
    physics_user_data.owner = record;
    physics_user_data.extra = this;
    if (type_info == nullptr)
        return;

    const creature_type_info& row = *type_info;
    const float r = row.body_radius * size;
    const float length = row.body_length * size;
    const float h = row.leg_height * size;
    const float mass = row.mass * size;
    const bool host = network_is_server();
    // Off the host the mask is 0, which filters out contacts for the body and wheels. The ground
    // sensor keeps its full mask on both sides.
    const uint32_t mask = host ? creature_body_mask : 0;
    const mm_vec3_f64 at = math_mat4_f64_translation(transform);

    body = physics.create_capsule(at, r, length, mass, creature_body_group, mask, !host, false,
                                  creature_physics_axis(row.capsule_axis));
    if (!host)
        physics.set_transform_kinematic(body, transform);
    physics.set_angular_factor_axes(body, {0.0f, 1.0f, 0.0f});
    physics.set_transform(body, transform);
    physics.set_damping(body, 0.1f, 0.95f);

    wheel_front = physics.create_sphere(at, 0.95f * r, 0.1f * mass, creature_body_group, mask, false);
    wheel_rear = physics.create_sphere(at, 0.95f * r, 0.1f * mass, creature_body_group, mask, false);
    physics.set_friction(wheel_front, 2.5f);
    physics.set_friction(wheel_rear, 2.5f);

    // A kind without length (the chicken) or a very small creature would give the sensor a
    // negative length or radius: both are kept at the smallest extent instead.
    const float sensor_radius = std::max(r - 0.03f, physics_smallest_extent);
    // Being 0.03 thinner than the body leaves a gap to a wall the body leans against, so the wall
    // does not read as ground. A radius of 0.2 and length of 0.5 give 0.17 and 0.45.
    const float sensor_length = std::max(length - 0.05f, 0.0f);
    ground_sensor = physics.create_ghost(creature_sensor_shape(row.capsule_axis, sensor_radius, sensor_length),
                                         creature_sensor_group, creature_sensor_mask);

    // The extra 0.05 * r makes up for the wheels being 5 % smaller than the body radius. With r
    // 0.2 and h 0.3 the joint sits at -0.37 and the wheel of radius 0.19 reaches down to -0.56,
    // which is h + r + 0.06 below the centre.
    const double y_joint = double(-h - 0.06f - 0.05f * r);
    const double half = double(length) * 0.5;
    mm_vec3_f64 front_pivot = {0.0, y_joint, 0.0};
    mm_vec3_f64 rear_pivot = {0.0, y_joint, 0.0};
    // Forward is -z, as in drive, so the front wheel takes the negative end. With a y capsule both
    // wheels share one pivot under the centre.
    if (row.capsule_axis == 3)
    {
        front_pivot.z = -half;
        rear_pivot.z = half;
    }
    else if (row.capsule_axis == 1)
    {
        front_pivot.x = -half;
        rear_pivot.x = half;
    }
    // The pivot is the wheel's own centre, which holds the wheel in place but leaves it free to
    // roll.
    wheel_front_joint = physics.create_constraint_ball_socket(body, wheel_front, front_pivot, {0.0, 0.0, 0.0}, true);
    wheel_rear_joint = physics.create_constraint_ball_socket(body, wheel_rear, rear_pivot, {0.0, 0.0, 0.0}, true);
    // The sensor hangs among the wheels and overlaps them; if it noticed the creature's own parts,
    // on_ground would hold even in mid-air.
    physics.set_ghost_ignore_collisions(ground_sensor, body, true);
    physics.set_ghost_ignore_collisions(ground_sensor, wheel_front, true);
    physics.set_ghost_ignore_collisions(ground_sensor, wheel_rear, true);
    // Wheels on a short or y capsule overlap, and colliding with each other they would push
    // against their joints.
    physics.set_ignore_collision_check(wheel_front, wheel_rear, true);
    physics.set_ignore_collision_check(wheel_rear, wheel_front, true);

    // These point at a member of the creature, so it must stay at the same address until
    // destroy_physics has run.
    body->user_data = &physics_user_data;
    wheel_front->user_data = &physics_user_data;
    wheel_rear->user_data = &physics_user_data;
    ground_sensor->user_data = &physics_user_data;

    physics.set_transform_ghost(ground_sensor, creature_moved(transform, 0.0, -double(h + 0.1f + 0.05f * r), 0.0));
    // Comes last because it returns early unless the body and both wheels exist.
    set_physics_mode(physics, 0);
}

void c_scene_object_creature::destroy_physics(mm_physics_scene& physics)
{
    // The splash list outlives the creature: the splash being fed is let go while the world
    // still holds it.
    release_splash();
    ragdoll.destroy_bodies(physics);
    // A seat's constraint holds the body about to go: the seat lets the creature go first.
    if (seat != nullptr && seat->seat_constraint != nullptr)
    {
        // Both ends of the link are cleared, so neither the seat nor the creature keeps a pointer
        // to the other.
        physics.destroy_constraint_fixed(seat->seat_constraint);
        seat->seat_constraint = nullptr;
        seat->seated_creature = nullptr;
        seat->seated_object_id = c_scene_vehicle_component_seat::no_object_id;
        seat = nullptr;
    }
    // Joints go before the bodies: a Bullet constraint refers to the bodies it connects and must
    // not outlive them.
    if (wheel_front_joint != nullptr)
        physics.destroy_constraint_ball_socket(wheel_front_joint);
    if (wheel_rear_joint != nullptr)
        physics.destroy_constraint_ball_socket(wheel_rear_joint);
    if (ground_sensor != nullptr)
        physics.destroy_ghost(ground_sensor);
    if (drag_joint != nullptr)
        physics.destroy_constraint_fixed(drag_joint);
    if (body != nullptr)
        physics.destroy_capsule(static_cast<mm_physics_scene_object_capsule*>(body));
    if (wheel_front != nullptr)
        physics.destroy_sphere(static_cast<mm_physics_scene_object_sphere*>(wheel_front));
    if (wheel_rear != nullptr)
        physics.destroy_sphere(static_cast<mm_physics_scene_object_sphere*>(wheel_rear));
    // Cleared pointers make a repeated call skip what is already gone, and turn drive, jump and
    // set_physics_mode into no-ops until the next create_physics.
    wheel_front_joint = nullptr;
    wheel_rear_joint = nullptr;
    ground_sensor = nullptr;
    drag_joint = nullptr;
    dragged_object = nullptr;
    body = nullptr;
    wheel_front = nullptr;
    wheel_rear = nullptr;
}

// The mode is a set of collision flag bits, and the weightless bit also selects the masses. It is
// remembered even when there are no bodies to apply it to.
void c_scene_object_creature::set_physics_mode(mm_physics_scene& physics, uint32_t mode)
{
    physics_mode = mode;
    if (body == nullptr || wheel_front == nullptr || wheel_rear == nullptr || type_info == nullptr)
        return;
    for (mm_physics_scene_object* object : {body, wheel_front, wheel_rear})
    {
        // Locks rotation. drive opens the factors again when it runs, so a creature that is not
        // driven stays upright.
        physics.set_angular_factor(object, 0.0f);
        physics.set_angular_velocity(object, {0.0f, 0.0f, 0.0f});
    }
    // The ragdoll bit is read at the moment of the call, so a ragdoll has to be built or destroyed
    // before the mode is set, as update does. A limp, free creature in mode 4 on the host gets 4 |
    // 2 = 6 on its body, while the wheels get plain 4.
    uint32_t extra = 0;
    if (carrier == nullptr && seat == nullptr)
        extra = (ragdoll_active() ? 2u : 0u) | (network_is_server() ? 0u : 0x800u);
    physics.set_collision_flags(body, int32_t(mode | extra));
    physics.set_collision_flags(wheel_front, int32_t(mode));
    physics.set_collision_flags(wheel_rear, int32_t(mode));
    if ((mode & creature_mode_weightless) != 0)
    {
        // Light enough to be carried and seated whatever the creature's size.
        physics.set_mass(body, type_info->mass * 0.05f);
        // Tiny rather than zero, because Bullet treats a mass of 0 as a static body.
        physics.set_mass(wheel_front, 1e-8f);
        physics.set_mass(wheel_rear, 1e-8f);
    }
    else
    {
        // The same figures create_physics starts with, so leaving the weightless mode restores the
        // original weights.
        const float mass = type_info->mass * size;
        physics.set_mass(body, mass);
        physics.set_mass(wheel_front, 0.1f * mass);
        physics.set_mass(wheel_rear, 0.1f * mass);
    }
}

void c_scene_object_creature::stop_physics_motion(mm_physics_scene& physics)
{
    if (body != nullptr)
    {
        physics.set_linear_velocity(body, {0.0f, 0.0f, 0.0f});
        physics.set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
    }
    // Both are cleared so that a stop does not look like a sudden change of speed between two
    // ticks.
    velocity_previous = {0.0f, 0.0f, 0.0f};
    velocity = {0.0f, 0.0f, 0.0f};
}

// Steers by setting the spin outright on each call, proportional to the remaining angle, so
// turning eases off as the creature lines up. Speed is not set but approached, and it carries over
// between calls.
void c_scene_object_creature::drive(mm_physics_scene& physics, float request)
{
    if (body == nullptr || wheel_front == nullptr || wheel_rear == nullptr || type_info == nullptr)
        return;
    const mm_vec3_f64& position = math_mat4_f64_translation(transform);
    const mm_vec3 d = {float(target_position.x - position.x), float(target_position.y - position.y),
                       float(target_position.z - position.z)};
    // H is forward, U up and S the creature's right, all in world space.
    const mm_vec3 H = creature_axis(transform, 0.0, 0.0, -1.0);
    const mm_vec3 U = creature_axis(transform, 0.0, 1.0, 0.0);
    const mm_vec3 S = creature_axis(transform, 1.0, 0.0, 0.0);
    // creature_anim_choose switches to the swimming states at the same 0.25, so movement and
    // animation change over together if the limits stay equal.
    const bool in_water = submersion > 0.25f;
    float r = request;
    mm_vec3 omega = {0.0f, 0.0f, 0.0f};

    if (!in_water)
    {
        float yaw = 0.0f;
        if (d.x * d.x + d.z * d.z > creature_epsilon)
        {
            const float a = math_vec2_signed_angle({H.x, H.z}, creature_unit(d.x, d.z));
            // Reaches 1 at about 103 degrees. A target at 90 degrees gives 0.875, which leaves
            // about 21 % of the request.
            const float t = std::clamp(std::fabs(a) * 1.75f / std::numbers::pi_v<float>, 0.0f, 1.0f);
            // A creature facing away slows to a tenth while it turns.
            r = r * (1.0f - 0.9f * t);
            // max_turn_rate must not be negative: std::clamp needs its lower bound at or below the
            // upper one.
            yaw = std::clamp(-8.0f * a, -type_info->max_turn_rate, type_info->max_turn_rate);
        }
        else
        {
            // A target straight above, below or already reached has no heading to turn to, so the
            // creature slows to a halt instead.
            r = 0.0f;
        }
        // Pitch and roll bring the creature level, both being zero when U points straight up.
        // Lying on its side, U.y and H.y are near zero and their angle means nothing, so the
        // factor with S.y fades the pitch out there.
        const float pitch =
            5.0f * (1.0f - std::fabs(S.y)) * math_vec2_signed_angle(creature_unit(U.y, H.y), {1.0f, 0.0f});
        const float roll = 5.0f * math_vec2_signed_angle(creature_unit(S.y, U.y), {0.0f, 1.0f});
        omega = creature_combine(yaw, U, pitch, S, roll, H);
    }
    else
    {
        const float distance_sq = creature_dot(d, d);
        if (distance_sq > creature_epsilon)
        {
            // Aim against the sideways drift.
            const float drift = 0.5f * std::min(math_sqrt_f32(distance_sq), 1.0f) * creature_dot(velocity, S);
            // Shifts the aim against the sideways speed: at 2 units of drift speed and a target 3
            // away, it moves by 0.5 * 1 * 2 = 1. Closer than 1 the shift shrinks with the
            // distance.
            const mm_vec3 aim = {d.x - drift * S.x, d.y - drift * S.y, d.z - drift * S.z};
            const float aim_length = math_sqrt_f32(creature_dot(aim, aim));
            // The shift can cancel the target exactly, as with a target 1 to the side and a drift
            // speed of 2 towards it. The fixed direction avoids dividing by zero.
            const mm_vec3 unit = aim_length > 0.0f ? mm_vec3{aim.x / aim_length, aim.y / aim_length, aim.z / aim_length}
                                                   : mm_vec3{1.0f, 0.0f, 0.0f};
            const float cs = creature_dot(unit, S);
            const float ch = creature_dot(unit, H);
            const float cu = creature_dot(unit, U);
            // For a target straight above or below, cs and ch vanish and the heading is undefined,
            // so yaw fades with cu. Pitch fades in the same way for a target directly to the side.
            const float yaw = -3.0f * (1.0f - std::fabs(cu)) * math_vec2_signed_angle(creature_unit(cs, ch), {0.0f, 1.0f});
            const float pitch = 3.0f * (1.0f - std::fabs(cs)) * math_vec2_signed_angle(creature_unit(cu, ch), {0.0f, 1.0f});
            const float roll = math_vec2_signed_angle(creature_unit(S.y, U.y), {0.0f, 1.0f});
            omega = creature_combine(yaw, U, pitch, S, roll, H);
        }
        else
        {
            r = 0.0f;
        }
    }

    // Changes by at most 0.05 a call, so going from rest to 1 takes 20 calls.
    speed += std::clamp(type_info->speed_factor * r - speed, -0.05f, 0.05f);

    if (!in_water)
    {
        physics.set_angular_factor_axes(body, {omega.x, 1.0f, omega.z});
        // The spin axis is level and at right angles to the heading, and friction turns it into
        // travel. At speed 0.5 a wheel of radius 0.19 has a surface speed of 20 * 0.5 * 0.19 =
        // 1.9.
        const mm_vec3 spin = {20.0f * speed * H.z, 0.0f, -20.0f * speed * H.x};
        // Bullet puts resting bodies to sleep, and setting a velocity does not wake them.
        physics.activate(wheel_front);
        physics.activate(wheel_rear);
        physics.set_angular_velocity(body, omega);
        physics.set_angular_velocity(wheel_front, spin);
        physics.set_angular_velocity(wheel_rear, spin);
        // Still wheels lock and brake.
        const float wheel_factor = speed > 0.001f ? 1.0f : 0.0001f;
        physics.set_angular_factor(wheel_front, wheel_factor);
        physics.set_angular_factor(wheel_rear, wheel_factor);
    }
    else
    {
        physics.set_angular_factor_axes(body, {1.0f, 1.0f, 1.0f});
        const float push = speed * size * 180.0f;
        const bool swimmer = has_type_flag(creature_flag_swimmer);
        // Swimmers push along their full heading and can dive or climb; others push only
        // horizontally and at half the strength. The impulse is given per call with no time step
        // in it, so thrust depends on how often drive runs.
        const mm_vec3 force = swimmer ? mm_vec3{H.x * push * 2.0f, H.y * push * 2.0f, H.z * push * 2.0f}
                                      : mm_vec3{H.x * push, 0.0f, H.z * push};
        physics.apply_impulse(body, force, {0.0f, 0.0f, 0.0f}, true);
        physics.set_angular_velocity(body, omega);
        physics.set_angular_velocity(wheel_front, {0.0f, 0.0f, 0.0f});
        physics.set_angular_velocity(wheel_rear, {0.0f, 0.0f, 0.0f});
        physics.set_angular_factor(wheel_front, 0.0001f);
        physics.set_angular_factor(wheel_rear, 0.0001f);
    }
}

// Adds 4 to the current upward speed and keeps the horizontal part. There is no ground check, so
// the caller decides when a jump is allowed. The wheels get the same velocity, or their joints
// would hold the body back.
void c_scene_object_creature::jump(mm_physics_scene& physics)
{
    if (body == nullptr || wheel_front == nullptr || wheel_rear == nullptr)
        return;
    const mm_vec3 v = body->linear_velocity;
    const mm_vec3 up = {v.x, v.y + 4.0f, v.z};
    physics.set_linear_velocity(body, up);
    physics.set_linear_velocity(wheel_front, up);
    physics.set_linear_velocity(wheel_rear, up);
}

// Moves the creature without touching its velocities; set_position adds the stop.
void c_scene_object_creature::place_at(mm_physics_scene& physics, const mm_vec3_f64& position)
{
    math_mat4_f64_translation(transform) = position;
    // Snapshots received before the move would drag it back.
    motion.snapshots.snapshots.clear();
    if (body != nullptr)
    {
        physics.set_transform(body, transform);
        if (!network_is_server())
            physics.set_transform_kinematic(body, transform);
    }
    if (type_info == nullptr)
        return;
    // The wheels are moved along with the body, otherwise the joints would be stretched over the
    // whole distance and yank it back.
    const double drop = -double(type_info->leg_height * size) - 0.06;
    const double half = 0.5 * double(type_info->body_length * size);
    if (wheel_front != nullptr)
        physics.set_transform(wheel_front, creature_moved(transform, 0.0, drop, -half));
    if (wheel_rear != nullptr)
        physics.set_transform(wheel_rear, creature_moved(transform, 0.0, drop, half));

    if (!ragdoll_active() || ragdoll.entries.size() == 0 || ragdoll.entries.get(0).body == nullptr)
        return;
    const mm_vec3_f64& bone = math_mat4_f64_translation(ragdoll.entries.get(0).body->get_transform());
    mm_vec3_f64 d = {position.x - bone.x, position.y - bone.y, position.z - bone.z};
    // The body rides between the bone's height and a leg above it: no vertical pull inside that band.
    const double below = double(type_info->body_radius * size);
    // With below 0.2 and above 0.5, a d.y of 0.8 leaves 0.3, 0.4 leaves 0 and -0.5 leaves -0.3.
    // update keeps a limp creature inside this same band, so following the bone does not push the
    // ragdoll in return.
    const double above = double((type_info->body_radius + type_info->leg_height) * size);
    if (d.y < 0.0)
        d.y = std::min(d.y + below, 0.0);
    else if (d.y > 0.0)
        d.y = std::max(d.y - above, 0.0);
    // Shifts of up to 0.01 are ignored. Larger ones move all parts by the same amount, which keeps
    // the limp pose.
    if (d.x * d.x + d.y * d.y + d.z * d.z <= 0.0001)
        return;
    for (c_ragdoll::entry& e : ragdoll.entries)
        if (e.body != nullptr)
            physics.set_transform(e.body, creature_moved(e.body->get_transform(), d.x, d.y, d.z));
}

// Without a scene only the transform is written: bodies, velocities and snapshots stay as they
// are.
void c_scene_object_creature::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    if (physics == nullptr)
    {
        math_mat4_f64_translation(transform) = {x, y, z};
        return;
    }
    place_at(*physics, {x, y, z});
    stop_physics_motion(*physics);
}

void c_scene_object_creature::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    math_mat4_f64_set_rotation(transform, rotation);
    if (physics != nullptr && body != nullptr)
        physics->set_transform(body, transform);
}

void c_scene_object_creature::sync_transform_from_body(mm_physics_scene& physics)
{
    if (body != nullptr)
    {
        transform = body->get_transform();
        if (network_is_server())
        {
            // Only the host fills motion from the simulation. The ids and local position are those
            // the last update found.
            motion.transform = transform;
            motion.set_standing_on(standing_on_ids[0], standing_on_ids[1], standing_on_local_position);
        }
    }
    // No joint holds the ghost, so it has to be moved by hand. Its centre at leg height + 0.15
    // puts its underside about 0.06 below the wheels, enough to touch the ground they roll on.
    if (ground_sensor != nullptr && type_info != nullptr)
        physics.set_transform_ghost(ground_sensor,
                                    creature_moved(transform, 0.0, -double(type_info->leg_height * size + 0.15f), 0.0));
    // What the creature holds hangs at its jaw: the jaw frame moved by the mesh offset and a
    // little down and forward along the jaw's own axes.
    if (drag_joint != nullptr && type_info != nullptr)
    {
        mm_mat4 frame = jaw_matrix;
        const mm_vec3& offset = type_info->mesh_offset;
        const mm_vec3 ahead = math_mat4_rotate_vec3(jaw_matrix, {0.0f, -0.025f * size, -0.1f * size});
        // Elements 12 to 14 are the translation. Only the small reach is turned with the jaw; the
        // mesh offset is added unrotated.
        frame.m[12] += offset.x * size + ahead.x;
        frame.m[13] += offset.y * size + ahead.y;
        frame.m[14] += offset.z * size + ahead.z;
        physics.set_constraint_fixed_frames(drag_joint, math_mat4_f64_from_mat4(frame), mm_mat4_f64{});
    }
}
