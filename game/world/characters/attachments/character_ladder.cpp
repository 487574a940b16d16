/*
 * Hangs characters on ladders by a physics slider and takes them off again, upright and with world
 * look angles. Attaching saves the ladder in the owner record, poses the capsule to fit the
 * slider's frames and joins the ladder's climbers; detaching reverses this and clears the saved
 * state only after the follow waypoint has been filled from it. Waypoints hold positions in the
 * ladder owner's space, so they stay right on a moving vehicle. Leaving a follow chain joins its
 * neighbours, and the registry callback lets climbers off a released ladder.
 */
#include "game/world/characters/attachments/character_ladder.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/characters/attachments/character_climb_cancel.h"
#include "game/world/characters/character_remote_physics.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float ladder_quarter_turn = 1.5707963267948966f;

mm_mat3 ladder_rotation_y(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_y(m, angle);
    return m;
}

mm_mat3 ladder_rotation_x(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_x(m, angle);
    return m;
}

// The capsule's frame on the ladder: x to y, y to -z, z to -x.
mm_mat3 ladder_capsule_frame()
{
    mm_mat3 v;
    v.m[0] = 0.0f, v.m[1] = 1.0f, v.m[2] = 0.0f;
    v.m[3] = 0.0f, v.m[4] = 0.0f, v.m[5] = -1.0f;
    v.m[6] = -1.0f, v.m[7] = 0.0f, v.m[8] = 0.0f;
    return v;
}

// For a rotation the transpose is the inverse; it serves here to undo ladder_capsule_frame.
mm_mat3 ladder_transpose(const mm_mat3& m)
{
    mm_mat3 t;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            t.m[c * 3 + r] = m.m[r * 3 + c];
    return t;
}

mm_mat4_f64 ladder_owner_transform(const c_ladder_record& ladder)
{
    return ladder.owner != nullptr ? ladder.owner->get_transform() : mm_mat4_f64{};
}

mm_vec3_f64 ladder_capsule_centre(const c_scene_object_character& character)
{
    return math_mat4_f64_translation(character.capsule != nullptr ? character.capsule->get_transform()
                                                                  : character.transform);
}

// The owner's velocity at a world point, a sixtieth of it: where the point is a tick later.
mm_vec3_f64 ladder_owner_drift(const c_ladder_record& ladder, const mm_vec3_f64& at)
{
    if (ladder.owner == nullptr)
        return {0.0, 0.0, 0.0};
    // The offset is taken in doubles before narrowing to float, which keeps precision far from the
    // world origin.
    const mm_vec3_f64& centre = math_mat4_f64_translation(ladder.owner->get_transform());
    const mm_vec3 v =
        ladder.owner->get_velocity_at_point({float(at.x - centre.x), float(at.y - centre.y), float(at.z - centre.z)});
    return {double(v.x) / 60.0, double(v.y) / 60.0, double(v.z) / 60.0};
}

mm_vec3_f64 ladder_local_position(const c_ladder_record& ladder, const mm_vec3_f64& world)
{
    return ladder.owner != nullptr ? math_mat4_f64_inverse_transform_point(ladder.owner->get_transform(), world)
                                   : world;
}

// Must run while the saved attachment stands: after attaching has written it and before detaching
// clears it. A saved vehicle ladder takes precedence; with no record or neither saved, the
// waypoint stays as it was.
void ladder_write_reference(const c_scene_object_character& character, follow_waypoint& waypoint)
{
    if (character.owner_record == nullptr)
        return;
    const c_character_attachments& saved = character.owner_record->attach_state;
    if (saved.vehicle_ladder.is_attached)
    {
        waypoint.vehicle_id = saved.vehicle_ladder.vehicle_id;
        waypoint.body_index = saved.vehicle_ladder.body_index;
        waypoint.voxel_position = saved.vehicle_ladder.voxel_position;
    }
    else if (saved.scene_ladder.is_attached)
    {
        waypoint.scene_ladder_id = saved.scene_ladder.scene_object_id;
        waypoint.world_position = math_mat4_f64_translation(character.transform);
    }
}

