/*
 * Chooses which clip entry a character shows, advances its 16-bit frame and runs the fade between
 * the playing and the target entry. Setters store a state or flag and reselect through
 * select_state_clip, which hands the chosen entry to blend_to. Once per update the fade moves on,
 * and then either the override entry or the playing entry advances, not both. The pointers used
 * throughout refer to entries of the table, so create_state_table has to run before a state can
 * select anything, and rebuilding the table invalidates pointers held outside.
 */
#include "game/world/characters/animation/c_character_animator.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "game/world/characters/animation/c_anim_rig.h"

#include <cmath>

namespace
{

// The name serves both as the entry's name and as the clip name searched for in the rig. Two rows
// may share a clip, as the "take_on_me" pair does, and still keep separate frames and successors.
struct animator_table_row
{
    const char* name;
    float speed;
    c_character_animator::e_slot slot;
};

using animator_slot = c_character_animator::e_slot;

// The entries in creation order; "ground_run" is scaled by the run multiplier.
constexpr animator_table_row animator_table[] = {
    {"ground_idle", 3.0f, animator_slot::slot_ground_idle},
    {"ground_walk", 8.0f, animator_slot::slot_ground_walk},
    {"ground_jog", 18.0f, animator_slot::slot_ground_jog},
    {"ground_run", 18.0f, animator_slot::slot_ground_run},
    {"ladder_move", 18.0f, animator_slot::slot_ladder_move},
    {"falling", 1.0f, animator_slot::slot_falling},
    {"falling_jump", 3.0f, animator_slot::slot_falling_jump},
    {"jump", 30.0f, animator_slot::slot_jump},
    {"jump_landing_idle", 30.0f, animator_slot::slot_jump_landing_idle},
    {"jump_landing_jog", 30.0f, animator_slot::slot_jump_landing_jog},
    {"climb_onto_surface", 6.6f, animator_slot::slot_climb_onto_surface},
    {"crouch_idle", 3.0f, animator_slot::slot_crouch_idle},
    {"crouch_move", 18.0f, animator_slot::slot_crouch_move},
    {"swimming_idle", 8.0f, animator_slot::slot_swimming_idle},
    {"swimming_underwater", 10.0f, animator_slot::slot_swimming_underwater},
    {"swimming_surface", 10.0f, animator_slot::slot_swimming_surface},
    {"carried", 1.0f, animator_slot::slot_carried},
    {"seated_idle", 3.0f, animator_slot::slot_seated_idle},
    {"seated_idle_driver", 3.0f, animator_slot::slot_seated_idle_driver},
    {"seated_standing", 3.0f, animator_slot::slot_seated_standing},
    {"seated_lying", 3.0f, animator_slot::slot_seated_lying},
    {"seated_hanging", 3.0f, animator_slot::slot_seated_hanging},
    {"sitting_driver_wheel", 3.0f, animator_slot::slot_sitting_driver_wheel},
    {"seated_standing_handle", 3.0f, animator_slot::slot_seated_standing_handle},
    {"salute_idle", 5.5f, animator_slot::slot_salute_idle},
    {"carrying_mask", 1.0f, animator_slot::slot_carrying_mask},
    {"take_on_me", 15.0f, animator_slot::slot_take_on_me_dance},
    {"emote_wave_big", 4.0f, animator_slot::slot_emote_wave_big},
    {"emote_crash", 3.5f, animator_slot::slot_emote_crash},
    {"emote_wave", 6.0f, animator_slot::slot_emote_wave},
    {"emote_point", 6.0f, animator_slot::slot_emote_point},
    {"emote_yes", 8.0f, animator_slot::slot_emote_yes},
    {"emote_no", 5.5f, animator_slot::slot_emote_no},
    {"emote_facepalm", 4.5f, animator_slot::slot_emote_facepalm},
    {"emote_salute", 5.5f, animator_slot::slot_emote_salute},
    {"emote_point_aggressive", 6.0f, animator_slot::slot_emote_point_aggressive},
    {"take_on_me", 15.0f, animator_slot::slot_take_on_me_emote},
    {"idle_emote_crossed_arms", 2.0f, animator_slot::slot_idle_emote_crossed_arms},
    {"idle_emote_crossed_arms_anx1", 2.0f, animator_slot::slot_idle_emote_crossed_arms_anx1},
    {"idle_emote_crossed_arms_anx2", 2.0f, animator_slot::slot_idle_emote_crossed_arms_anx2},
    {"idle_emote_anx_scratch_head", 2.0f, animator_slot::slot_idle_emote_anx_scratch_head},
    {"idle_emote_anx_arm", 3.0f, animator_slot::slot_idle_emote_anx_arm},
};
// This compares the number of rows with the number of slots. It does not notice a slot used twice,
// which would leave another slot null.
static_assert(sizeof(animator_table) / sizeof(animator_table[0]) == c_character_animator::slot_count);

// Clip names match ignoring the case of ASCII letters only; other bytes compare exactly.
bool animator_names_match(const mm_string& a, const mm_string& b)
{
    if (a.length != b.length)
        return false;
    const char* x = a.c_str();
    const char* y = b.c_str();
    for (uint32_t i = 0; i < a.length; ++i)
    {
        char p = x[i], q = y[i];
        if (p >= 'A' && p <= 'Z')
            p = char(p - 'A' + 'a');
        if (q >= 'A' && q <= 'Z')
            q = char(q - 'A' + 'a');
        if (p != q)
            return false;
    }
    return true;
}

// A 16-bit frame moved by a number of frames, wrapping like the counter it is.
uint16_t animator_advance(uint16_t frame, int32_t by)
{
    // Unsigned arithmetic keeps the wrap well defined in both directions: 65000 moved by 1000
    // gives 464, and 100 moved by -300 gives 65336.
    return uint16_t(uint32_t(frame) + uint32_t(by));
}

} // namespace

