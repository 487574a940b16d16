/*
 * Picks which of a creature's animation states plays and moves its clip forward, once per tick.
 * init binds the states to a rig's clips by name and has to come before the clip indices are used.
 * update raises the fade, chooses a state from the inputs, hands over to a follow-up near the end
 * of a clip and then advances both the current and the fading state. Phases are 16-bit, so loops
 * wrap by plain overflow.
 */
#include "game/world/creatures/creature_anim_state.h"

#include "game/world/characters/animation/c_anim_rig.h"

#include <algorithm>

namespace
{

// The order must match creature_anim_state_index, since init pairs names and states by index.
const char* const creature_anim_state_names[creature_anim_state_set::count] = {
    "idle", "walk", "run", "jump_idle", "sit", "laydown", "laydown_sit", "sit_idle", "swim_idle", "swim",
    "picked_up", "idle_happy",
};

char creature_anim_fold(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool creature_anim_names_match(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (creature_anim_fold(*a) != creature_anim_fold(*b))
            return false;
    // True only if both strings ended together: "sit" against "sit_idle" compares the terminator
    // with '_' and fails.
    return *a == *b;
}

// The first match wins if a rig has two clips of the same name.
int32_t creature_anim_find_clip(const c_anim_rig& rig, const mm_string& name)
{
    for (uint32_t i = 0; i < rig.clips.count; ++i)
        if (creature_anim_names_match(rig.clips.data[i].name.c_str(), name.c_str()))
            return int32_t(i);
    return 0;
}

// Walk and run follow the speed so the feet keep pace with the ground; a negative speed gives a
// negative rate.
float creature_anim_playback_rate(int32_t state, const creature_anim_inputs& inputs)
{
    if (state == creature_anim_walk)
        return inputs.speed * inputs.walk_rate_factor;
    if (state == creature_anim_run)
        return inputs.speed * inputs.run_rate_factor;
    return 1.0f;
}

// The phase step of a tick, taken as 16 bits: a negative rate steps a loop backwards.
uint16_t creature_anim_step(const creature_anim_state& state, float playback_rate)
{
    // At rate 15 and playback 1 the step is 1500, so a loop takes about 44 ticks. A step of -750
    // becomes 64786, and adding that wraps round to 750 less.
    return uint16_t(int32_t(state.rate * 100.0f * playback_rate));
}

// Advances the phase; a state that hands over to another holds its last frame instead of looping.
void creature_anim_advance(creature_anim_state& state, uint16_t step)
{
    // A loop at 65000 with step 1500 reaches 66500 and wraps to 964. A state with a follow-up
    // stops at 65535.
    const uint32_t sum = uint32_t(state.time) + step;
    if (state.follow_up != nullptr && sum > 0xffffu)
        state.time = 0xffff;
    else
        state.time = uint16_t(sum);
}

// The order of the tests is the priority: a creature picked up out of the water shows picked_up
// and not swim.
int32_t creature_anim_choose(const creature_anim_inputs& in)
{
    if (in.picked_up)
        return creature_anim_picked_up;
    if (in.happy)
        return creature_anim_idle_happy;
    if (in.lying)
        return creature_anim_laydown;
    if (in.sitting)
        return creature_anim_sit;
    if (in.submersion > 0.25f)
        return in.speed >= 0.01f ? creature_anim_swim : creature_anim_swim_idle;
    if (!in.on_ground)
        return creature_anim_jump_idle;
    // Speeds within 0.01 of zero count as standing, which keeps tiny movements from starting the
    // walk. Backward movement is a walk at whatever speed.
    if (in.speed < -0.01f)
        return creature_anim_walk;
    if (in.speed < 0.01f)
        return creature_anim_idle;
    if (in.speed < 0.5f)
        return creature_anim_walk;
    return creature_anim_run;
}

} // namespace

void creature_anim_state_set::init(const c_anim_rig& rig)
{
    for (int32_t i = 0; i < count; ++i)
    {
        creature_anim_state& state = states[i];
        state.clip = -1;
        state.rate = 15.0f;
        state.name.assign_c_string(creature_anim_state_names[i]);
        state.time = 0;
        state.end = 65535;
        state.follow_up = nullptr;
    }
    states[creature_anim_sit].follow_up = &states[creature_anim_sit_idle];
    for (creature_anim_state& state : states)
        state.clip = creature_anim_find_clip(rig, state.name);
}

// Names are kept, but init has to run again to bind clips and the follow-up.
void creature_anim_state_set::clear()
{
    for (creature_anim_state& state : states)
    {
        state.clip = -1;
        state.follow_up = nullptr;
        state.time = 0;
    }
    current = 0;
    previous = 0;
    blend = 0.0f;
}

void creature_anim_state_set::switch_to(int32_t k)
{
    // At blend 0.3 the outgoing state keeps its 0.3 as previous and the new one starts at 0.7. A
    // finished fade starts again from 0. Callers make sure k is not already current, which would
    // restart it and fade it with itself.
    blend = blend < 1.0f ? 1.0f - blend : 0.0f;
    previous = current;
    current = k;
    states[k].time = 0;
}

void creature_anim_state_set::update(const creature_anim_inputs& inputs)
{
    // One thirtieth per tick, so a full fade takes 30 ticks.
    blend = std::min(blend + 0.033333335f, 1.0f);

    // "sit" runs into "sit_idle": the sitting input must not restart it.
    const bool sitting_already = inputs.sitting && !inputs.picked_up && !inputs.happy && !inputs.lying &&
                                 (current == creature_anim_sit || current == creature_anim_sit_idle);
    if (!sitting_already)
    {
        const int32_t choice = creature_anim_choose(inputs);
        if (choice != current)
            switch_to(choice);
    }

    creature_anim_state& now = states[current];
    const uint16_t step = creature_anim_step(now, creature_anim_playback_rate(current, inputs));
    if (now.follow_up != nullptr)
    {
        const int32_t follow = int32_t(now.follow_up - states);
        const bool follow_is_ours = follow >= 0 && follow < count;
        // Hands over in the tick whose step would pass the end: at 64500 only 1035 is left, less
        // than 1500. Read as signed, a backward step does not trigger it.
        if (int32_t(now.end) - int32_t(now.time) < int32_t(int16_t(step)) && follow_is_ours && follow != current)
            switch_to(follow);
    }
    creature_anim_advance(states[current], step);

    // The outgoing state keeps moving during the fade instead of freezing; "sit" holds its last
    // frame while "sit_idle" fades in.
    if (previous != current)
    {
        creature_anim_state& before = states[previous];
        creature_anim_advance(before, creature_anim_step(before, creature_anim_playback_rate(previous, inputs)));
    }
}
