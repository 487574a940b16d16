/*
 * Keeps a character's transform, its physics bodies and what is drawn of it in step. Position
 * changes go through one placing routine that moves the capsules, sphere, ghosts and a remote
 * character's ragdoll together, while rotation turns the capsules alone. The drawn transform is
 * worked out on request from whichever state holds the character: carried, seated, on a ladder,
 * diving or on foot. The rest covers look angles, sounds, seat controls and the release of render
 * and physics resources, which must drop constraints before bodies.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/world/effects/c_water_splash.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// The rotation part with axis i in column i (the engine's layout of a transform's rows).
mm_mat3 character_yaw_rotation(float yaw)
{
    // A quarter turn (c = 0, s = 1) takes x to -z and z to x.
    const float c = std::cos(yaw), s = std::sin(yaw);
    mm_mat3 r;
    r.m[0] = c;
    r.m[2] = -s;
    r.m[6] = s;
    r.m[8] = c;
    return r;
}

mm_mat3 character_pitch_rotation(float pitch)
{
    // A quarter turn takes y to z and z to -y.
    const float c = std::cos(pitch), s = std::sin(pitch);
    mm_mat3 r;
    r.m[4] = c;
    r.m[5] = s;
    r.m[7] = -s;
    r.m[8] = c;
    return r;
}

// A half turn about y: x and z change sign, y stays.
mm_mat4_f64 character_half_turn()
{
    mm_mat4_f64 m;
    m.m[0] = -1.0;
    m.m[10] = -1.0;
    return m;
}

mm_mat4_f64 character_translation(double x, double y, double z)
{
    mm_mat4_f64 m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

mm_mat4_f64 character_rotation_f64(const mm_mat3& r)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation(m, r);
    return m;
}

// The transform moved `distance` along the negative of its second axis.
mm_mat4_f64 character_lowered(const mm_mat4_f64& m, double distance)
{
    // The shift follows the transform's own up axis, so a tilted character is lowered along its
    // tilt; upright, a distance of 0.45 just takes 0.45 off y.
    mm_mat4_f64 out = m;
    out.m[12] -= m.m[4] * distance;
    out.m[13] -= m.m[5] * distance;
    out.m[14] -= m.m[6] * distance;
    return out;
}
} // namespace

c_scene_object_character::c_scene_object_character(dynamic_object_data* owner, double x, double y, double z,
                                                   int32_t kind)
    : owner_record(owner), ai_kind(kind)
{
    construct_with_params({x, y, z}, 0, mm_string());
    animator.movement_state = character_animation_ground;
    // For a non-negative random number the wait falls between 400 and 799, so characters made
    // together do not all start with the same one.
    ai_controller.emote_wait = uint16_t(mm_rand() % 400 + 400);
    math_mat4_f64_translation(transform) = {x, y, z};
    radio_link.flags |= radio_endpoint::flag_second_kind;
    radio_link.range = 500.0f;
    radio_link.channel = -1;
    // The link keeps pointers into this very object, so the character must stay at one address for
    // as long as the link is used.
    radio_link.audio_source = &audio_in;
    radio_link.audio_target = &audio_out;
    radio_link.composite_source = &composite_in;
    radio_link.composite_target = &composite_out;
    radio_link.strength_target = &value_out.value;
    left_arm.mirrored = 1;
}

c_scene_object_character::~c_scene_object_character()
{
    // No seat keeps a pointer to a character that is gone.
    if (seat != nullptr && seat->seated_character == this)
    {
        // Cleared only while the seat still names this character, so a seat that has since taken
        // someone else keeps its occupant. Both ids go with the pointer, or the seat would still
        // look taken.
        seat->seated_character = nullptr;
        seat->seated_peer_id = c_scene_vehicle_component_seat::no_peer_id;
        seat->seated_object_id = c_scene_vehicle_component_seat::no_object_id;
    }
    // Nor does a follow chain: the neighbours close up.
    character_leave_follow_chain(*this);
}

void c_scene_object_character::move_by_transform(mm_physics_scene* physics, const mm_mat4_f64& by)
{
    // The transform acts in the world, on the left, and only the resulting place is used: a
    // quarter turn about y moves a character at (1, 0, 0) to (0, 0, -1) without turning it.
    const mm_vec3_f64 at = math_mat4_f64_translation(math_mat4_f64_mul(by, transform));
    set_position(physics, at.x, at.y, at.z);
}

void c_scene_object_character::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    // Placing and then stopping makes this a teleport; set_transform_keep_motion calls
    // place_bodies directly to keep the velocities.
    place_bodies(physics, x, y, z);
    if (physics != nullptr)
        stop_physics_motion(*physics);
}

void c_scene_object_character::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    math_mat4_f64_set_rotation(transform, rotation);
    if (physics == nullptr)
        return;
    if (capsule != nullptr)
        physics->set_transform(capsule, transform);
    // The crouched capsule sits 0.45 down the character's own axis, so a new rotation moves it as
    // well as turning it.
    if (capsule_crouched != nullptr)
        physics->set_transform(capsule_crouched, character_lowered(transform, 0.45));
}

void c_scene_object_character::reset_network_samples()
{
    const mm_vec3_f64& at = math_mat4_f64_translation(transform);
    // Both samples get the present place, so neither keeps a position from before a jump.
    for (character_network_sample* sample : {&network_sample, &network_sample_previous})
        *sample = {{at.x, at.y, at.z}, {0, 0}};
}

void c_scene_object_character::reset_recovery_blend()
{
    recovery_blend.current = recovery_blend.start = recovery_blend.target = recovery_blend.change = 0.0f;
    recovery_blend.step = 0.0f;
}

void c_scene_object_character::place_bodies(mm_physics_scene* physics, double x, double y, double z)
{
    // The transform is updated even without a physics scene; the bodies are then left where they
    // are.
    math_mat4_f64_translation(transform) = {x, y, z};
    if (physics == nullptr)
        return;
    if (capsule != nullptr)
        physics->set_transform(capsule, transform);
    if (capsule_crouched != nullptr)
        physics->set_transform(capsule_crouched, character_lowered(transform, 0.45));
    if (sphere != nullptr)
        physics->set_transform(sphere, character_lowered(transform, 0.64));
    if (body_ghost != nullptr)
        physics->set_transform_ghost(body_ghost, transform);
    // The sphere has to be placed before this, as the ghost starts from its transform. At 3 units
    // a second along x the ghost lies 0.1 ahead.
    if (feet_ghost != nullptr && sphere != nullptr)
    {
        // Where the sphere will be two ticks later.
        const mm_vec3_f64& at = math_mat4_f64_translation(sphere->get_transform());
        const mm_vec3& v = sphere->linear_velocity;
        physics->set_transform_ghost(feet_ghost, character_translation(at.x + 2.0 * v.x / 60.0, at.y + 2.0 * v.y / 60.0,
                                                                       at.z + 2.0 * v.z / 60.0));
    }
    // A local character's ragdoll is not dragged along; for the others it follows the given
    // position.
    if (ragdoll_bodies.size() == 0 || is_local)
        return;
    // A hold index set for a larger rig reads as the first body.
    const uint32_t hold = ragdoll_hold_index < ragdoll_bodies.size() ? ragdoll_hold_index : 0;
    const mm_physics_scene_object_capsule* held = ragdoll_bodies.get(hold).body;
    if (held == nullptr)
        return;
    const mm_vec3_f64& from = math_mat4_f64_translation(held->get_transform());
    // The offset runs from the held body to the target. The next step takes 0.8 off its height: a
    // target 0.5 below the body gives no vertical move, one 2.0 below gives -1.2.
    mm_vec3_f64 offset = {x - from.x, y - from.y, z - from.z};
    // The ragdoll hangs below the hold point: only a larger drop or lift moves it.
    offset.y = offset.y < 0.0 ? std::min(0.0, offset.y + 0.8) : std::max(0.0, offset.y - 0.8);
    // This is a squared length, so shifts of up to 0.01 are ignored and the ragdoll's bodies are
    // not reset for tiny differences.
    if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= 0.0001)
        return;
    for (const character_ragdoll_entry& entry : ragdoll_bodies)
    {
        if (entry.body == nullptr)
            continue;
        // Every body gets the same shift and keeps its rotation, so the ragdoll's pose and the
        // distances at its joints do not change.
        mm_mat4_f64 moved = entry.body->get_transform();
        moved.m[12] += offset.x;
        moved.m[13] += offset.y;
        moved.m[14] += offset.z;
        physics->set_transform(entry.body, moved);
    }
}

void c_scene_object_character::set_transform_keep_motion(mm_physics_scene* physics, const mm_mat4_f64& m)
{
    // An unchanged transform returns early and leaves the bodies undisturbed.
    if (!math_mat4_f64_not_equal(m, transform))
        return;
    const mm_vec3_f64& at = math_mat4_f64_translation(m);
    place_bodies(physics, at.x, at.y, at.z);
    // Rotation comes second: the capsules were just placed with the old one and are set again here
    // with the new.
    set_rotation(physics, math_mat3_from_mat4_f64(m));
}

void c_scene_object_character::set_physics_mass_mode(mm_physics_scene* physics, bool full)
{
    // The mode is stored even without physics, but masses and flags reach the bodies only when a
    // scene is given.
    physics_kinematic = 0;
    physics_dynamic = full ? 1 : 0;
    if (physics == nullptr)
        return;
    if (full)
    {
        if (capsule != nullptr)
            physics->set_mass(capsule, 12.5f);
        if (capsule_crouched != nullptr)
            physics->set_mass(capsule_crouched, 12.5f);
        if (sphere != nullptr)
            physics->set_mass(sphere, 25.0f);
        for (mm_physics_scene_object* body : {static_cast<mm_physics_scene_object*>(capsule),
                                              static_cast<mm_physics_scene_object*>(capsule_crouched)})
        {
            if (body == nullptr)
                continue;
            // A zero angular factor keeps contacts from tipping the capsules over, and the zero
            // velocity ends a spin they already have.
            physics->set_angular_factor(body, 0.0f);
            physics->set_angular_velocity(body, {0.0f, 0.0f, 0.0f});
        }
    }
    else
    {
        // Not zero: a zero mass would make the bodies static.
        if (capsule != nullptr)
            physics->set_mass(capsule, 2.5f);
        if (capsule_crouched != nullptr)
            physics->set_mass(capsule_crouched, 1.0e-8f);
        if (sphere != nullptr)
            physics->set_mass(sphere, 1.0e-8f);
    }
    // The flags are applied last, once the masses of the chosen mode are set.
    apply_physics_mode_flags(*physics);
}

mm_mat4_f64 c_scene_object_character::get_world_transform(bool with_crouch, bool with_surface_lift) const
{
    // The cases are tried in order and the first that fits wins. A carried character is placed
    // from its carrier's drawn transform, crouch and lift included, so it follows whatever the
    // carrier is doing.
    if (attachment_state == character_attachment_being_carried && carrier != nullptr)
    {
        const mm_mat4_f64 chest = character_lowered(math_mat4_f64_from_mat4(carrier->attachment_matrices[0]), 0.4);
        mm_mat4_f64 out = math_mat4_f64_mul(carrier->get_world_transform(true, true), chest);
        // A local carrier on foot in first person has its view corrected, and the carried
        // character is shifted by the same amount to stay in place before the camera.
        if (carrier->is_local && carrier->first_person && carrier->seat == nullptr)
        {
            out.m[12] += carrier->view_correction.x;
            out.m[13] += carrier->view_correction.y;
            out.m[14] += carrier->view_correction.z;
        }
        return out;
    }
    if (seat != nullptr && capsule != nullptr)
    {
        // A seated character is drawn from its capsule, the body physics moves with the seat, and
        // not from the stored transform.
        mm_mat4_f64 out = math_mat4_f64_mul(capsule->get_transform(), character_half_turn());
        const mm_vec3 offset = seat->definition != nullptr ? seat->definition->seat_render : mm_vec3{0.0f, 0.0f, 0.0f};
        // The render offset is turned by the capsule's own rotation, without the half turn, so its
        // x and z keep the capsule's directions.
        const mm_vec3_f64 turned = math_mat4_f64_rotate_vec3(capsule->get_transform(), {offset.x, offset.y, offset.z});
        out.m[12] += turned.x;
        out.m[13] += turned.y;
        out.m[14] += turned.z;
        return out;
    }
    if (ladder != nullptr)
    {
        mm_mat4_f64 out = math_mat4_f64_mul(transform, character_half_turn());
        // The third axis is read after the half turn, so the shift runs against the transform's
        // own: with no rotation, z drops by 0.15.
        out.m[12] += out.m[8] * 0.15;
        out.m[13] += out.m[9] * 0.15;
        out.m[14] += out.m[10] * 0.15;
        return out;
    }
    float yaw = 0.0f, pitch = 0.0f;
    get_look_angles(yaw, pitch);
    mm_mat4_f64 out = transform;
    // An underwater diver tilts with the look pitch. It returns before the 0.06 drop, the surface
    // lift and the crouch, which apply to the upright case alone.
    if (has_rig && is_diving && animator.movement_state == character_animation_swimming && animator.is_underwater)
    {
        math_mat4_f64_set_rotation(out, math_mat3_mul(character_yaw_rotation(yaw), character_pitch_rotation(pitch)));
        return out;
    }
    // On foot just the yaw is used, so looking up or down does not tilt the body.
    mm_mat3 rotation = character_yaw_rotation(yaw);
    out.m[13] -= 0.06;
    if (with_surface_lift && is_local)
        out.m[13] += double(surface_view_lift.get());
    if (with_crouch && is_local && !is_dead && !is_diving && submersion <= 0.0f && crouch_lean > 0.0f)
    {
        // Lowering and squashing go together: a lean of 0.5 drops the model by 0.15 and scales its
        // height to 0.8, a full lean by 0.3 and to 0.6. The scale stands on the right so that it
        // acts along the model's own height.
        out.m[13] -= 0.3 * double(crouch_lean);
        mm_mat3 scale;
        scale.m[4] = 0.6f + 0.4f * (1.0f - crouch_lean);
        rotation = math_mat3_mul(rotation, scale);
    }
    math_mat4_f64_set_rotation(out, rotation);
    return out;
}

void c_scene_object_character::get_look_angles(float& yaw, float& pitch) const
{
    // The angles are those of the reversed facing vector, so facing downward gives a positive
    // pitch.
    mm_vec3 v = {-facing_vector.x, -facing_vector.y, -facing_vector.z};
    const float length_squared = v.x * v.x + v.y * v.y + v.z * v.z;
    // A vector close to zero is not normalised, which avoids dividing by a vanishing length.
    if (length_squared > 1e-5f)
    {
        const float length = std::sqrt(length_squared);
        v = {v.x / length, v.y / length, v.z / length};
    }
    mm_vec2 h = {v.x, v.z};
    const float h_length = std::sqrt(h.x * h.x + h.y * h.y);
    // Looking straight up or down leaves no horizontal part, and the fixed direction (1, 0) then
    // keeps the yaw defined.
    h = h_length > 0.0f ? mm_vec2{h.x / h_length, h.y / h_length} : mm_vec2{1.0f, 0.0f};
    yaw = math_vec2_signed_angle(h, {0.0f, -1.0f});
    // This equals the arcsine of v.y: 0.5 gives 1.5708 - 1.0472 = 0.5236, or 30 degrees. The clamp
    // matters because rounding can push v.y just past 1, where acos has no result.
    pitch = 1.5707964f - std::acos(std::clamp(v.y, -1.0f, 1.0f));
}

mm_mat3 c_scene_object_character::get_look_rotation(bool use_seat_angles) const
{
    // Pitch stands on the right and acts first, so the view tilts about its own side axis and then
    // turns, without rolling.
    return math_mat3_mul(character_yaw_rotation(use_seat_angles ? seat_look_yaw : look_yaw),
                         character_pitch_rotation(use_seat_angles ? seat_look_pitch : look_pitch));
}

mm_mat4_f64 c_scene_object_character::get_flashlight_transform() const
{
    // The two half turns cancel in the rotation, since both share the yaw's axis. What remains of
    // them is that the head point's x and z are taken with opposite sign. Pitch comes last, so it
    // tilts the light about the head and does not move it.
    mm_mat4_f64 out = math_mat4_f64_mul(transform, character_half_turn());
    out = math_mat4_f64_mul(out, character_rotation_f64(character_yaw_rotation(look_yaw)));
    out = math_mat4_f64_mul(out, character_translation(head_point.x, head_point.y, head_point.z));
    out = math_mat4_f64_mul(out, character_half_turn());
    return math_mat4_f64_mul(out, character_rotation_f64(character_pitch_rotation(look_pitch)));
}

void c_scene_object_character::advance_render_transforms()
{
    // The last frame's transform must be copied before it is overwritten below; the pair then
    // holds this frame and the one before.
    render_transforms[1] = render_transforms[0];
    mm_mat4_f64 current = head_transforms[0];
    // The head transform moves 0.15 along its third axis and 0.03 back along each of the other
    // two. The loop writes the translation and reads just the axes, so its steps do not affect one
    // another.
    for (int i = 0; i < 3; ++i)
        current.m[12 + i] += 0.15 * current.m[8 + i] - 0.03 * current.m[4 + i] - 0.03 * current.m[i];
    render_transforms[0] = current;
}

void c_scene_object_character::get_render_transforms(mm_mat4_f64& current, mm_mat4_f64& previous) const
{
    current = render_transforms[0];
    previous = render_transforms[1];
}

void c_scene_object_character::release_render_resources(c_resource_manager_deferred* resources,
                                                        mm_physics_scene* physics)
{
    for (c_anim_rig& rig : rigs)
    {
        rig.release_geometry();
        rig.parts.resize(0);
        rig.is_loaded = false;
    }
    if (resources != nullptr && !view_target.empty())
        resources->destroy_object(view_target);
    if (resources != nullptr && !lamp_shadow_target.empty())
        resources->destroy_object(lamp_shadow_target);
    if (physics != nullptr)
    {
        // The slider is destroyed before destroy_physics so that no constraint outlives the bodies
        // it joins.
        if (ladder_slider != nullptr)
        {
            physics->destroy_constraint_slider(ladder_slider);
            ladder_slider = nullptr;
        }
        destroy_physics(*physics);
    }
    if (splash != nullptr)
    {
        // The splash is marked as released and let go, not deleted here; clearing the pointer
        // keeps a second call from touching it again.
        splash->released = true;
        splash = nullptr;
    }
    position_follower = nullptr;
}

void c_scene_object_character::assign_sounds(c_audio_positional_manager* player, const c_audio_sound* sound_table,
                                             uint32_t table_size)
{
    // Characters without a peer get neither sounds nor players. The size test covers the parachute
    // loop's slot, so the footstep, jump and landing slots have to lie below that one.
    if (peer_id == -1 || sound_table == nullptr || table_size <= sound_slot_parachute + 1)
        return;
    for (uint32_t i = 0; i < 10; ++i)
        footstep_sounds[i].assign(sound_table[sound_slot_footsteps + i]);
    for (uint32_t i = 0; i < 3; ++i)
    {
        jump_sounds[i].assign(sound_table[sound_slot_jumps + i]);
        landing_sounds[i].assign(sound_table[sound_slot_landings + i]);
    }
    parachute_sound.start_sound.assign(sound_table[sound_slot_parachute]);
    parachute_sound.loop_sound.assign(sound_table[sound_slot_parachute + 1]);
    footstep_player = player;
    landing_player = player;
    parachute_player = player;
}

void c_scene_object_character::set_animator_frozen(bool frozen)
{
    animator_frozen = frozen;
    // Unfreezing just clears the flag. Freezing also puts the animator into a plain standing
    // state, and the former state is not kept for later.
    if (!frozen)
        return;
    animator.set_crouching(false);
    animator.set_underwater(false);
    animator.set_speed_level(0);
    animator.set_movement_state(character_animation_ground);
}

void c_scene_object_character::write_seat_controls(const character_seat_controls& controls,
                                                   c_scene_vehicle_component_seat* target)
{
    // A given target wins over the character's own seat, so a seat can be driven without sitting
    // in it.
    c_scene_vehicle_component_seat* written = target != nullptr ? target : seat;
    if (written == nullptr)
        return;
    // Axes are held to -1 to 1, so an input of 1.7 is stored as 1.
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::axis_count; ++i)
        written->axis_inputs[i] = math_clamp_or_low(controls.axes[i], -1.0f, 1.0f);
    written->raw_axis_input = controls.raw_axes ? 1 : 0;
    // Without set_trims the seat keeps the trims it has, while the axes are overwritten on every
    // call.
    if (controls.set_trims)
        for (uint32_t i = 0; i < c_scene_vehicle_component_seat::trimmed_axis_count; ++i)
            written->trims[i] = math_clamp_or_low(controls.trims[i], -1.0f, 1.0f);
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::look_count; ++i)
        written->look[i] = controls.look[i];
    // The trigger and hotkeys are written whether pressed or not, so a key let go is cleared by
    // the next call.
    written->trigger_pressed = controls.trigger ? 1 : 0;
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::hotkey_count; ++i)
        written->hotkey_pressed[i] = controls.hotkeys[i] ? 1 : 0;
}

void c_scene_object_character::add_debug_line(const mm_vec3_f64& from, const mm_vec3_f64& to, uint32_t colour)
{
    debug_lines.push_back({from, to, colour});
}