void ladder_stop_turning(mm_physics_scene& scene, c_scene_object_character& character, const mm_vec3_f64& at)
{
    character_stop_turning(scene, character);
    mm_mat4_f64 upright;
    math_mat4_f64_translation(upright) = at;
    character.set_transform_keep_motion(&scene, upright);
}

// A flat direction normalised; a zero one counts as (1, 0).
mm_vec2 ladder_flat_direction(float x, float z)
{
    const float length = std::sqrt(x * x + z * z);
    // The negated test sends a NaN length to the fallback as well.
    if (!(length > 0.0f))
        return {1.0f, 0.0f};
    return {x / length, z / length};
}

c_scene_object_character* ladder_carried_character(c_scene_object_character& character)
{
    if (character.attachment_state != character_attachment_carrying_character || character.carried == nullptr)
        return nullptr;
    return character.carried->as_character();
}

c_scene_object_creature* ladder_carried_creature(c_scene_object_character& character)
{
    if (character.attachment_state != character_attachment_carrying_creature || character.carried == nullptr)
        return nullptr;
    return character.carried->as_creature();
}
} // namespace

// Old ladder and seat go first, then the new ladder is saved, the pose computed, the bodies moved
// and the slider made last, when its two frames already line up. Attaching again to the same
// ladder detaches first, so the character is not listed twice among the climbers.
void character_attach_to_ladder(mm_physics_scene& scene, c_scene_object_character& character,
                                c_scene_vehicle_component_ladder* component, c_scene_object_ladder* tile_ladder)
{
    if (component == nullptr && tile_ladder == nullptr)
        return;
    c_ladder_record* ladder = component != nullptr ? component->ladder_record : tile_ladder->ladder_record;
    // A block or object whose ladder is not registered (out of the world) has nothing to climb.
    if (ladder == nullptr)
        return;
    character.impact_grace_ticks = 20;
    if (character.ladder != nullptr)
        character_detach_from_ladder(scene, character, {0.0f, 0.0f, 0.0f});
    if (character.seat != nullptr)
        character_leave_seat(scene, character);
    // Saved after the detach above, which clears both ladder attachments.
    if (character.owner_record != nullptr)
    {
        c_character_attachments& saved = character.owner_record->attach_state;
        if (component != nullptr)
            saved.vehicle_ladder = vehicle_attachment_of(*component);
        else
            saved.scene_ladder = {tile_ladder->numeric_id, true};
    }
    character.ladder = ladder;
    character_cancel_climb(scene, character);

    // The capsule has to turn with the ladder, so rotation is enabled for it and for whoever is
    // carried; detaching stops it again.
    if (character.capsule != nullptr)
        scene.set_angular_factor(character.capsule, 1.0f);
    c_scene_object_character* carried = ladder_carried_character(character);
    if (carried != nullptr)
    {
        if (carried->capsule != nullptr)
            scene.set_angular_factor(carried->capsule, 1.0f);
        carried->impact_grace_ticks = 20;
    }
    if (c_scene_object_creature* creature = ladder_carried_creature(character))
    {
        if (creature->body != nullptr)
            scene.set_angular_factor(creature->body, 1.0f);
        creature->impact_cooldown = 20;
    }

    const mm_mat4_f64 owner = ladder_owner_transform(*ladder);
    const mm_mat3 owner_rotation = math_mat3_from_mat4_f64(owner);
    // A block mounted upside down turns its frame half round so the slider still climbs up.
    mm_mat3 d = ladder->orientation;
    // Column 2 is the climbing axis. If it points down in the world, columns 0 and 2 are both
    // negated: a half turn about column 1, which keeps the frame a proper rotation where negating
    // one column would mirror it.
    if (math_mat3_mul_vec3(owner_rotation, math_mat3_column(d, 2)).y < 0.0f)
        for (uint16_t column : {uint16_t(0), uint16_t(2)})
        {
            mm_vec3& axis = math_mat3_column(d, column);
            axis = {-axis.x, -axis.y, -axis.z};
        }

    const mm_vec3_f64 a = math_mat4_f64_transform_point(owner, ladder->end_a);
    const mm_vec3_f64 b = math_mat4_f64_transform_point(owner, ladder->end_b);
    const mm_vec3_f64 ab = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double length_squared = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const double length = std::sqrt(length_squared);
    const mm_vec3_f64 centre = ladder_capsule_centre(character);
    // Fallback for ends that coincide, where the projection below would divide by zero.
    double t = 0.5;
    if (length > 0.0)
    {
        t = ((centre.x - a.x) * ab.x + (centre.y - a.y) * ab.y + (centre.z - a.z) * ab.z) / length_squared;
        // Keeps 0.58 from each end: at length 2.9 the margin is 0.2, so t stays within 0.2 to 0.8.
        // At 1.16 or shorter it is capped at 0.5, which puts t in the middle and keeps the lower
        // clamp bound from exceeding the upper.
        const double margin = std::min(0.5, 0.58 / length);
        t = std::clamp(t, margin, 1.0 - margin);
    }
    const mm_vec3_f64 drift = ladder_owner_drift(*ladder, centre);
    const mm_vec3_f64 p = {a.x + t * ab.x + drift.x, a.y + t * ab.y + drift.y, a.z + t * ab.z + drift.z};

    // v is the slider frame in the capsule's space, c the one in the owner's. As n is owner * c *
    // transpose(v), n * v equals owner * c: both frames share one rotation in the world, as the
    // zero angular limits require.
    const mm_mat3 v = ladder_capsule_frame();
    const mm_mat3 c = math_mat3_mul(d, ladder_rotation_y(-ladder_quarter_turn));
    const mm_mat3 n = math_mat3_mul(math_mat3_mul(owner_rotation, c), ladder_transpose(v));

    // The old view direction is read before the body moves. Its slope along the new up axis is
    // kept as pitch, while the yaw becomes 0.
    const mm_mat3 current = math_mat3_from_mat4_f64(character.transform);
    const mm_mat3 look = math_mat3_mul(math_mat3_mul(current, ladder_rotation_y(character.look_yaw)),
                                       ladder_rotation_x(character.look_pitch));
    const mm_vec3& look_direction = math_mat3_column(look, 2);
    const mm_vec3& up = math_mat3_column(n, 1);
    const float along = look_direction.x * up.x + look_direction.y * up.y + look_direction.z * up.z;
    character.seat_look_yaw = 0.0f;
    character.look_yaw = 0.0f;
    // Positive pitch looks down, hence the minus: 0.5 along the up axis gives asin(-0.5), about
    // -0.52. The clamp keeps a rounding error past 1 from turning into NaN.
    character.look_pitch = std::asin(std::clamp(-along, -1.0f, 1.0f));
    character.seat_look_pitch = character.look_pitch;

    mm_mat4_f64 target;
    math_mat4_f64_set_rotation(target, n);
    math_mat4_f64_translation(target) = p;
    for (c_scene_object_character* body : {&character, carried})
    {
        if (body == nullptr || !math_mat4_f64_not_equal(target, body->transform))
            continue;
        body->set_position(&scene, p.x, p.y, p.z);
        body->set_rotation(&scene, n);
    }

    if (character.capsule != nullptr)
    {
        // Anchored at the capsule's centre on one side and midway between the ladder's ends on the
        // other, so 0 is mid-ladder and a reach of 4 allows -2 to 2.
        mm_mat4_f64 frame_a;
        math_mat4_f64_set_rotation(frame_a, v);
        mm_mat4_f64 frame_b;
        math_mat4_f64_set_rotation(frame_b, c);
        math_mat4_f64_translation(frame_b) = {(ladder->end_a.x + ladder->end_b.x) * 0.5,
                                              (ladder->end_a.y + ladder->end_b.y) * 0.5,
                                              (ladder->end_a.z + ladder->end_b.z) * 0.5};
        character.ladder_slider =
            scene.create_constraint_slider(character.capsule, ladder->owner, frame_a, frame_b, true);
        scene.set_constraint_slider_linear_limits(character.ladder_slider, -0.5f * ladder->reach,
                                                  0.5f * ladder->reach);
        scene.set_constraint_slider_angular_limits(character.ladder_slider, 0.0f, 0.0f);
    }
    // A plain pointer, so the character must detach before it goes away.
    ladder->climbers.push_back(&character);

    c_scene_object_character* follower = character.ai_controller.follow_follower;
    // Records where the leader got on, for its follower to replay; the saved attachment written
    // above supplies the ladder's reference.
    if (character.ai_kind == 0 && follower != nullptr)
    {
        follow_waypoint waypoint;
        waypoint.kind = follow_waypoint::kind_ladder_attach;
        waypoint.local_position = ladder_local_position(*ladder, math_mat4_f64_translation(character.transform));
        ladder_write_reference(character, waypoint);
        follower->ai_controller.follow_waypoints.push_back(waypoint);
    }
}

