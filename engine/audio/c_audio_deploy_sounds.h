#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/c_audio_sound.h"

#include <cstdint>

class c_audio_positional_manager;

// A one-shot on every change of a deployed flag and a loop that fades in while deployed
// and open enough: a parachute's deploy and wind sounds.
class c_audio_deploy_sounds
{
public:
    static constexpr float range_inner = 10.0f;
    static constexpr float range_outer = 30.0f;
    // The loop level moves this much per update: about 30 updates from silent to full.
    static constexpr float level_step = 1.0f / 30.0f;

    c_audio_sound deploy_sound;
    c_audio_sound loop_sound;
    c_audio_positional_manager* pool = nullptr;
    c_audio_positional_sound_handle deploy_handle;
    c_audio_positional_sound_handle loop_handle;
    uint8_t deployed = 0; // the flag of the previous update
    float level = 0.0f;   // of the loop, 0 to 1

    c_audio_deploy_sounds() = default;
    c_audio_deploy_sounds(const c_audio_deploy_sounds&) = delete;
    c_audio_deploy_sounds& operator=(const c_audio_deploy_sounds&) = delete;

    // Once per tick of the owner; nothing without a pool. The loop rises only while the
    // opening level is above 0.5.
    void update(bool now_deployed, const double at[3], float opening_level);
};
