#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/characters/animation/e_character_animation_state.h"

#include <cstdint>

class c_anim_rig;

// Which clip of a survivor's body rig plays, at which frame, and how far the cross-fade to
// the next one has got. The owner feeds it a movement state, a speed level and flags; an
// override entry (an emote, a jump, a landing, a climb) can play once over everything.
class c_character_animator
{
public:
    struct state_entry
    {
        int32_t clip = -1;
        float speed = 0.0f; // frames per update / 100
        mm_string name;
        uint16_t frame = 0;
        state_entry* next = nullptr; // takes over when this one ends as an override
        uint16_t end_frame = 65535;
    };

    // The entry slots, one per row of the state table.
    enum e_slot : uint32_t
    {
        slot_emote_crash,
        slot_emote_wave,
        slot_emote_wave_big,
        slot_emote_point,
        slot_emote_yes,
        slot_emote_no,
        slot_emote_facepalm,
        slot_emote_salute,
        slot_emote_point_aggressive,
        slot_take_on_me_emote,
        slot_take_on_me_dance,
        slot_ground_idle,
        slot_ground_walk,
        slot_ground_jog,
        slot_ground_run,
        slot_crouch_idle,
        slot_crouch_move,
        slot_ladder_move,
        slot_seated_idle,
        slot_seated_idle_driver,
        slot_seated_standing,
        slot_seated_lying,
        slot_seated_hanging,
        slot_sitting_driver_wheel,
        slot_seated_standing_handle,
        slot_falling,
        slot_falling_jump,
        slot_jump,
        slot_jump_landing_idle,
        slot_jump_landing_jog,
        slot_climb_onto_surface,
        slot_salute_idle,
        slot_swimming_idle,
        slot_swimming_surface,
        slot_swimming_underwater,
        slot_carried,
        slot_carrying_mask,
        slot_idle_emote_crossed_arms,
        slot_idle_emote_crossed_arms_anx1,
        slot_idle_emote_crossed_arms_anx2,
        slot_idle_emote_anx_scratch_head,
        slot_idle_emote_anx_arm,
        slot_count
    };

    mm_queue_owned<state_entry> entries;
    state_entry* slots[slot_count] = {};
    c_math_blend_value<float> blend{0.0f, 15.0f, blend_mode_none, blend_curve_polynomial};
    float ladder_position = 0.0f;
    bool look_lock = false;
    bool is_on_ground = false;
    float play_direction = 0.0f;
    state_entry* playing = nullptr;
    state_entry* target = nullptr;
    state_entry* override_entry = nullptr;
    state_entry* carry_mask = nullptr;
    int32_t speed_level = 0;
    e_character_animation_state movement_state = character_animation_ground;
    uint32_t idle_variant = 1;
    bool is_crouching = false;
    bool is_underwater = false;
    bool is_enabled = false;

    c_character_animator() = default;
    c_character_animator(const c_character_animator&) = delete;
    c_character_animator& operator=(const c_character_animator&) = delete;

    // Rebuilds the table, resolving each entry's clip by name in the rig, and picks the
    // current state's entry.
    void create_state_table(float run_multiplier, const c_anim_rig& rig);
    void clear_entries();
    // One update of the fade and the frames; velocity is the body's, per second.
    void update(const mm_vec3& velocity);

    void set_speed_level(int32_t level);
    void set_crouching(bool value);
    void set_underwater(bool value);
    void set_on_ground(bool value);
    void set_movement_state(e_character_animation_state state);
    void set_carrying(bool value);
    void set_override_clip(state_entry* entry);
    void select_state_clip();
    void blend_to(state_entry* entry);

    // The entry an emote number of the play-emote messages selects.
    state_entry* get_emote_entry(int32_t emote) const;
    // An emote (any entry of the emote slots, the dance included) plays over the rest.
    bool is_emote_playing() const;
    // The idle gestures that may play now (none unless standing still on the ground).
    void get_idle_variations(mm_queue<state_entry*>& out) const;

    int32_t get_playing_clip() const;
    int32_t get_target_clip() const;
    uint16_t get_playing_frame() const;
    uint16_t get_target_frame() const;
    float get_blend_weight() const { return blend.get(); }

private:
    state_entry* state_entry_for_state() const;
    uint16_t ladder_frame() const;
};