void c_character_animator::clear_entries()
{
    entries.clear();
    for (state_entry*& slot : slots)
        slot = nullptr;
    // These pointers and the slots refer to objects in the entries queue, so they are reset
    // together with it. The fade value is left alone.
    playing = target = override_entry = carry_mask = nullptr;
}

void c_character_animator::create_state_table(float run_multiplier, const c_anim_rig& rig)
{
    clear_entries();
    for (const animator_table_row& row : animator_table)
    {
        auto* entry = new state_entry();
        entry->name.assign_c_string(row.name);
        entry->speed = row.slot == slot_ground_run ? run_multiplier * row.speed : row.speed;
        entries.push_back_owned(entry);
        // Rows are stored by slot number, so the order of the table and the order of the enum are
        // independent.
        slots[row.slot] = entry;
    }
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        state_entry& entry = *entries.get(i);
        // A name the rig lacks falls back to clip 0 instead of keeping the default -1. If several
        // clips match, the first one wins.
        entry.clip = 0;
        for (uint32_t c = 0; c < rig.clips.count; ++c)
        {
            if (animator_names_match(rig.clips.at(c)->name, entry.name))
            {
                entry.clip = int32_t(c);
                break;
            }
        }
    }
    slots[slot_emote_salute]->next = slots[slot_salute_idle];
    // At speed 5.5 the salute advances 550 per update, so it passes 34000 on update 62 (34100) and
    // the held salute takes over. The dance emote keeps the default end and hands over when its
    // frame wraps.
    slots[slot_emote_salute]->end_frame = 34000;
    slots[slot_take_on_me_emote]->next = slots[slot_take_on_me_dance];
    playing = target = override_entry = carry_mask = nullptr;
    // Enabling must come before the selection, because select_state_clip picks no entry while the
    // animator is disabled. The first entry becomes the target, and playing stays null until the
    // fade completes.
    is_enabled = true;
    select_state_clip();
}

void c_character_animator::blend_to(state_entry* entry)
{
    // The frame rewinds even when the entry is already the target; in that case the fade itself is
    // not restarted.
    if (entry != nullptr)
        entry->frame = 0;
    if (entry == target)
        return;
    target = entry;
    // The fade starts again from 0 whatever its progress was, while playing stays the entry it was
    // until the weight reaches 1.
    blend.current = 0.0f;
    blend.start = 0.0f;
    blend.target = 1.0f;
    blend.change = 1.0f;
    blend.step = 0.0f;
}

