#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_anim_rig;

// One named animation state of a creature: which clip it plays and where in it.
struct creature_anim_state
{
    // Index in the rig's clip list; -1 until bound.
    int32_t clip = -1;
    float rate = 15.0f;
    mm_string name;
    // Phase: 0 the clip's start, 65535 its end.
    uint16_t time = 0;
    // Played when this state reaches its end; null for looping states.
    creature_anim_state* follow_up = nullptr;
    uint16_t end = 65535;
};

// The inputs the creature gives its animation each tick.
struct creature_anim_inputs
{
    float speed = 0.0f;
    float submersion = 0.0f;
    float walk_rate_factor = 0.0f;
    float run_rate_factor = 0.0f;
    bool picked_up = false;
    bool happy = false;
    bool lying = false;
    bool sitting = false;
    bool on_ground = true;
};

enum creature_anim_state_index : int32_t
{
    creature_anim_idle = 0,
    creature_anim_walk = 1,
    creature_anim_run = 2,
    creature_anim_jump_idle = 3,
    creature_anim_sit = 4,
    creature_anim_laydown = 5,
    creature_anim_laydown_sit = 6,
    creature_anim_sit_idle = 7,
    creature_anim_swim_idle = 8,
    creature_anim_swim = 9,
    creature_anim_picked_up = 10,
    creature_anim_idle_happy = 11,
};

// The twelve states of a creature and the cross-fade from the previous one to the current.
struct creature_anim_state_set
{
    static constexpr int32_t count = 12;

    creature_anim_state states[count];
    int32_t current = 0;
    int32_t previous = 0;
    // Weight of `current`, 0 to 1.
    float blend = 0.0f;

    creature_anim_state_set() = default;
    // Follow-ups point inside the set.
    creature_anim_state_set(const creature_anim_state_set&) = delete;
    creature_anim_state_set& operator=(const creature_anim_state_set&) = delete;

    // Names the states, chains "sit" to "sit_idle" and binds the clips of the rig by name
    // (A-Z folded); a state the rig has no clip for plays clip 0.
    void init(const c_anim_rig& rig);
    // Back to unbound states; follow-ups dropped.
    void clear();
    // One tick: fade, choose, advance.
    void update(const creature_anim_inputs& inputs);
    // Starts state k, mirroring the fade so the visible weight does not jump.
    void switch_to(int32_t k);
};
