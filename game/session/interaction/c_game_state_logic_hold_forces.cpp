/*
 * Applies the forces that tie a character to what it holds: a carried movable, and vehicle handles
 * gripped by the right or left hand. character_apply_hold_forces does the carrying itself and
 * passes each gripped handle to character_apply_grip_force. Both work as damped springs: the gap
 * between where the held point is and where it should be, corrected by relative velocity, becomes
 * an impulse on the held body and an opposite one on the character's capsule. A gap that grows too
 * large ends the hold instead.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/host/joined_peer_events.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/body_voxel_world_point.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

// Beyond these (squared metres) a hold ends rather than pulling ever harder.
constexpr double carried_drop_distance_squared = 25.0;
// This is 3.5 m squared, and the carried limit above is 5 m squared, so both can be compared
// without a square root.
constexpr double grip_release_distance_squared = 12.25;
// 45 degrees in radians, applied both up and down.
constexpr float pulled_pitch_limit = 0.7853982f;

mm_vec3 vec(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3 add(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3 sub(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

mm_vec3 scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

mm_vec3 cross(const mm_vec3& a, const mm_vec3& b)
{
    mm_vec3 out;
    math_vec3_cross(out, a, b);
    return out;
}

// Takes one axis of the transform: index 1 reads elements 4 to 6, the body's y axis, and index 2
// reads 8 to 10, its z axis. The translation sits in elements 12 to 14.
mm_vec3 column(const mm_mat4_f64& m, int i)
{
    return {float(m.m[i * 4]), float(m.m[i * 4 + 1]), float(m.m[i * 4 + 2])};
}

// What turns a body's axis `r` towards `target`, damped by how fast that point already moves.
mm_vec3 alignment_push(const mm_vec3& target, const mm_vec3& r, const mm_vec3& linear, const mm_vec3& angular)
{
    // linear + angular x r is the velocity of the point at the tip of the axis. A tenth of it is
    // taken off, so a body already swinging towards the target is pushed less, and one at rest on
    // the target gets no push.
    return sub(sub(target, r), scaled(add(linear, cross(angular, r)), 0.1f));
}

} // namespace

void c_game_state_logic::character_apply_hold_forces(mm_network_api* session, c_scene_object_character& character)
{
    mm_physics_scene& physics = scene->physics;
    if (character.attachment_state == character_attachment_carrying_object && character.carried != nullptr &&
        character.capsule != nullptr)
    {
        // Only movables are pulled here. For another kind of carried object as_movable gives null
        // and the block is passed over.
        c_scene_object_movable* movable = character.carried->as_movable();
        mm_physics_scene_object* body = movable != nullptr ? movable->body : nullptr;
        if (body != nullptr)
        {
            const mm_mat4_f64& at = body->get_transform();
            // The grab point is stored in the object's own frame. Rotating it without the
            // translation gives the lever from the body's origin, which is needed again below as
            // the place where the pull acts.
            const mm_vec3_f64 grab_offset = math_mat4_f64_rotate_vec3(
                at, {double(movable->grab_point.x), double(movable->grab_point.y), double(movable->grab_point.z)});
            const mm_vec3_f64 grab{at.m[12] + grab_offset.x, at.m[13] + grab_offset.y, at.m[14] + grab_offset.z};
            const mm_vec3_f64 from = character.get_position();
            if (math_vec3_f64_distance_squared(grab, from) > carried_drop_distance_squared)
                character_drop_carried(physics, character, false);
            else
            {
                mm_mat3 yaw;
                math_mat3_rotation_y(yaw, character.look_yaw);
                // The look yaw is applied within the capsule's own orientation, so the aim and the
                // carried axes follow the capsule when it is turned.
                const mm_mat3 frame = math_mat3_mul(math_mat3_from_mat4_f64(character.capsule->get_transform()), yaw);
                // Holding the input draws the object in, from 2.2 m to 0.95 m.
                const float reach = 2.2f - float(std::min<uint32_t>(character.hold_action_ticks, 125)) * 0.01f;
                mm_vec3 aim = scaled(math_mat3_column(frame, 2), reach);
                // Looking up raises the aim: a pitch of -0.4 adds 2.0 and a pitch of 0.1 adds
                // nothing. Looking further down lowers it by at most 0.1. The vector is normalised
                // afterwards, so this changes the direction of the hold and not its length.
                aim.y += std::clamp((character.look_pitch - 0.1f) * -4.0f, -0.1f, 4.0f);
                const float aim_length = math_vec3_length(aim);
                aim = aim_length > 0.0f ? scaled(aim, 1.0f / aim_length) : mm_vec3{1.0f, 0.0f, 0.0f};

                const mm_vec3 relative_velocity = sub(body->linear_velocity, character.velocity);
                // The gap from the grab point to its goal, less a tenth of the object's velocity
                // relative to the character. Using relative velocity lets the object keep pace
                // with a walking character without being braked.
                const mm_vec3 error{float(from.x + aim.x * reach - grab.x) - 0.1f * relative_velocity.x,
                                    float(from.y + aim.y * reach - grab.y) - 0.1f * relative_velocity.y,
                                    float(from.z + aim.z * reach - grab.z) - 0.1f * relative_velocity.z};
                const float length = math_vec3_length(error);
                const mm_vec3 direction = length > 0.0f ? scaled(error, 1.0f / length) : mm_vec3{0.0f, 0.0f, 0.0f};
                // The pull grows with the gap up to half a metre and then stays level, so a
                // snagged object isn't pulled harder the further it lags.
                const float strength = std::min(length, 0.5f);

                const float mass = movable->mass;
                // A drill rod is held near an end and is not turned.
                if (movable->kind != movable_kind_drill_rod)
                {
                    const mm_vec3 z = column(at, 2);
                    const mm_vec3 y = column(at, 1);
                    // The push acts at the tip of the body's own z axis, which turns the body. The
                    // second push does the same for the y axis, and the two axes together fix the
                    // whole orientation.
                    physics.apply_impulse_clamped(
                        body,
                        scaled(alignment_push(math_mat3_mul_vec3(frame, character.carried_axes[0]), z,
                                              body->linear_velocity, body->angular_velocity),
                               mass * 10.0f),
                        z, true, 20.0f, mass);
                    physics.apply_impulse_clamped(
                        body,
                        scaled(alignment_push(math_mat3_mul_vec3(frame, character.carried_axes[1]), y,
                                              body->linear_velocity, body->angular_velocity),
                               mass * 10.0f),
                        y, true, 20.0f, mass);
                }
                const mm_vec3 pull = scaled(direction, strength * mass * 250.0f);
                physics.apply_impulse_clamped(body, pull, vec(grab_offset), true, 100.0f, body->mass);
                // The character feels a quarter of the pull in the opposite direction, so a heavy
                // object drags on whoever carries it.
                physics.apply_impulse_clamped(character.capsule, scaled(pull, -0.25f), {0.0f, 0.0f, 0.0f}, true,
                                              100.0f, character.capsule->mass);
                // Takes 2% off the spin at each call so that a carried object settles. It follows
                // the impulses, so their spin is damped as well.
                physics.set_angular_velocity(body, scaled(body->angular_velocity, 0.98f));
                physics.activate(body);
            }
        }
    }
    if (character.right_handle != nullptr)
        character_apply_grip_force(session, character, *character.right_handle, character.right_handle_active);
    if (character.left_handle != nullptr)
        character_apply_grip_force(session, character, *character.left_handle, character.left_handle_active);
}

// Pulls a gripped handle and the character together. With pulled set, the goal is a point ahead of
// the character and the body is also turned to match the grip; otherwise the goal is the
// character's own position, with some slack before any force acts.
void c_game_state_logic::character_apply_grip_force(mm_network_api* session, c_scene_object_character& character,
                                                    c_scene_vehicle_component_handle& handle, bool pulled)
{
    c_scene_vehicle_body* vehicle_body = handle.body;
    mm_physics_scene_object* body = vehicle_body != nullptr ? vehicle_body->physics_object : nullptr;
    if (body == nullptr || character.capsule == nullptr)
        return;
    mm_physics_scene& physics = scene->physics;

    // Half of each attached rope's mass counts towards the load. The force then rises with the
    // mass up to its cap: a mass of 10 gives 404, and from 19.9 on it is 800.
    float mass = body->mass;
    for (const mm_physics_rope* rope : body->ropes)
        if (rope != nullptr)
            mass += 0.5f * rope->mass;
    const float force = std::min((mass + 0.1f) * 40.0f, 800.0f);

    mm_vec3_f64 from = character.get_position();
    if (character.is_crouched)
        from.y -= 0.4;
    // The gap at which the force starts and the gap at which it is full. An idle grip hangs free
    // up to 0.5 and is at full force at 2.0, while a pulled one reacts from zero and is full at
    // 0.8.
    const float ramp_low = pulled ? 0.0f : 0.5f;
    const float ramp_high = pulled ? 0.8f : 2.0f;

    const mm_vec3_s32& voxel = handle.voxel_position;
    const mm_vec3_f64 point = body_voxel_world_point(vehicle_body, {double(voxel.x), double(voxel.y), double(voxel.z)});
    if (math_vec3_f64_distance_squared(point, from) > grip_release_distance_squared)
    {
        // The hand is found by comparing addresses. If both hands hold this same handle, the right
        // one is let go.
        if (character.right_handle == &handle)
            character_release_grip_1(character);
        else
            character_release_grip_2(character);
        return;
    }

    const bool authority = network_is_server();
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    // The null test must come first, since find_body_index is called through the group. It also
    // fills body_index, which push_body sends to the peers along with the vehicle id.
    const bool addressable = vehicle_body->group != nullptr &&
                             vehicle_body->group->find_body_index(vehicle_body, body_index);
    if (addressable)
        vehicle_id = vehicle_body->group->vehicle_id;
    // Only the world's authority moves the vehicle; the other peers hear of each push, the
    // host's own player excepted, whose world it already is.
    auto push_body = [&](const mm_vec3& impulse, const mm_vec3& at) {
        if (!authority || !addressable)
            return;
        scene->vehicles.apply_body_impulse(physics, vehicle_id, body_index, impulse, at);
        if (session != nullptr)
            for_each_joined_peer_update(*session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
                events.push_handle_force(vehicle_id, body_index, impulse, at);
            });
    };

    const mm_mat4_f64& body_at = body->get_transform();
    // The lever runs from the body's origin to the handle in world axes. The subtraction is done
    // in doubles and only the small difference is narrowed, which keeps precision far from the
    // world's origin.
    const mm_vec3 lever{float(point.x - body_at.m[12]), float(point.y - body_at.m[13]), float(point.z - body_at.m[14])};
    mm_vec3_f64 target = from;
    if (pulled)
    {
        mm_mat3 yaw;
        mm_mat3 pitch;
        math_mat3_rotation_y(yaw, character.look_yaw);
        math_mat3_rotation_x(pitch, std::clamp(character.look_pitch, -pulled_pitch_limit, pulled_pitch_limit));
        const mm_mat3 look = math_mat3_mul(yaw, pitch);
        // The goal lies 1 m ahead and 0.4 m up in the look frame, so it swings with both yaw and
        // the limited pitch.
        const mm_vec3 ahead = math_mat3_mul_vec3(look, {0.0f, 0.4f, 1.0f});
        target = {from.x + ahead.x, from.y + ahead.y, from.z + ahead.z};
        // A pulled handle brings its body round to the way the character holds it.
        const float turn = std::min(mass * 0.5f + 0.1f, 100.0f);
        const mm_vec3 z = column(body_at, 2);
        const mm_vec3 y = column(body_at, 1);
        mm_vec3 first = scaled(alignment_push(math_mat3_mul_vec3(look, character.carried_axes[0]), z,
                                              body->linear_velocity, body->angular_velocity),
                               turn);
        // Only the vertical part of the first turning push is made four times stronger.
        first.y *= 4.0f;
        push_body(first, add(lever, z));
        push_body(scaled(alignment_push(math_mat3_mul_vec3(look, character.carried_axes[1]), y, body->linear_velocity,
                                        body->angular_velocity),
                         turn),
                  add(lever, y));
    }

    // The velocity of the handle itself, including what the body's spin adds at the lever. The
    // character's velocity is taken off at the same 0.4 weight, so two that move together add
    // nothing to the separation.
    const mm_vec3 handle_motion = scaled(add(body->linear_velocity, cross(body->angular_velocity, lever)), 0.4f);
    const mm_vec3 separation{float(point.x - target.x) + handle_motion.x - 0.4f * character.velocity.x,
                             float(point.y - target.y) + handle_motion.y - 0.4f * character.velocity.y,
                             float(point.z - target.z) + handle_motion.z - 0.4f * character.velocity.z};
    const float distance = math_vec3_length(separation);
    // Written as a negated test so that a NaN distance also stops here, before the division by
    // distance below.
    if (!(distance > 0.0f))
        return;
    const float ramp = std::clamp((distance - ramp_low) / (ramp_high - ramp_low), 0.0f, 1.0f);
    if (ramp == 0.0f)
        return;
    // Dividing by distance makes the separation a direction, so the impulse before the axis
    // weights has length ramp² * force. For an idle grip at distance 1.25 with force 400, the ramp
    // is 0.5 and that length is 100; the weights then make it 25 if level and 200 if vertical.
    const float w = ramp * ramp * force / distance;
    const mm_vec3 impulse{separation.x * w * 0.25f, separation.y * w * 2.0f, separation.z * w * 0.25f};
    // The separation points from the goal to the handle, so this draws the character towards it.
    // Unlike push_body it has no authority test and runs on every peer that gets here.
    physics.apply_impulse_clamped(character.capsule, impulse, {0.0f, 0.0f, 0.0f}, true, 100.0f,
                                  character.capsule->mass);
    // The equal and opposite impulse acts at the handle and not at the body's origin, so an
    // off-centre grip also turns the vehicle.
    push_body(scaled(impulse, -1.0f), lever);
}