void c_character_animator::update(const mm_vec3& velocity)
{
    const state_entry* shown = override_entry != nullptr ? override_entry : playing;
    const state_entry* jump = slots[slot_jump];
    // The comparison is by clip index, so another entry that shares the jump's clip gets the short
    // fade of 1 instead of 15 too.
    const bool jump_shown = shown != nullptr && jump != nullptr && shown->clip == jump->clip;
    blend.duration = jump_shown ? 1.0f : 15.0f;
    blend.update();
    // After a completed fade both pointers name the same entry. A null target thereby ends
    // playback as well.
    if (blend.get() == 1.0f)
        playing = target;

    if (override_entry != nullptr)
    {
        const uint16_t old = override_entry->frame;
        override_entry->frame = animator_advance(old, math_trunc_to_s32(override_entry->speed * 100.0f));
        // With the default end_frame of 65535 a 16-bit frame can't exceed the end, so the wrap,
        // seen as a frame lower than before, is what ends the entry. A smaller end_frame stops it
        // earlier.
        if (override_entry->frame > override_entry->end_frame || override_entry->frame < old)
        {
            // The successor replaces playing and target at once, without a fade. Without a
            // successor the base entries remain as they are.
            if (override_entry->next != nullptr)
                playing = target = override_entry->next;
            override_entry = nullptr;
        }
        // The base entry's frame stands still for as long as an override is running.
        return;
    }
    if (playing == nullptr)
        return;
    float scale = 1.0f;
    if (movement_state == character_animation_swimming && is_underwater)
    {
        // The squared speed divided by 5 sets the swimming rate, held between 0.2 and 1. A speed
        // of 2 gives 0.8, a speed of 0.5 gives 0.05 and is raised to 0.2.
        scale = (velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z) / 5.0f;
        scale = scale < 0.2f ? 0.2f : (scale > 1.0f ? 1.0f : scale);
    }
    float direction = play_direction;
    // Small directions are pushed out to a tenth of the normal rate so that the clip keeps moving.
    // Exactly zero takes the negative side and plays slowly backwards.
    if (direction > -0.1f && direction < 0.1f)
        direction = direction > 0.0f ? 0.1f : -0.1f;
    // A target that differs from playing is not advanced here: it waits at the frame blend_to gave
    // it until the fade is done.
    playing->frame = animator_advance(playing->frame, math_trunc_to_s32(playing->speed * 100.0f * scale * direction));
}

void c_character_animator::set_speed_level(int32_t level)
{
    // Unchanged values return early in each of these setters, since reselecting would rewind the
    // current entry to frame 0 on every call.
    if (speed_level == level)
        return;
    speed_level = level;
    select_state_clip();
}

void c_character_animator::set_crouching(bool value)
{
    if (is_crouching == value)
        return;
    is_crouching = value;
    select_state_clip();
}

void c_character_animator::set_underwater(bool value)
{
    if (is_underwater == value)
        return;
    is_underwater = value;
    select_state_clip();
}

void c_character_animator::set_on_ground(bool value)
{
    if (is_on_ground == value)
        return;
    is_on_ground = value;
    // state_entry_for_state does not read this flag, so the change alone selects the same entry
    // again and rewinds it without a new fade.
    select_state_clip();
}

void c_character_animator::set_movement_state(e_character_animation_state state)
{
    if (movement_state == state)
        return;
    // The landing test needs the previous state, so it has to come before movement_state is
    // overwritten. A non-zero speed level lands in the jog variant.
    if (state == character_animation_ground && movement_state == character_animation_falling_jump)
        set_override_clip(slots[speed_level != 0 ? slot_jump_landing_jog : slot_jump_landing_idle]);
    movement_state = state;
    select_state_clip();
}

void c_character_animator::set_carrying(bool value)
{
    carry_mask = value ? slots[slot_carrying_mask] : nullptr;
}

void c_character_animator::set_override_clip(state_entry* entry)
{
    // A null entry cancels the override at once, and its successor is not started.
    if (entry == nullptr)
    {
        override_entry = nullptr;
        return;
    }
    // Jumps, landings and climbs are recognised by clip, and for them the current movement stays
    // underneath.
    bool keeps_base = false;
    for (e_slot slot : {slot_jump, slot_jump_landing_idle, slot_jump_landing_jog, slot_climb_onto_surface})
        keeps_base = keeps_base || (slots[slot] != nullptr && slots[slot]->clip == entry->clip);
    // Whole-body gestures play over a standing pose rather than over the last movement.
    if (!keeps_base)
        playing = target = slots[slot_ground_idle];
    override_entry = entry;
    // Starting the same override again replays it from the beginning.
    entry->frame = 0;
}

c_character_animator::state_entry* c_character_animator::state_entry_for_state() const
{
    switch (movement_state)
    {
    case character_animation_seated:
        return slots[slot_seated_idle];
    case character_animation_seated_driver:
        return slots[slot_seated_idle_driver];
    case character_animation_falling:
        return slots[slot_falling];
    case character_animation_falling_jump:
        return slots[slot_falling_jump];
    case character_animation_ground:
        if (is_crouching)
            return slots[speed_level == 0 ? slot_crouch_idle : slot_crouch_move];
        // Crouching was handled above and accepts any level; upright movement has entries for
        // levels 0 to 3 only.
        if (speed_level < 0 || speed_level > 3)
            return nullptr;
        // This depends on idle, walk, jog and run being consecutive in e_slot: level 2 gives
        // slot_ground_jog. A slot inserted between them would shift the result.
        return slots[slot_ground_idle + uint32_t(speed_level)];
    case character_animation_ladder:
        return slots[slot_ladder_move];
    case character_animation_swimming:
        if (is_underwater)
            return slots[slot_swimming_underwater];
        // Levels 0 and 1 both show the idle stroke on the surface, while under water the level is
        // not considered.
        return slots[speed_level < 2 ? slot_swimming_idle : slot_swimming_surface];
    case character_animation_carried:
        return slots[slot_carried];
    case character_animation_dancing:
        return slots[slot_take_on_me_dance];
    case character_animation_seated_standing:
        return slots[slot_seated_standing];
    case character_animation_seated_lying:
        return slots[slot_seated_lying];
    case character_animation_seated_hanging:
        return slots[slot_seated_hanging];
    case character_animation_seated_driver_wheel:
        return slots[slot_sitting_driver_wheel];
    case character_animation_seated_standing_handle:
        return slots[slot_seated_standing_handle];
    }
    // A state without a case selects no entry, and blend_to then fades towards null.
    return nullptr;
}

