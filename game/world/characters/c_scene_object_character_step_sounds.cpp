/*
 * Turns the state of a character's tick into sounds, noise records and animator inputs, and
 * completes a postponed drop of whatever is carried. The sound part works on tick counters kept
 * between calls, so it must run once per tick to keep its timing. The animator part reads the
 * movement commands, which the update clears at the end of the tick, and therefore has to run
 * before that.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/environment/sources/world_noise_list.h"

#include <cmath>

namespace
{
void character_append_noise(world_noise_list& noises, const mm_vec3_f64& at, float radius, float strength)
{
    world_noise_record& noise = noises.append();
    noise.position = at;
    noise.radius = radius;
    noise.strength = strength;
}
} // namespace

void c_scene_object_character::update_step_sounds(world_noise_list& noises)
{
    const mm_vec3_f64 at = math_mat4_f64_translation(transform);
    const double position[3] = {at.x, at.y, at.z};
    // A step needs a command longer than 0.01, not just speed, so a character that slides or is
    // carried along makes no footsteps.
    const bool walking = is_on_ground &&
                         std::sqrt(ground_command.x * ground_command.x + ground_command.z * ground_command.z) > 0.01f &&
                         submersion < 0.25f && seat == nullptr && ladder == nullptr;
    // Slow walking wins over sprinting. At 60 ticks a second the gaps are about 0.83, 0.25 and 0.5
    // seconds.
    const uint32_t period = is_slow_walking ? 50u : (is_sprinting ? 15u : 30u);
    // The counter advances only while walking and keeps its value through a pause, so the next
    // step comes after the rest of the period.
    if (walking && ++footstep_ticks >= period)
    {
        footstep_ticks = 0;
        uint32_t i = uint32_t(mm_rand() % 10);
        // Draws again until the index differs from the last, so the same step sound is not played
        // twice running.
        while (i == last_footstep)
            i = uint32_t(mm_rand() % 10);
        if (footstep_player != nullptr)
            footstep_player->play_sound(footstep_sounds[i], position, 10.0f, 30.0f, 0.8f, 0.8f, 1.0f, false, true);
        last_footstep = i;
        // Added even when there is no player to sound the step.
        character_append_noise(noises, at, 5.0f, 25.0f);
    }

    ++ticks_since_jump_sound;
    ++ticks_since_landing_sound;
    if (!is_on_ground && !(submersion > 0.5f))
        ++airborne_dry_ticks;
    bool landed = false;
    // Small hops and contact flicker are filtered out here. The first tick off the ground resets
    // the dry count further down, so a fall must last at least 22 ticks to bring it to 21 and
    // pass.
    if (is_on_ground && !was_on_ground && ticks_since_landing_sound > 5 && ticks_since_jump_sound > 5 &&
        airborne_dry_ticks > 20)
    {
        uint32_t j = uint32_t(mm_rand() % 3);
        while (j == last_landing)
            j = uint32_t(mm_rand() % 3);
        if (seat == nullptr && ladder == nullptr)
        {
            // The low 15 random bits spread the pitch evenly from 0.9 (0) to 1.1 (32767).
            const float pitch = 0.9f + 0.2f * float(mm_rand() & 0x7FFF) / 32767.0f;
            if (landing_player != nullptr)
                landing_player->play_sound(landing_sounds[j], position, 10.0f, 30.0f, 0.4f, pitch, 1.0f, false, true);
            landed = true;
        }
        // Also advanced in a seat or on a ladder, where no sound is played, so that contact uses
        // up the landing.
        last_landing = j;
        ticks_since_landing_sound = 0;
    }
    // Tests the previous tick's contact, so it must come before was_on_ground is overwritten. On
    // the landing tick itself the count is still intact.
    if (was_on_ground || submersion > 0.5f)
        airborne_dry_ticks = 0;
    was_on_ground = is_on_ground;
    if (landed)
        character_append_noise(noises, at, 10.0f, 100.0f);
}

// An override entry hides the playing one. Clips are compared rather than entries, so any entry
// that shares the jump's clip counts as the jump.
bool c_scene_object_character::is_jump_clip_playing() const
{
    if (!animator.is_enabled)
        return false;
    const c_character_animator::state_entry* entry =
        animator.override_entry != nullptr ? animator.override_entry : animator.playing;
    const c_character_animator::state_entry* jump = animator.slots[c_character_animator::slot_jump];
    return entry != nullptr && jump != nullptr && entry->clip == jump->clip;
}

void c_scene_object_character::update_animator_state(bool jump_playing)
{
    animator.set_crouching(is_crouched);
    animator.set_underwater(submersion == 1.0f);

    int32_t level = 0;
    if (submersion == 0.0f)
    {
        if (ground_command.x * ground_command.x + ground_command.z * ground_command.z > 0.0001f)
        {
            // This is a squared length: level 1 lies below about 0.77, level 3 above about 1.32,
            // and a vector of length 1 gives level 2.
            const float s = move_vector.x * move_vector.x + move_vector.y * move_vector.y + move_vector.z * move_vector.z;
            level = s < 0.6f ? 1 : (s > 1.75f ? 3 : 2);
        }
    }
    else
    {
        const mm_vec3 v = capsule->linear_velocity;
        const float command = ground_command.x * ground_command.x + ground_command.y * ground_command.y +
                              ground_command.z * ground_command.z;
        // In water there are just two levels: a horizontal speed above about 1.73, or any real
        // command, gives 2.
        level = v.x * v.x + v.z * v.z > 3.0f || command > 0.01f ? 2 : 0;
    }
    animator.set_speed_level(level);

    // The first match below wins, so being carried or seated outranks ladder, water and air. A
    // plain drop of up to 30 ticks matches none of the branches and keeps the ground state, which
    // stops small steps from flashing the falling pose.
    e_character_animation_state state = character_animation_ground;
    if (attachment_state == character_attachment_being_carried)
        state = character_animation_carried;
    else if (attachment_state == character_attachment_seated)
    {
        // A missing seat or definition gives pose 0, the ordinary seated state.
        const int32_t pose = seat != nullptr && seat->definition != nullptr ? seat->definition->seat_pose : 0;
        switch (pose)
        {
        case 1: state = character_animation_seated_driver; break;
        case 2: state = character_animation_seated_standing; break;
        case 3: state = character_animation_seated_lying; break;
        case 4: state = character_animation_seated_hanging; break;
        case 5: state = character_animation_seated_driver_wheel; break;
        case 6: state = character_animation_seated_standing_handle; break;
        default: state = character_animation_seated; break;
        }
    }
    else if (ladder != nullptr)
        state = character_animation_ladder;
    else if (submersion > 0.0f)
        state = character_animation_swimming;
    else if (jump_playing)
        state = character_animation_falling_jump;
    else if (is_on_ground)
        state = character_animation_ground;
    else if (animator.movement_state == character_animation_falling_jump || force_jump_state)
        state = character_animation_falling_jump;
    else if (airborne_ticks > 30)
        state = character_animation_falling;
    animator.set_movement_state(state);
    animator.set_on_ground(is_on_ground);
    animator.set_carrying(attachment_state == character_attachment_carrying_character ||
                          attachment_state == character_attachment_carrying_creature);
}

void c_scene_object_character::finish_delayed_drop(mm_physics_scene& physics)
{
    // With a countdown of 2, two calls only count and the third lets go.
    if (drop_countdown > 0)
    {
        --drop_countdown;
        return;
    }
    if (carry_joint != nullptr)
    {
        // The joint goes first, so the two are no longer tied when the carried character's mass
        // mode changes.
        physics.destroy_constraint_fixed(carry_joint);
        carry_joint = nullptr;
    }
    attachment_state = character_attachment_none;
    if (carried != nullptr)
    {
        c_scene_object_character* c = carried->as_character();
        carried = nullptr;
        // Something carried that is not a character has no state of its own to reset here.
        if (c != nullptr)
        {
            c->attachment_state = character_attachment_none;
            c->carrier = nullptr;
            c->set_physics_mass_mode(&physics, true);
            character_ghosts_ignore_character(physics, *this, *c, false);
        }
    }
    drop_pending = false;
}
