/*
 * Seats characters and gets them up again, keeping the links between seat and character, the saved
 * attachment and the physics bodies in step. Sitting first leaves any ladder or seat, then sets
 * both links, puts the character at the seat's anchor and joins its capsule to the seat's body
 * with a fixed constraint. Leaving drops the constraint before it moves the bodies, sets the
 * character crouched and upright, and gives it the seat's velocity. A client also re-places the
 * seated character from the same anchor.
 */
#include "game/world/characters/attachments/character_seat.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/attachments/character_climb_cancel.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/characters/character_remote_physics.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/characters/attachments/seat_occupant_anchor.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"

namespace
{
// How far up the seat frame the capsule's centre sits.
constexpr float character_seat_height = 0.45f;

void character_seat_clear_saved(c_scene_object_character& character)
{
    if (character.owner_record != nullptr)
        character.owner_record->attach_state.vehicle_seat = c_vehicle_attachment{};
}

// The blend stops where it is: start and target at the current value.
void character_seat_snap(c_math_blend_value<float>& blend)
{
    // Setting only the current value would let the blend go on toward its old target.
    blend.start = blend.current;
    blend.target = blend.current;
    blend.change = 0.0f;
}

void character_seat_place(mm_physics_scene& scene, c_scene_object_character& character,
                          const seat_occupant_anchor& anchor)
{
    character.set_rotation(&scene, math_mat3_from_mat4_f64(anchor.world));
    const mm_vec3_f64& at = math_mat4_f64_translation(anchor.world);
    character.set_position(&scene, at.x, at.y, at.z);
}

// Nulling the pointer makes a second call do nothing.
void character_seat_release_constraint(mm_physics_scene& scene, c_scene_vehicle_component_seat& seat)
{
    if (seat.seat_constraint == nullptr)
        return;
    scene.destroy_constraint_fixed(seat.seat_constraint);
    seat.seat_constraint = nullptr;
}
} // namespace

bool character_sit_in_seat(mm_physics_scene& scene, c_scene_object_character& character,
                           c_scene_vehicle_component_seat& seat)
{
    // The character's own seat does not count as taken: it passes and is left first below. The
    // refusal comes before any grip, ladder or seat is given up.
    const bool taken_by_other = (seat.seated_character != nullptr && seat.seated_character != &character) ||
                                seat.seated_creature != nullptr;
    if (taken_by_other)
    {
        character_seat_clear_saved(character);
        return false;
    }
    character.impact_grace_ticks = 20;
    const bool hanging = seat.is_hanging();
    if (!hanging)
    {
        character_release_grip_1(character);
        character_release_grip_2(character);
    }
    if (character.ladder != nullptr)
        character_detach_from_ladder(scene, character, {0.0f, 0.0f, 0.0f});
    if (character.seat != nullptr)
        character_leave_seat(scene, character);
    // Written after character_leave_seat, which ends by clearing this same field.
    if (character.owner_record != nullptr)
        character.owner_record->attach_state.vehicle_seat = vehicle_attachment_of(seat);
    character_cancel_climb(scene, character);
    if (character.ai_kind == 0)
    {
        // Leaving a seat can put the character in a crouch, so a move straight from one seat to
        // another has to stand it up again here, without easing.
        if (character.capsule_crouched != nullptr)
        {
            character.crouch_requested = false;
            character.is_crouched = false;
            character.apply_physics_mode_flags(scene);
            character_seat_snap(character.eye_drop_blend);
            character.crouch_lean = 0.0f;
        }
        character.is_dead = false;
    }
    // Set after any old seat is left, since leaving clears the bed flag.
    if (seat.definition != nullptr && seat.definition->name.equals_c_string("seat_bed"))
        character.is_in_bed = true;

    character.seat = &seat;
    character.attachment_state = character_attachment_seated;
    seat.seated_object_id = int32_t(character.owner_record != nullptr ? character.owner_record->id
                                                                      : character.numeric_id);
    seat.seated_character = &character;
    seat.seated_peer_id = character.peer_id;
    // Radars read the seated state from the physics record.
    character.physics_user.reserved = 1;

    // Counterpart of the call with true in character_leave_seat. The angular factor lets the
    // capsules turn with the seat.
    character.set_physics_mass_mode(&scene, false);
    if (character.capsule != nullptr)
        scene.set_angular_factor(character.capsule, 1.0f);
    if (character.capsule_crouched != nullptr)
        scene.set_angular_factor(character.capsule_crouched, 1.0f);

    seat_occupant_anchor anchor;
    // If no anchor can be had, the links above still hold, but nothing is placed and no constraint
    // is made.
    if (seat_occupant_anchor_at(seat, {0.0f, character_seat_height, 0.0f}, mm_mat3{}, anchor))
    {
        // Placed before the constraint is made, so the anchor in the seat body's space and the
        // capsule's own origin already coincide and the constraint has nothing to correct.
        character_seat_place(scene, character, anchor);
        if (character.capsule != nullptr)
            seat.seat_constraint =
                scene.create_constraint_fixed(anchor.object, character.capsule, anchor.local, mm_mat4_f64{}, true);
        if (hanging && character.capsule_crouched != nullptr)
            scene.set_collision_flags(character.capsule_crouched, 0);
    }
    character.seat_look_yaw = 0.0f;
    character.seat_look_pitch = 0.0f;
    character.look_yaw = 0.0f;
    character.look_pitch = 0.0f;
    character.stop_physics_motion(scene);
    return true;
}

