/*
 * Advances one character by a tick, from the capsule's simulated velocity to the forces and
 * animator inputs for the next step. Ground contact and input come first, then facing, water,
 * posture and the rolling foot sphere, and after them sounds and animation. The movement commands
 * live for one tick: the middle stages read them and the end clears them. Stages that run before
 * the water or animator step see the values left by the previous tick, so moving a block changes
 * which tick's state it works on.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/effects/c_flare_registry.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/world_noise_list.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include "engine/foundation/math/mm_random.h"

#include <algorithm>
#include <cmath>

namespace
{
// Impulses are given per second of 60 updates.
constexpr float character_update_rate = 60.0f;
constexpr float character_pi = 3.14159265f;
// 0.55 pi: beyond this the body turns its back to the movement.
constexpr float character_back_angle = 1.7278761f;
// Compared with squared lengths, so it stands for a vector about 0.00035 long.
constexpr float character_epsilon = 1.1920929e-7f;

float character_update_wrap(float a)
{
    a = std::fmod(a + character_pi, 2.0f * character_pi);
    if (a < 0.0f)
        a += 2.0f * character_pi;
    return a - character_pi;
}

// A zero vector yields the x axis instead of a division by zero, so callers that care about
// direction test the length first.
mm_vec2 character_update_horizontal(float x, float z)
{
    const float length = std::sqrt(x * x + z * z);
    if (length == 0.0f)
        return {1.0f, 0.0f};
    return {x / length, z / length};
}

mm_vec3 character_update_normalised(const mm_vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
        return {1.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

float character_update_length_squared(const mm_vec3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// States in which the legs drive the character. Both the tornado's push and the rolling foot
// depend on it, so seated, held and carried characters get neither.
bool character_update_walks_itself(int32_t state)
{
    return state == character_attachment_none || state == character_attachment_carrying_character ||
           state == character_attachment_carrying_object || state == character_attachment_following ||
           state == character_attachment_carrying_creature;
}
} // namespace

// Expects one call per tick, since the counters and blends below advance by a fixed amount per
// call.
void c_scene_object_character::update(c_resource_manager_deferred* resources, mm_physics_scene& physics,
                                      world_noise_list& noises, const c_scene_ocean* ocean,
                                      const c_scene_weather* weather, c_water_splash_list* splashes,
                                      const mm_queue<c_scene_vehicle_body*>& vehicle_bodies)
{
    // Capsule and sphere are used without further checks from here on; the crouched capsule,
    // ghosts and joints may be null and are tested where needed.
    if (capsule == nullptr || sphere == nullptr)
        return;
    const float w = character_update_rate;

    if (emp_ticks > 0)
        --emp_ticks;

    // Velocity.
    previous_velocity = velocity;
    // The old value is saved first because a ragdoll's limbs start with previous_velocity.
    velocity = capsule->linear_velocity;

    // Following a held ragdoll.
    if (ragdoll_bodies.size() != 0 &&
        (attachment_state == character_attachment_held || ai_kind != 0 || is_local))
    {
        // Any index that cannot be used falls back to entry 0, the ragdoll's root body.
        if (attachment_state != character_attachment_held || ragdoll_hold_index >= ragdoll_bodies.size())
            ragdoll_hold_index = 0;
        const mm_vec3_f64 body = math_mat4_f64_translation(ragdoll_bodies.at(ragdoll_hold_index)->body->get_transform());
        const mm_vec3_f64 own = math_mat4_f64_translation(transform);
        double height = own.y;
        // Horizontally the character sits exactly on the ragdoll; its height may differ by 0.8.
        // With the body at 10.0, a height of 12.0 becomes 10.8 and 10.5 stays.
        if (height > body.y + 0.8)
            height = body.y + 0.8;
        else if (height < body.y - 0.8)
            height = body.y - 0.8;
        place_bodies(&physics, body.x, height, body.z);
    }

    // AI input.
    if (ai_kind != 0)
        input = ai_controller.input;

    // Tornado wind; the compartment flag is still the previous tick's.
    if (weather != nullptr && weather->has_active_tornado() && character_update_walks_itself(attachment_state))
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(transform);
        c_weather_sample sample;
        weather->sample_at_position(sample, at, true);
        // Falls from 1 in the open to 0 inside a compartment or under full tile zone influence.
        // Sideways wind counts a quarter as much as upward wind: 4 gives an impulse of 30 sideways
        // but 120 upward.
        const float open = (1.0f - tile_zone_get_influence(*weather, at.x, at.y, at.z)) * (in_compartment ? 0.0f : 1.0f);
        const mm_vec3 wind = sample.wind_velocity;
        physics.apply_impulse(capsule, {wind.x * 30.0f * 0.25f * open, wind.y * 30.0f * open, wind.z * 30.0f * 0.25f * open},
                              {0.0f, 0.0f, 0.0f}, true);
    }

    // Head turn.
    {
        const mm_mat4_f64 world = get_world_transform(true, true);
        const mm_mat4_f64& body = capsule->get_transform();
        const float a_t = math_vec2_signed_angle(character_update_horizontal(float(world.m[8]), float(world.m[10])),
                                                 {0.0f, 1.0f});
        const float a_b = math_vec2_signed_angle(character_update_horizontal(float(body.m[8]), float(body.m[10])),
                                                 {0.0f, 1.0f});
        const float yaw = is_local ? seat_look_yaw : look_yaw;
        float t = character_update_wrap(yaw + a_b - a_t - character_pi);
        float rate = 0.5f;
        if (is_dead && is_local)
        {
            rate = 0.1f;
            // A dead player's head returns to straight ahead instead of being held at the limit of
            // its turn.
            if (t < -character_back_angle || t > character_back_angle)
                t = 0.0f;
        }
        if (animator.look_lock)
            t = 0.0f;
        t = std::clamp(t, -character_back_angle, character_back_angle);
        // Closes half of the gap each tick, leaving an eighth after three ticks; a dead local
        // character closes a tenth.
        head_turn += (t - head_turn) * rate;
    }

    eye_drop_blend.update();

    // The flashlight's light stays at the head, pointing where the character looks.
    if (flashlight.get() != nullptr)
        flashlight.get()->position = math_mat4_f64_translation(get_flashlight_transform());

    // Ground contact and its memory.
    {
        mm_physics_scene_object* ground = nullptr;
        is_on_ground = feet_ghost != nullptr && feet_ghost->contacts.size() != 0;
        // Cleared every tick, so standing on something without a user record leaves all three at
        // zero.
        ground_vehicle_id = ground_body_index = ground_owner = 0;
        if (is_on_ground && feet_ghost->get_first_overlap(ground))
        {
            if (const auto* record = static_cast<const physics_user_record*>(ground->get_user_data()); record != nullptr)
            {
                ground_vehicle_id = record->id;
                ground_body_index = record->index;
                ground_owner = record->owner != nullptr ? 1u : 0u;
            }
        }
        // The last ground outlives the contact for a while, so a short hop does not lose it. With
        // a duration of 3 it is forgotten on the third tick in the air.
        if (is_on_ground)
        {
            last_ground_vehicle_id = ground_vehicle_id;
            last_ground_body_index = ground_body_index;
            last_ground_owner = ground_owner;
            ground_memory_ticks = int32_t(ground_memory_duration);
        }
        else
        {
            if (ground_memory_ticks > 0)
                --ground_memory_ticks;
            if (ground_memory_ticks <= 0)
            {
                last_ground_vehicle_id = last_ground_body_index = last_ground_owner = 0;
                ground_memory_ticks = int32_t(ground_memory_duration);
            }
        }
    }

    // Input.
    update_control_input(physics, noises);

    // Movement yaw.
    if (character_update_length_squared(velocity) > 0.01f)
        move_yaw = math_vec2_signed_angle(character_update_horizontal(move_vector.x, move_vector.z), {0.0f, -1.0f});

    // 11 - 13. Dive blend and the lift of the view at the surface.
    dive_blend.set_target(is_diving || (animator.movement_state == character_animation_swimming &&
                                        animator.speed_level == 2)
                              ? 1.0f
                              : 0.0f);
    {
        float lift = 0.0f;
        if (is_local && !is_diving && animator.movement_state == character_animation_swimming)
        {
            // The line the view should reach: 0.3 above the water in first person, 0.15 otherwise.
            // With water at 0 and the first-person view at -0.2 the lift is 0.5. Gaps of 1 or more
            // give no lift.
            const float f = (first_person ? 1.0f : 0.5f) * 0.3f + water_surface_height;
            const float d = f - float(get_view_position(true, false).y);
            if (d > 0.0f && d < 1.0f)
                lift = d;
        }
        surface_view_lift.set_target(lift);
    }
    dive_blend.update();
    surface_view_lift.update();

    // Facing.
    bool backwards = false;
    const mm_mat3 look = get_look_rotation(false);
    if (is_diving)
    {
        const mm_vec3 n = character_update_length_squared(move_vector) > 0.01f
                              ? character_update_normalised(move_vector)
                              : character_update_normalised({look.m[6], look.m[7], look.m[8]});
        // facing_vector points opposite to the way the body faces, hence the subtraction. It is
        // brought back to a fixed length later in the tick, so turn_rate acts as the weight of the
        // new direction against the old one.
        facing_vector = {facing_vector.x - turn_rate * n.x, facing_vector.y - turn_rate * n.y,
                         facing_vector.z - turn_rate * n.z};
    }
    else if (seat != nullptr || ladder != nullptr)
    {
        const mm_mat4_f64& body = capsule->get_transform();
        // A seat or ladder dictates the facing, so it is copied from the capsule with no easing.
        facing_vector = {float(-0.5 * body.m[8]), float(-0.5 * body.m[9]), float(-0.5 * body.m[10])};
    }
    else if (character_update_length_squared(ground_command) > character_epsilon &&
             character_update_length_squared(move_vector) > character_epsilon)
    {
        const mm_vec3 n = character_update_normalised(move_vector);
        const float between = character_update_wrap(
            math_vec2_signed_angle(character_update_horizontal(move_vector.x, move_vector.z),
                                   character_update_horizontal(look.m[6], look.m[8])));
        // Movement more than 99 degrees off the look counts as walking backwards. The sign then
        // flips, and the body keeps facing roughly where the character looks.
        backwards = between < -character_back_angle || between > character_back_angle;
        const float sign = backwards ? -1.0f : 1.0f;
        facing_vector = {facing_vector.x - turn_rate * sign * n.x, facing_vector.y - turn_rate * sign * n.y,
                         facing_vector.z - turn_rate * sign * n.z};
    }

    // The body never turns more than max_twist away from the look.
    if (seat == nullptr && ladder == nullptr)
    {
        const mm_vec2 b = character_update_horizontal(facing_vector.x, facing_vector.z);
        const mm_vec2 l0 = character_update_horizontal(look.m[6], look.m[8]);
        // Negated to match facing_vector, which points backwards.
        const mm_vec2 l = {-l0.x, -l0.y};
        const float x = character_update_wrap(math_vec2_signed_angle(l, b));
        float turn = 0.0f;
        if (x < -max_twist)
            turn = x + max_twist;
        else if (x > max_twist)
            turn = x - max_twist;
        // Only the excess is turned back: with a max_twist of 1.0 and an angle of 1.4, a turn of
        // 0.4 leaves 1.0. The vertical part is untouched.
        if (turn != 0.0f)
        {
            const float c = std::cos(turn), s = std::sin(turn);
            facing_vector = {c * facing_vector.x + s * facing_vector.z, facing_vector.y,
                             -s * facing_vector.x + c * facing_vector.z};
        }
    }

    // Animator.
    animator.update(velocity);
    {
        // Still the previous tick's movement state, as update_animator_state runs later. Going
        // from 1 towards -1 the value passes 0.5, 0.125 and -0.156, so the clip slows down before
        // it reverses.
        const float target = animator.movement_state == character_animation_ground && backwards ? -1.0f : 1.0f;
        animator.play_direction += (target - animator.play_direction) * 0.25f;
    }
    c_anim_rig& body_rig = rigs[rig_body];
    // The rig may finish loading after the character exists, so this is tried each tick until
    // clips are there, and then done once.
    if (!clip_table_built && body_rig.is_loaded && body_rig.clips.count != 0)
    {
        animator.create_state_table(sprint_speed, body_rig);
        clip_table_built = true;
    }

    // Facing normalisation.
    {
        mm_vec3 v = facing_vector;
        if (character_update_length_squared(v) < 0.0001f)
            v = {0.0f, 1.0f, 0.0f};
        v = character_update_normalised(v);
        // On dry land the vertical part is dropped, so a pitch left over from swimming does not
        // tilt the body. In water the full direction is kept at length 1, and the same turn_rate
        // turns it more slowly.
        facing_vector = submersion == 0.0f ? mm_vec3{0.5f * v.x, 0.0f, 0.5f * v.z} : v;
    }

    // Water.
    if (attachment_state >= 0 && attachment_state <= 7)
        update_water(resources, physics, ocean, splashes, vehicle_bodies);

    // Wet and dry ticks.
    if (submersion > 0.0f)
    {
        dry_ticks = 0;
        ++wet_ticks;
        // The splash is let go after about a second in the water, or at once on leaving it.
        if (wet_ticks > 60)
            release_splash();
    }
    else
    {
        ++dry_ticks;
        wet_ticks = 0;
        release_splash();
    }

    // Placed after update_water so that it judges the new submersion.
    if (is_diving && submersion < 0.9f)
        is_diving = false;
    // Any contact with water asks for the crouched shape, which the crouch block below then
    // applies.
    if (submersion > 0.0f)
        crouch_requested = true;

    // Water posture.
    water_posture_blend.set_target(submersion > 0.0f ? 1.0f : 0.0f);
    water_posture_blend.update();
    if (water_posture_blend.is_blending())
    {
        // Moves both joints between standing and swimming. From p = 0 to p = 1 the crouched frame
        // goes from 0.45 to -0.232 and the foot's pivot from -0.64 to 0, which draws the foot up
        // into the body. The joints are written only while the blend is moving.
        const float p = water_posture_blend.get();
        if (crouch_joint != nullptr)
        {
            mm_mat4_f64 frame_a;
            frame_a.m[13] = 0.45 - 0.682 * double(p);
            physics.set_constraint_fixed_frames(crouch_joint, frame_a, mm_mat4_f64{});
        }
        if (feet_joint != nullptr)
            physics.set_constraint_ball_socket_pivot_a(feet_joint, {0.0f, 0.64f * p - 0.64f, 0.0f});
    }

    // Eye drop: the capsule's 2 x 0.3 + 1.0 gives -0.96 m.
    eye_drop_blend.set_target(is_crouched && submersion <= 0.0f ? -0.6f * (2.0f * 0.3f + 1.0f) : 0.0f);

    // Crouch.
    if (capsule_crouched != nullptr)
    {
        // Crouching takes effect at once, standing up does not: the request must end,
        // uncrouch_countdown must run out, and the body ghost must touch nothing, or the character
        // would rise into whatever is above. The countdown stands still while crouch is requested.
        if (crouch_requested)
        {
            if (!is_crouched)
            {
                is_crouched = true;
                uncrouch_countdown = int32_t(uncrouch_delay);
                apply_physics_mode_flags(physics);
            }
        }
        else if (uncrouch_countdown > 0)
            --uncrouch_countdown;
        else if (is_crouched && (body_ghost == nullptr || body_ghost->contacts.size() == 0) &&
                 (!is_diving || submersion < 0.95f))
        {
            is_crouched = false;
            apply_physics_mode_flags(physics);
        }
        // In water the crouched shape is used without the lean, which eases by a fifth of the gap
        // each tick.
        const float g = is_crouched && submersion <= 0.0f ? 1.0f : 0.0f;
        crouch_lean += (g - crouch_lean) * 0.2f;
    }

    // Walking: the foot sphere rolls.
    if (character_update_walks_itself(attachment_state))
    {
        // A land_slowdown of 1 cuts the walk to three quarters, and 0 leaves it whole.
        const float m = 0.75f + 0.25f * (1.0f - land_slowdown);
        // Rising weakens the drive: at 2 m/s upward the command is divided by 2.2. Falling has no
        // effect.
        const float d = 1.0f + 0.6f * std::max(0.0f, sphere->linear_velocity.y);
        const float x = ground_command.x * m / d;
        const float z = ground_command.z * m / d;
        // Rolling along x needs spin about negative z, and rolling along z spin about x.
        // walking_spin returns this unchanged unless the character presses against a vehicle.
        physics.set_angular_velocity(sphere, walking_spin(physics, {200.0f * z, 0.0f, -200.0f * x}));
        // With no command the sphere is nearly barred from turning, so friction holds the
        // character in place instead of letting it roll away.
        physics.set_angular_factor(sphere, z * z + x * x < 1e-7f ? 0.0001f : 1.0f);
        physics.activate(sphere);
        if (!is_on_ground && ground_command.x * ground_command.x + ground_command.z * ground_command.z > 1e-7f)
        {
            // A foot in the air has nothing to roll on, so steering there is a direct push: 5 x
            // 0.6 x 60 = 180 along the command, times sprint_speed_unsupported when sprinting.
            const float a = 5.0f * (is_sprinting ? sprint_speed_unsupported : 1.0f);
            const mm_vec2 n = character_update_horizontal(ground_command.x, ground_command.z);
            physics.apply_impulse(sphere, {n.x * a * 0.6f * w, 0.0f, n.y * a * 0.6f * w}, {0.0f, 0.0f, 0.0f}, true);
            physics.activate(sphere);
        }
    }

    // Ladder drive.
    if (ladder != nullptr && ladder_slider != nullptr && (ai_kind != 0 || is_local))
        physics.set_constraint_slider_power(ladder_slider, true, 2500.0f,
                                            -(ladder_climb_input * (is_sprinting ? 2.0f : 1.0f)));

    // Sounds and noise of players' characters.
    if (ai_kind == 0)
        update_step_sounds(noises);

    // Airborne ticks.
    const bool jump_playing = is_jump_clip_playing();
    // A jump clip keeps the count going on the ground and in water too, until it ends.
    if (!is_on_ground && submersion == 0.0f)
        ++airborne_ticks;
    else if (jump_playing)
        ++airborne_ticks;
    else
        airborne_ticks = 0;

    // Animator state.
    if (!animator_frozen && (ai_kind != 0 || is_local))
        update_animator_state(jump_playing);

    // Emote cancel.
    if (c_character_animator::state_entry* entry = animator.override_entry; entry != nullptr &&
        (submersion > 0.0f || animator.speed_level != 0) &&
        entry != animator.slots[c_character_animator::slot_climb_onto_surface])
    {
        // Jump, landing and climbing clips belong to the movement itself and survive it. The
        // comparison is by clip, so an override that shares one of them is kept as well.
        bool kept = false;
        for (uint32_t slot : {c_character_animator::slot_jump, c_character_animator::slot_jump_landing_idle,
                              c_character_animator::slot_jump_landing_jog,
                              c_character_animator::slot_climb_onto_surface})
            if (animator.slots[slot] != nullptr && animator.slots[slot]->clip == entry->clip)
                kept = true;
        if (!kept)
            animator.override_entry = nullptr;
    }

    // Ladder clip.
    if (ladder_slider != nullptr)
        animator.ladder_position = -ladder_slider->get_value();

    // Delayed drop.
    if (drop_pending)
        finish_delayed_drop(physics);

    update_climb(physics);
    last_move_vector = move_vector;
    // Every reader above has run by now. Without fresh input the next tick starts from rest, while
    // last_move_vector keeps the direction.
    ground_command = {0.0f, 0.0f, 0.0f};
    move_vector = {0.0f, 0.0f, 0.0f};
    is_sprinting = false;
    is_slow_walking = false;

    // Another peer's player is moved by its replicated position.
    if (ai_kind != 0)
        ai_controller.input.clear();
    else if (!is_local && seat == nullptr && ladder == nullptr)
    {
        // These flags take effect through apply_physics_mode_flags below. Turning is stopped on
        // both capsules so that contacts cannot tip them between position updates.
        physics_kinematic = 1;
        physics_dynamic = 0;
        for (mm_physics_scene_object_capsule* body : {capsule, capsule_crouched})
        {
            if (body == nullptr)
                continue;
            physics.set_angular_factor(body, 0.0f);
            physics.set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
        }
        apply_physics_mode_flags(physics);
    }

    // Keeps the capsule from falling asleep while the character stands still.
    physics.activate(capsule);
    effects_armed = true;
    if (effect_countdown > 0)
        --effect_countdown;

    character_follow_seat_on_client(physics, *this);
    update_arm_reach();
}
