/*
 * Matches animation states to rig clips and fades between two of them. The current and previous
 * indices share one blend value, where 1 means the fade is over. Until the rig has clips,
 * advance_animation only waits; afterwards each call moves the blend and the current state's
 * phase.
 */
#include "game/world/creatures/c_scene_object_animal.h"

#include <algorithm>
#include <cmath>

void c_scene_object_animal::bind_animation_clips()
{
    for (animal_animation_state& state : animation_states)
    {
        // Clip 0 stands in when no name matches; case is ignored and the first match wins.
        state.clip_index = 0;
        const mm_string wanted = state.name.to_lower();
        for (uint32_t c = 0; c < rig.clips.count; ++c)
        {
            if (wanted.equals(rig.clips.at(c)->name.to_lower()))
            {
                state.clip_index = int32_t(c);
                break;
            }
        }
    }
}

void c_scene_object_animal::set_animation_state(uint32_t index)
{
    if (index >= animation_states.size() || animation_current >= animation_states.size() ||
        animation_previous >= animation_states.size())
        return;
    // Clips are compared as well as indices, since several states can share one clip and a fade
    // between them would show nothing.
    const int32_t clip = animation_states.at(index)->clip_index;
    if (index == animation_current || clip == animation_states.at(animation_current)->clip_index)
        return;
    if (clip == animation_states.at(animation_previous)->clip_index)
    {
        std::swap(animation_current, animation_previous);
        // Turning back mid-fade keeps the pose continuous: a blend of 0.3 becomes 0.7 with the
        // roles swapped.
        animation_blend = 1.0f - animation_blend;
        return;
    }
    // A new fade waits for the running one to finish.
    if (animation_blend < 1.0f)
        return;
    animation_previous = animation_current;
    animation_current = index;
    animation_blend = 0.0f;
    animation_states.at(index)->phase = 0;
}

void c_scene_object_animal::advance_animation()
{
    if (clips_bound == 0)
    {
        if (rig.clips.count != 0)
        {
            bind_animation_clips();
            clips_bound = 1;
        }
        return;
    }
    if (animation_current >= animation_states.size())
        return;
    // Larger animals fade and move more slowly, up to five times: about 30 calls for a fade at g =
    // 1, 150 at g = 5.
    const float g = std::clamp(size_multiplier * type_scale, 1.0f, 5.0f);
    animation_blend = std::min(1.0f, animation_blend + (1.0f / 30.0f) / g);
    animal_animation_state& state = *animation_states.at(animation_current);
    // At speed 15 the step is 1500 for g = 1 and 300 for g = 5; from 65000 a step of 1500 wraps to
    // 964.
    state.phase = uint16_t(uint32_t(state.phase) + uint32_t(int32_t(std::trunc(state.speed * 100.0f / g))));
}