void character_leave_seat(mm_physics_scene& scene, c_scene_object_character& character)
{
    c_scene_vehicle_component_seat* seat = character.seat;
    // Either a missing seat or another state skips to the cleanup at the end, which runs for an
    // unseated character too.
    if (character.attachment_state == character_attachment_seated && seat != nullptr)
    {
        character.impact_grace_ticks = 20;
        // The occupant's held controls do not stay pressed; trims and look keep theirs.
        for (float& axis : seat->axis_inputs)
            axis = 0.0f;
        seat->trigger_pressed = 0;
        for (uint8_t& pressed : seat->hotkey_pressed)
            pressed = 0;
        // Read while the seat link stands; it serves twice, as one tick of lead on the position
        // and as the bodies' velocity at the end.
        const mm_vec3 v = seat_point_velocity(*seat);
        character_seat_release_constraint(scene, *seat);
        seat_occupant_anchor anchor;
        const bool has_physics =
            seat_occupant_anchor_at(*seat, {0.0f, character_seat_height, 0.0f}, mm_mat3{}, anchor);
        if (has_physics && character.ragdoll_bodies.empty())
        {
            // A client does not count on the constraint to have kept the body at the seat, so it
            // starts from the anchor.
            if (!network_is_server())
                character_seat_place(scene, character, anchor);
            mm_vec3_f64 at = math_mat4_f64_translation(character.transform);
            if (character.capsule_crouched != nullptr)
                at = math_mat4_f64_translation(character.capsule_crouched->get_transform());
            at.y += 0.45;
            character.crouch_requested = true;
            character.is_crouched = true;
            character.uncrouch_countdown = int32_t(character.uncrouch_delay);
            character.apply_physics_mode_flags(scene);
            character_seat_snap(character.eye_drop_blend);
            character.crouch_lean = 1.0f;
            // A seat moving at 6 per second on x adds 0.1 there. Under a hanging seat the height
            // grows by 0.45 + 0.4 = 0.85 in all, vertical motion aside.
            at.x += double(v.x) / 60.0;
            at.y += double(v.y) / 60.0 + (seat->is_hanging() ? 0.4 : 0.0);
            at.z += double(v.z) / 60.0;
            character.set_rotation(&scene, mm_mat3{});
            character.place_bodies(&scene, at.x, at.y, at.z);
        }
        // With seated_character left set, character_sit_in_seat would refuse the seat to others.
        seat->seated_character = nullptr;
        seat->seated_peer_id = c_scene_vehicle_component_seat::no_peer_id;
        seat->seated_object_id = c_scene_vehicle_component_seat::no_object_id;
        character.wears_seat_headgear = false;
        if (character.owner_record != nullptr)
            character.owner_record->appearance_working.hat_mesh_override = 0;
        character.seat = nullptr;
        character.attachment_state = character_attachment_none;
        character.physics_user.reserved = 0;
        if (character.ai_kind == 0)
            character.is_dead = false;
        // Mass mode is restored before the velocities are set. The capsules and the sphere all get
        // the seat's velocity, so the character keeps moving with the vehicle it leaves.
        character.set_physics_mass_mode(&scene, true);
        for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(character.capsule),
                                              static_cast<mm_physics_scene_object*>(character.capsule_crouched),
                                              static_cast<mm_physics_scene_object*>(character.sphere)})
            if (body != nullptr)
                scene.set_linear_velocity(body, v);
    }
    character_seat_clear_saved(character);
    character.is_in_bed = false;
    character_apply_remote_physics_rule(scene, character);
}

void character_follow_seat_on_client(mm_physics_scene& scene, c_scene_object_character& character)
{
    if (network_is_server() || character.seat == nullptr || !character.ragdoll_bodies.empty())
        return;
    seat_occupant_anchor anchor;
    // Uses the same height and rotation as character_sit_in_seat, so the spot matches the one the
    // constraint holds.
    if (seat_occupant_anchor_at(*character.seat, {0.0f, character_seat_height, 0.0f}, mm_mat3{}, anchor))
        character_seat_place(scene, character, anchor);
}