void c_character_animator::select_state_clip()
{
    blend_to(is_enabled ? state_entry_for_state() : nullptr);
}

bool c_character_animator::is_emote_playing() const
{
    if (override_entry == nullptr)
        return false;
    // The test relies on the emote slots standing together at the start of e_slot, ending with the
    // dance. The idle_emote slots and slot_salute_idle lie outside the range and don't count.
    for (uint32_t slot = slot_emote_crash; slot <= slot_take_on_me_dance; ++slot)
        if (slots[slot] == override_entry)
            return true;
    return false;
}

c_character_animator::state_entry* c_character_animator::get_emote_entry(int32_t emote) const
{
    switch (emote)
    {
    case 1:
        return slots[slot_emote_yes];
    case 2:
        return slots[slot_emote_no];
    case 3:
        return slots[slot_emote_salute];
    case 4:
        return slots[slot_emote_point];
    case 5:
        return slots[slot_emote_point_aggressive];
    case 6:
        return slots[slot_emote_facepalm];
    case 7:
        return slots[slot_emote_crash];
    case 8:
        // The emote entry is returned rather than the dance itself; the dance follows through its
        // next pointer.
        return slots[slot_take_on_me_emote];
    // Zero, negative and unlisted numbers all give the wave.
    default:
        return slots[slot_emote_wave];
    }
}

void c_character_animator::get_idle_variations(mm_queue<state_entry*>& out) const
{
    // Clearing first means the caller gets an empty list, not old content, when no gesture may
    // play. An idle_variant other than 0 or 1 also leaves it empty.
    out.clear();
    if (speed_level != 0 || movement_state != character_animation_ground)
        return;
    if (idle_variant == 0)
    {
        for (e_slot slot : {slot_emote_wave, slot_idle_emote_anx_scratch_head, slot_idle_emote_crossed_arms})
            out.push_back(slots[slot]);
    }
    else if (idle_variant == 1)
    {
        for (e_slot slot : {slot_idle_emote_anx_scratch_head, slot_idle_emote_anx_arm,
                            slot_idle_emote_crossed_arms_anx1, slot_idle_emote_crossed_arms_anx2})
            out.push_back(slots[slot]);
    }
}

int32_t c_character_animator::get_playing_clip() const
{
    // An override hides the base entry here and in the three getters that follow, so both sides of
    // the fade report the same clip while it runs.
    const state_entry* shown = override_entry != nullptr ? override_entry : playing;
    return shown != nullptr ? shown->clip : 0;
}

int32_t c_character_animator::get_target_clip() const
{
    // Without a target the playing clip is reported, so both sides agree; get_target_frame has no
    // such fallback and returns 0.
    const state_entry* shown = override_entry != nullptr ? override_entry : (target != nullptr ? target : playing);
    return shown != nullptr ? shown->clip : 0;
}

uint16_t c_character_animator::ladder_frame() const
{
    // One clip cycle covers 0.5 of ladder position. At 0.625 the remainder is 0.125, which gives
    // 0.25 of 65535, frame 16383. The remainder keeps its sign, so -0.125 becomes -16383 and wraps
    // to 49153, letting the clip run backwards below zero.
    const double cycle = std::fmod(double(ladder_position), 0.5);
    return uint16_t(uint32_t(math_trunc_to_s32(float(cycle) * 2.0f * 65535.0f)));
}

uint16_t c_character_animator::get_playing_frame() const
{
    // On a ladder the frame follows the position instead of time, for both sides of the fade and
    // even during an override.
    if (movement_state == character_animation_ladder)
        return ladder_frame();
    const state_entry* shown = override_entry != nullptr ? override_entry : playing;
    return shown != nullptr ? shown->frame : 0;
}

uint16_t c_character_animator::get_target_frame() const
{
    if (movement_state == character_animation_ladder)
        return ladder_frame();
    const state_entry* shown = override_entry != nullptr ? override_entry : target;
    return shown != nullptr ? shown->frame : 0;
}