// Steps are ordered by what they read: the waypoint needs the saved attachment, the look needs the
// capsule's ladder rotation, and only after both are the body set upright and the saved state
// cleared. Where ai_kind is not 0 and a recorded exit heads the queue, the recorded push replaces
// the argument.
void character_detach_from_ladder(mm_physics_scene& scene, c_scene_object_character& character, const mm_vec3& push)
{
    c_ladder_record* ladder = character.ladder;
    if (ladder == nullptr)
        return;
    mm_vec3 exit_push = push;
    c_scene_object_character* follower = character.ai_controller.follow_follower;
    mm_queue<follow_waypoint>& own = character.ai_controller.follow_waypoints;
    if (character.ai_kind == 0)
    {
        if (follower != nullptr)
        {
            follow_waypoint waypoint;
            waypoint.kind = follow_waypoint::kind_ladder_exit;
            waypoint.local_position = ladder_local_position(*ladder, math_mat4_f64_translation(character.transform));
            waypoint.exit_local_position = {float(waypoint.local_position.x), float(waypoint.local_position.y),
                                            float(waypoint.local_position.z)};
            ladder_write_reference(character, waypoint);
            waypoint.exit_push = push;
            // Still relative to the ladder; the follower takes them over before its own conversion
            // to world angles.
            waypoint.yaw = character.look_yaw;
            waypoint.pitch = character.look_pitch;
            follower->ai_controller.follow_waypoints.push_back(waypoint);
        }
    }
    else if (!own.empty() && own.get(0).kind == follow_waypoint::kind_ladder_exit)
    {
        // The follower leaves where and how its leader left.
        const follow_waypoint waypoint = own.get(0);
        character.look_yaw = waypoint.yaw;
        character.look_pitch = waypoint.pitch;
        // Goes through the owner's present transform, so the exit is right even if the vehicle has
        // moved since the leader left.
        const mm_vec3_f64 exit = math_mat4_f64_transform_point(
            ladder_owner_transform(*ladder), {double(waypoint.exit_local_position.x),
                                              double(waypoint.exit_local_position.y),
                                              double(waypoint.exit_local_position.z)});
        character.set_position(&scene, exit.x, exit.y, exit.z);
        exit_push = waypoint.exit_push;
        if (follower != nullptr)
            follower->ai_controller.follow_waypoints.push_back(waypoint);
        // Left in the queue, this exit would be replayed at the next detach.
        own.erase(0);
    }

    // Read after the possible move to a recorded exit, then led by a tick of owner motion: 6 per
    // second on x adds 0.1.
    mm_vec3_f64 q = ladder_capsule_centre(character);
    character.impact_grace_ticks = 20;
    const mm_vec3_f64 drift = ladder_owner_drift(*ladder, q);
    q = {q.x + drift.x, q.y + drift.y, q.z + drift.z};

    if (character.capsule != nullptr)
        scene.apply_impulse(character.capsule, {exit_push.x * 60.0f, exit_push.y * 60.0f, exit_push.z * 60.0f},
                            {0.0f, 0.0f, 0.0f}, true);
    ladder->remove_climber(&character);
    character.ladder = nullptr;
    if (character.ladder_slider != nullptr)
    {
        scene.destroy_constraint_slider(character.ladder_slider);
        character.ladder_slider = nullptr;
    }

    // The look angles were relative to the capsule, which turned with the ladder.
    const mm_mat3 capsule_rotation = math_mat3_from_mat4_f64(
        character.capsule != nullptr ? character.capsule->get_transform() : character.transform);
    const mm_mat3 look = math_mat3_mul(math_mat3_mul(capsule_rotation, ladder_rotation_y(character.look_yaw)),
                                       ladder_rotation_x(character.look_pitch));
    const mm_vec3& d = math_mat3_column(look, 2);
    float yaw = 0.0f;
    // Near vertical the flat part of the view is too short to give a heading. The limit is a
    // squared length, so it means 0.1, about 5.7 degrees from straight up or down; inside it the
    // yaw comes from the side axis, which is then nearly level.
    if (d.x * d.x + d.z * d.z > 0.01f)
        yaw = math_vec2_signed_angle(ladder_flat_direction(d.x, d.z), {0.0f, 1.0f});
    else
    {
        const mm_vec3& s = math_mat3_column(look, 0);
        yaw = math_vec2_signed_angle(ladder_flat_direction(s.x, s.z), {1.0f, 0.0f});
    }
    const float pitch = std::asin(std::clamp(-d.y, -1.0f, 1.0f));
    character.seat_look_yaw = yaw;
    character.look_yaw = yaw;
    character.seat_look_pitch = pitch;
    character.look_pitch = pitch;

    ladder_stop_turning(scene, character, q);
    c_scene_object_character* carried = ladder_carried_character(character);
    if (carried != nullptr)
    {
        ladder_stop_turning(scene, *carried, q);
        carried->impact_grace_ticks = 20;
    }
    // The creature gets its own form of ladder_stop_turning: rotation locked, spin zeroed and an
    // upright pose at q.
    if (c_scene_object_creature* creature = ladder_carried_creature(character))
    {
        if (creature->body != nullptr)
        {
            scene.set_angular_factor(creature->body, 0.0f);
            scene.set_angular_velocity(creature->body, {0.0f, 0.0f, 0.0f});
        }
        mm_mat4_f64 upright;
        math_mat4_f64_translation(upright) = q;
        if (math_mat4_f64_not_equal(upright, creature->transform))
        {
            creature->set_rotation(&scene, mm_mat3{});
            creature->set_position(&scene, q.x, q.y, q.z);
        }
        creature->impact_cooldown = 20;
    }
    if (character.owner_record != nullptr)
    {
        character.owner_record->attach_state.vehicle_ladder = c_vehicle_attachment{};
        character.owner_record->attach_state.scene_ladder = c_scene_object_attachment{};
    }
    character_apply_remote_physics_rule(scene, character);
}

