/*
 * Turns one character's head and finds the compartment it stands in. The head step measures the
 * look against the body, clamps it, adds the body back and writes the head matrix, keeping the
 * last one beside it. For the local character it also reads and updates the logic's smoothed view
 * rotation, which carries the easing from tick to tick. The compartment step shares nothing with
 * it and writes the vehicle, body and compartment numbers on the character.
 */
#include "game/session/characters/session_tick_character_pose.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_quat.h"
#include "game/services/items/c_item_data.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/vehicle_bounds_hold.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float pi = 3.14159265f;
// In radians, to either side of the body: 54 degrees here, then 45 and 63 for an aimed item's yaw
// and pitch, and 36 for a two-handed one.
constexpr float look_limit = 0.9424779f;
constexpr float aimed_yaw_limit = 0.7853982f;
constexpr float aimed_pitch_limit = 1.0995574f;
constexpr float two_handed_limit = 0.62831855f;
// The body is kept this much inside the head's yaw limit.
constexpr float twist_margin = 0.1f;
constexpr float reload_head_pitch = 1.2f;
constexpr float local_head_ease = 0.25f;
// A vehicle's bounds are grown by this for the compartment lookup.
constexpr double compartment_margin = 3.0;

// Brings an angle into -pi to pi by whole turns: 4.0 becomes -2.283.
float wrap(float angle)
{
    while (angle > pi)
        angle -= 2.0f * pi;
    while (angle < -pi)
        angle += 2.0f * pi;
    return angle;
}

} // namespace

void session_tick_head_orientation(c_game_state_logic& logic, c_scene_object_character& character)
{
    if (logic.photo_mode != 0 || character.owner_record == nullptr)
        return;
    const c_scene_object_character* local = logic.scene->get_focus_character();
    float body_yaw = 0.0f;
    float body_pitch = 0.0f;
    // With the local player seated, the body angles stay 0 and the look is taken as relative to
    // the character's transform, which is multiplied in further down. Both tests have to agree, or
    // the body's turn would be counted twice or lost.
    if (local != nullptr && local->seat == nullptr)
    {
        float yaw = 0.0f;
        float pitch = 0.0f;
        character.get_look_angles(yaw, pitch);
        // The body's yaw is half a turn from the angle read, and its pitch has the opposite sign:
        // a yaw of 0.5 gives 3.642, wrapped to -2.642.
        body_yaw = wrap(yaw + pi);
        body_pitch = -pitch;
    }
    const bool is_local = &character == local;
    const float look_yaw = is_local ? logic.camera_look_yaw : character.look_yaw;
    const float look_pitch = is_local ? logic.camera_look_pitch : character.look_pitch;

    const c_character_inventory& inventory = character.owner_record->inventory_data;
    const c_item_data& row = c_item_data::get(inventory.slots[inventory.get_held_slot_index(false)].item);
    float yaw_limit = look_limit;
    float pitch_limit = look_limit;
    // An item with both flags gets the aimed limits, since this test comes first.
    if (row.has_flag(item_flag_aimed))
    {
        yaw_limit = aimed_yaw_limit;
        pitch_limit = aimed_pitch_limit;
    }
    else if (row.has_flag(item_flag_two_handed))
        yaw_limit = pitch_limit = two_handed_limit;
    // Follows the item in hand: 0.842 rad by default, 0.685 when aimed, 0.528 when two-handed.
    character.max_twist = yaw_limit - twist_margin;

    // The difference is wrapped before it is clamped, so the head takes the short way round: a
    // look of 3.0 against a body at -3.0 differs by 6.0, which wraps to -0.283 instead of being
    // cut to the positive limit.
    const float yaw = std::clamp(wrap(look_yaw - body_yaw), -yaw_limit, yaw_limit);
    const float pitch = std::clamp(wrap(look_pitch - body_pitch), -pitch_limit, pitch_limit);
    const float reload = character.reload_blend.get();
    mm_mat3 turn;
    mm_mat3 nod;
    math_mat3_rotation_y(turn, yaw + body_yaw);
    // The reload blends the clamped pitch towards 1.2: a pitch of 0.2 at half blend gives 0.7.
    // This comes after the clamp, so a reload may pass the pitch limit.
    math_mat3_rotation_x(nod, pitch + (reload_head_pitch - pitch) * reload + body_pitch);
    mm_mat3 rotation = math_mat3_mul(turn, nod);
    if (local != nullptr && local->seat != nullptr)
        rotation = math_mat3_mul(math_mat3_from_mat4_f64(character.transform), rotation);

    character.previous_head_look_matrix = character.head_look_matrix;
    if (is_local)
    {
        // Eased as quaternions, so that the blend between the two stays a rotation. The result is
        // stored back as the next tick's start: with a still target, 0.75 of the angle is left
        // after one tick and about 0.32 after four.
        mm_quat from;
        mm_quat to;
        math_quat_from_mat3(from, logic.view_rotation_smoothed);
        math_quat_from_mat3(to, rotation);
        float eased[9];
        math_quat_rotation_elements(math_quat_slerp(from, to, local_head_ease), eased);
        std::copy(std::begin(eased), std::end(eased), rotation.m);
        logic.view_rotation_smoothed = rotation;
    }
    mm_mat4& head = character.head_look_matrix;
    // Copies just the 3x3 part, from columns of three floats to columns of four; the other
    // elements of the head matrix keep their values.
    for (int column = 0; column < 3; ++column)
        for (int row_index = 0; row_index < 3; ++row_index)
            head.m[column * 4 + row_index] = rotation.m[column * 3 + row_index];
}

void session_tick_character_compartment(c_game_state_logic& logic, c_scene_object_character& character)
{
    const mm_vec3_f64 at = character.get_position();
    // The search does not stop at a match, so where several compartments hold the position the
    // last one found stands. Without a match the character keeps the numbers it had.
    for (const c_vehicle_local_container_entry* entry : logic.scene->vehicles.entries)
    {
        if (!entry->is_spawned() || entry->group == nullptr)
            continue;
        // The bounds of the whole group are tested first, which spares the walk through the bodies
        // of distant vehicles.
        if (!vehicle_bounds_hold(*entry->group, at, compartment_margin))
            continue;
        for (uint32_t i = 0; i < entry->group->bodies.size(); ++i)
        {
            const c_scene_vehicle_body* body = entry->group->bodies.get(i);
            int32_t index = 0;
            float level = 0.0f;
            if (body == nullptr || body->get_compartment_at_position(at, index, level) == nullptr)
                continue;
            character.compartment_vehicle_id = entry->vehicle_id;
            character.compartment_body_id = i;
            character.compartment_index = uint32_t(index);
        }
    }
}
