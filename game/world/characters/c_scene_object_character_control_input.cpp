/*
 * Turns one tick of input bits and stick values into movement, jumping, ladder climbing or seat
 * controls. update_control_input settles the landing and crouch state first, then hands the input
 * to map_seat_input if the character controls a seat, and otherwise gathers directions in
 * move_vector through add_move_input. That vector is normalised, scaled by speed and outfit, and
 * merged into ground_command. steer_towards works one step earlier: it writes look targets and
 * action bits into the AI controller's own input, using the same bits a player would press.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/foundation/math/mm_bit_set.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/data/character_appearance.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/characters/character_input_bits.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <algorithm>
#include <cmath>

namespace
{
// An angle in radians per tick, about 2.9 degrees.
constexpr float character_held_step = 0.05f;
constexpr float character_trim_step = 0.005f;
constexpr float character_trim_return = 0.05f;
constexpr float character_pi = 3.14159265f;

bool character_input_bit(const c_input_state& input, uint32_t bit)
{
    return math_bits128_test(input.action_bits, bit);
}

// Gives 1, -1 or 0; holding both keys cancels out.
float character_bit_pair(const c_input_state& input, uint32_t plus, uint32_t minus)
{
    return (character_input_bit(input, plus) ? 1.0f : 0.0f) - (character_input_bit(input, minus) ? 1.0f : 0.0f);
}

// One key adds a step, the other takes one away, both together lead back towards 0.
float character_trim_moved(float trim, float direction, bool both)
{
    // The return step is ten times the normal one and stops at 0 without crossing it: 0.2 becomes
    // 0.15, and 0.03 becomes 0. A single key needs about 200 ticks to go from 0 to 1.
    if (both)
        return trim > 0.0f ? std::max(0.0f, trim - character_trim_return) : std::min(0.0f, trim + character_trim_return);
    return std::clamp(trim + direction * character_trim_step, -1.0f, 1.0f);
}

float character_wrapped_angle(float a)
{
    // Brings the angle to the nearest turn, between -pi and pi; 1.5 pi becomes -0.5 pi.
    return std::remainder(a, 2.0f * character_pi);
}

float character_outfit_factor(const void* appearance)
{
    // Without an appearance the character moves at full speed.
    if (appearance == nullptr)
        return 1.0f;
    switch (static_cast<const character_appearance*>(appearance)->special_outfit_mesh)
    {
    case 13:
    case 14:
        return 0.85f;
    case 17:
    case 18:
        return 0.5f;
    case 20:
    case 21:
        return 0.7f;
    default:
        return 1.0f;
    }
}

// A zero vector has no direction, so the x axis stands in and no division by zero occurs.
mm_vec3 character_normalised_or_x(const mm_vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f)
        return {1.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

// Row-vector rotations, as the look rotation is built.
mm_vec3 character_turn_held_axis(const mm_vec3& v, float yaw, float pitch)
{
    // Pitch about x is applied first and yaw about y second. The result is normalised again
    // because the held axes are turned repeatedly and rounding would otherwise build up.
    const float cp = std::cos(pitch), sp = std::sin(pitch);
    const mm_vec3 pitched = {v.x, v.y * cp - v.z * sp, v.y * sp + v.z * cp};
    const float cy = std::cos(yaw), sy = std::sin(yaw);
    return character_normalised_or_x({pitched.x * cy + pitched.z * sy, pitched.y, -pitched.x * sy + pitched.z * cy});
}
} // namespace

c_scene_vehicle_component_seat* c_scene_object_character::get_controlled_seat()
{
    // The character's own seat wins while the character sits in it; otherwise the result is the
    // seat it occupies, or null when there is none.
    if (own_seat.seated_character == this)
        return &own_seat;
    return seat;
}

// The order of steps matters, as later ones read flags set by earlier ones. move_vector and
// ground_command are not zeroed here, so what they hold on entry counts too.
void c_scene_object_character::update_control_input(mm_physics_scene& physics, world_noise_list& noises)
{
    // A landing is used up once, and it ends the jump before the jump permission is refreshed.
    if (has_landed)
    {
        has_landed = false;
        is_jumping = false;
    }
    jump_start_ground[0] = jump_start_ground[1] = jump_start_ground[2] = 0;
    refresh_jump_allowed();
    ++ticks_since_jump;

    const bool crouch_bit = character_input_bit(input, character_bit_crouch);
    const int32_t state = attachment_state;
    // Crouching is possible only in these attachment states and entirely out of the water. In
    // water the same key starts a dive instead.
    crouch_requested = crouch_bit &&
                       (state == character_attachment_none || state == character_attachment_carrying_character ||
                        state == character_attachment_carrying_object || state == character_attachment_following ||
                        state == character_attachment_carrying_creature) &&
                       submersion == 0.0f;
    if (crouch_bit && submersion > 0.0f && !is_diving)
        is_diving = true;
    // Counts ticks of unbroken holding; one tick without the key starts again from 0.
    hold_action_ticks = character_input_bit(input, character_bit_hold) ? hold_action_ticks + 1 : 0;
    // Cleared before the seat check returns, so a seated character keeps no climb input from
    // earlier.
    ladder_climb_input = 0.0f;

    if (c_scene_vehicle_component_seat* controlled = get_controlled_seat(); controlled != nullptr)
    {
        // A character with a nonzero ai_kind doesn't have its input mapped to the seat, yet it
        // still skips the walking code below.
        if (ai_kind == 0)
            map_seat_input(*controlled);
        return;
    }

    // Stick y is negated because add_move_input takes positive z as backwards. Stick and keys add
    // up, and the normalisation below evens out the sum.
    if (input.is_controller)
        add_move_input(input.move.x, -input.move.y);
    const float right = character_input_bit(input, character_bit_right) ? 1.0f : 0.0f;
    const float left = character_input_bit(input, character_bit_left) ? 1.0f : 0.0f;
    const float back = character_input_bit(input, character_bit_back) ? 1.0f : 0.0f;
    const float forward = character_input_bit(input, character_bit_forward) ? 1.0f : 0.0f;
    add_move_input(right - left, back - forward);

    // Off the ground, crouch pulls downwards. While dive steering, the look direction already sets
    // the vertical part, so the key is left out.
    if (crouch_bit && !is_on_ground && !is_dive_steering())
        move_vector.y -= 1.0f;
    // Holding the modifier blocks the jump and clears jump_held just as letting go of the key
    // does.
    if (character_input_bit(input, character_bit_jump) && !character_input_bit(input, character_bit_modifier))
        try_jump(physics, noises);
    else
        jump_held = false;

    if (carried != nullptr || right_handle != nullptr || left_handle != nullptr)
    {
        float yaw = 0.0f, pitch = 0.0f;
        if (character_input_bit(input, character_bit_yaw_minus))
            yaw -= character_held_step;
        if (character_input_bit(input, character_bit_yaw_plus))
            yaw += character_held_step;
        if (character_input_bit(input, character_bit_pitch_plus))
            pitch += character_held_step;
        if (character_input_bit(input, character_bit_pitch_minus))
            pitch -= character_held_step;
        // The axes are only turned when there is something to turn by, so opposite keys leave them
        // exactly as they were.
        if (yaw != 0.0f || pitch != 0.0f)
            for (mm_vec3& axis : carried_axes)
                axis = character_turn_held_axis(axis, yaw, pitch);
    }

    // Moving backwards rules out sprinting except on a ladder, where the back key means climbing
    // down.
    is_sprinting = character_input_bit(input, character_bit_sprint) && state != character_attachment_carrying_character &&
                   state != character_attachment_carrying_creature && !two_handed &&
                   !(back > 0.0f && ladder == nullptr);
    is_slow_walking = character_input_bit(input, character_bit_walk);

    // Only the direction survives this step; right and forward together give about 0.707 each, so
    // diagonal movement is no faster.
    const float length_squared = move_vector.x * move_vector.x + move_vector.y * move_vector.y +
                                 move_vector.z * move_vector.z;
    if (length_squared != 0.0f)
        move_vector = character_normalised_or_x(move_vector);

    // Slow walking takes precedence when both keys are held. The sprint speed depends on having
    // ground underfoot and not diving.
    float speed = 1.0f;
    if (is_slow_walking)
        speed = slow_walk_speed;
    else if (is_sprinting)
        speed = is_on_ground && !is_diving ? sprint_speed : sprint_speed_unsupported;
    // The floor of 0.2 keeps a slow walk in a heavy outfit from coming nearly to a halt. At normal
    // speed, outfit 17 gives 1.0 * 0.5 = 0.5.
    const float factor = std::max(0.2f, speed * character_outfit_factor(appearance));
    move_vector = {move_vector.x * factor, move_vector.y * factor, move_vector.z * factor};

    // An open parachute glides the way the character looks while forward is held.
    if (forward > 0.0f && capsule != nullptr && owner_record != nullptr && owner_record->is_parachute_open)
    {
        float yaw = 0.0f, pitch = 0.0f;
        get_look_angles(yaw, pitch);
        // Only yaw enters the impulse, so looking up or down neither lifts the glide nor weakens
        // it.
        physics.apply_impulse(capsule, {std::sin(yaw) * 400.0f, 0.0f, std::cos(yaw) * 400.0f}, {0.0f, 0.0f, 0.0f},
                              true);
    }

    // The wish replaces a weaker or opposing command but never reduces a stronger one in its
    // direction. With a wish of 0.13, a command of 0.05 or -0.1 becomes 0.13, while 0.2 stays.
    const float wish[3] = {move_vector.x * 0.13f, move_vector.y * 0.13f, move_vector.z * 0.13f};
    float* command[3] = {&ground_command.x, &ground_command.y, &ground_command.z};
    for (uint32_t i = 0; i < 3; ++i)
    {
        if (wish[i] > 0.0f)
            *command[i] = std::max(*command[i], wish[i]);
        else if (wish[i] < 0.0f)
            *command[i] = std::min(*command[i], wish[i]);
    }
    // With no command at all, a character in water loses a tenth of its velocity per tick, leaving
    // about 35 percent after ten.
    if (ground_command.x == 0.0f && ground_command.y == 0.0f && ground_command.z == 0.0f && submersion > 0.0f &&
        capsule != nullptr)
    {
        const mm_vec3 last = capsule->linear_velocity;
        physics.set_linear_velocity(capsule, {last.x * 0.9f, last.y * 0.9f, last.z * 0.9f});
    }
}

bool c_scene_object_character::is_dive_steering() const
{
    return has_rig && is_diving && animator.movement_state == character_animation_swimming && animator.is_underwater;
}

// Takes x to the right and z backwards, relative to the look direction. On a ladder it feeds the
// climb input instead and leaves move_vector alone.
void c_scene_object_character::add_move_input(float x, float z)
{
    if (ladder != nullptr)
    {
        // is_sprinting still holds the previous tick's result when update_control_input gets here,
        // so the key is tested as well.
        const float s = is_sprinting || character_input_bit(input, character_bit_sprint) ? sprint_speed : 1.0f;
        ladder_climb_input = std::clamp(ladder_climb_input - s * z, -1.0f, 1.0f);
        return;
    }
    // Backward input is dropped in water; sideways and forward remain.
    if (submersion != 0.0f && z > 0.0f)
        z = 0.0f;
    // z is flipped because the look rotation's forward is +z: forward input of -1 becomes +1. The
    // vertical part counts only while dive steering, so looking up on foot doesn't lift the
    // character.
    const mm_vec3 moved = math_mat3_mul_vec3(get_look_rotation(is_local), {x, 0.0f, -z});
    move_vector.x += moved.x;
    move_vector.z += moved.z;
    if (is_dive_steering())
        move_vector.y += moved.y;
}

void c_scene_object_character::steer_towards(bool sprint, const mm_vec3_f64& point)
{
    const mm_vec3_f64 at = math_mat4_f64_translation(transform);
    mm_vec3 d = {float(point.x - at.x), float(point.y - at.y), float(point.z - at.z)};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // At the point itself d stays zero, which makes the pitch below come out unchanged.
    if (length > 0.0f)
        d = {d.x / length, d.y / length, d.z / length};
    const mm_mat3 view = get_look_rotation(false);
    const mm_vec3 f = math_mat3_mul_vec3(view, {0.0f, 0.0f, 1.0f});
    const mm_vec3 u = math_mat3_mul_vec3(view, {0.0f, 1.0f, 0.0f});
    // Both targets are the current look angles plus a correction. For pitch, acos gives the angle
    // from the view's up axis: a point straight ahead gives pi/2 and no change, one straight up
    // gives -pi/2, so negative pitch looks up. The clamp stops rounding past 1 from producing NaN.
    ai_controller.target_yaw = look_yaw + math_vec2_signed_angle({d.x, d.z}, {f.x, f.z});
    ai_controller.target_pitch =
        look_pitch + std::acos(std::clamp(u.x * d.x + u.y * d.y + u.z * d.z, -1.0f, 1.0f)) - 1.5707964f;

    c_input_state& steered = ai_controller.input;
    if (ladder != nullptr)
    {
        // Heights in the ladder's frame: its owner's (a fixed ladder's is the world's).
        double point_up = point.y;
        double own_up = at.y;
        if (ladder->owner != nullptr)
        {
            // On a moving or tilted owner, world heights would not tell which way along the ladder
            // the point lies, so both points are compared in the owner's frame.
            const mm_mat4_f64& frame = ladder->owner->get_transform();
            point_up = math_mat4_f64_inverse_transform_point(frame, point).y;
            own_up = math_mat4_f64_inverse_transform_point(frame, at).y;
        }
        // Forward climbs up and back climbs down; equal heights choose back.
        math_bits128_set(steered.action_bits, point_up > own_up ? character_bit_forward : character_bit_back, true);
    }
    else
        math_bits128_set(steered.action_bits, character_bit_forward, true);
    math_bits128_set(steered.action_bits, character_bit_sprint, sprint);
}

void c_scene_object_character::map_seat_input(c_scene_vehicle_component_seat& target)
{
    character_seat_controls controls;
    const uint32_t pairs[4][2] = {{character_bit_right, character_bit_left},
                                  {character_bit_forward, character_bit_back},
                                  {character_bit_yaw_plus, character_bit_yaw_minus},
                                  {character_bit_pitch_plus, character_bit_pitch_minus}};
    // With the modifier held, the four key pairs move the trims and the axes are left at their
    // defaults; without it, they drive the axes.
    if (character_input_bit(input, character_bit_modifier))
    {
        controls.set_trims = true;
        for (uint32_t i = 0; i < 4; ++i)
        {
            const bool both = character_input_bit(input, pairs[i][0]) && character_input_bit(input, pairs[i][1]);
            // Starts from the seat's current trims, so they build up over ticks and stay when the
            // keys are released.
            controls.trims[i] =
                character_trim_moved(target.trims[i], character_bit_pair(input, pairs[i][0], pairs[i][1]), both);
        }
    }
    else
    {
        for (uint32_t i = 0; i < 4; ++i)
            controls.axes[i] = character_bit_pair(input, pairs[i][0], pairs[i][1]);
        if (input.is_controller)
        {
            // The larger deflection wins, and a tie keeps the key: a held key at 1 beats a stick
            // at 0.4.
            for (uint32_t i = 0; i < 4; ++i)
                if (std::fabs(input.axis_values[i]) > std::fabs(controls.axes[i]))
                    controls.axes[i] = input.axis_values[i];
            // These four axes have no keys and come from the controller alone.
            for (uint32_t i = 4; i < 8; ++i)
                controls.axes[i] = input.axis_values[i];
            controls.raw_axes = true;
        }
    }
    if (&target != &own_seat)
    {
        // Scales the wrapped angle to turns, from -0.5 to 0.5. A yaw of pi/2 gives 0.25, while the
        // same pitch gives -0.25 because its sign is flipped.
        controls.look[0] = character_wrapped_angle(seat_look_yaw) / character_pi * 0.5f;
        controls.look[1] = character_wrapped_angle(seat_look_pitch) / -character_pi * 0.5f;
    }
    controls.trigger = character_input_bit(input, character_bit_trigger);
    // Hotkeys use consecutive action bits from character_bit_first_button on, so those bits must
    // stay together.
    for (uint32_t k = 0; k < c_scene_vehicle_component_seat::hotkey_count; ++k)
        controls.hotkeys[k] = character_input_bit(input, character_bit_first_button + k);
    write_seat_controls(controls, &target);
}

void c_scene_object_character::clear_seat_input(c_scene_vehicle_component_seat& target)
{
    // Writes a freshly made set of controls in place of the last input, keeping only whether the
    // axes come from a controller.
    character_seat_controls controls;
    controls.raw_axes = input.is_controller;
    write_seat_controls(controls, &target);
}