// Detaching comes before leaving the chain because it may replay a recorded exit and pass it to
// the follower, which needs the queue and the links intact.
void character_stop_following(mm_physics_scene& scene, c_scene_object_character& character)
{
    if (character.attachment_state != character_attachment_following)
        return;
    if (character.ladder != nullptr)
        character_detach_from_ladder(scene, character, {0.0f, 0.0f, 0.0f});
    character.attachment_state = character_attachment_none;
    character_leave_follow_chain(character);
}

// Like taking a node out of a doubly linked list: with B following A and C following B, removing B
// makes C follow A. B's pending waypoints go behind C's own, so C first covers the trail to B and
// then the rest of A's.
void character_leave_follow_chain(c_scene_object_character& character)
{
    character_ai_controller& own = character.ai_controller;
    if (own.follow_follower != nullptr)
    {
        character_ai_controller& follower = own.follow_follower->ai_controller;
        follower.follow_progress = 0;
        follower.follow_leader = own.follow_leader;
        for (const follow_waypoint& waypoint : own.follow_waypoints)
            follower.follow_waypoints.push_back(waypoint);
    }
    own.follow_waypoints = mm_queue<follow_waypoint>();
    if (own.follow_leader != nullptr)
        own.follow_leader->ai_controller.follow_follower = own.follow_follower;
    own.follow_leader = nullptr;
    own.follow_follower = nullptr;
    own.follow_progress = 0;
}

// The registry keeps the scene's address, so the scene must outlive the registration.
void character_ladder_register_release(c_ladder_registry& registry, mm_physics_scene& scene)
{
    registry.release_climber_user = &scene;
    registry.release_climber = [](void* user, c_ladder_record* record, void* climber) {
        auto* character = static_cast<c_scene_object_character*>(climber);
        // A climber that has since moved to another ladder stays there and only its stale entry is
        // removed. Either way it leaves this record's list.
        if (character->ladder == record)
            character_detach_from_ladder(*static_cast<mm_physics_scene*>(user), *character, {0.0f, 0.0f, 0.0f});
        else
            record->remove_climber(climber);
    };
}
