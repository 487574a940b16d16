#pragma once

#include "engine/audio/mm_audio_source.h"
#include "engine/foundation/files/mm_file_system.h"

#include <cstdint>

class c_audio_manager;

// One ambient loop of the environment audio (wind, rain or ocean at one loudness step),
// played on a voice through its audio manager while its level is high enough.
class c_audio_environment_loop
{
public:
    int32_t sound_id = 0; // a slot of the manager's sound bank
    float gain = 0.0f;    // the volume it plays at
    bool playing = false;
    bool looping = false;
    c_audio_manager* audio_manager = nullptr;
    mm_audio_voice_handle voice; // empty while silent

    c_audio_environment_loop() = default;
    c_audio_environment_loop(const c_audio_environment_loop&) = delete;
    c_audio_environment_loop& operator=(const c_audio_environment_loop&) = delete;

    // Silences a playing loop: its voice stops and is given up, its volume becomes 0 and
    // the manager counts one loop fewer; then the audio system reclaims stopped voices.
    // A loop that is not playing is left as it is.
    void stop(mm_file_system& files);
};
