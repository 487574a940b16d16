#pragma once

#include "engine/audio/c_audio_environment_sound_set.h"
#include "engine/foundation/files/mm_file_system.h"

class c_audio_manager;

// The ambient bed of the world: wind, rain and the ocean, each a set of six loops on
// plain voices of the audio manager. The world and the main menu own one each, beside
// their positional pool.
class c_audio_environment_manager
{
public:
    c_audio_manager* audio_manager = nullptr;
    float environment_volume = 1.0f; // the user's environment volume, copied into each set
    c_audio_environment_sound_set wind;
    c_audio_environment_sound_set rain;
    c_audio_environment_sound_set ocean;

    c_audio_environment_manager() = default;
    c_audio_environment_manager(const c_audio_environment_manager&) = delete;
    c_audio_environment_manager& operator=(const c_audio_environment_manager&) = delete;

    // Binds the three sets to their bank slots and gives each its ramps and thresholds.
    void init(mm_file_system& files, c_audio_manager& manager);
    void update(mm_file_system& files);

    // Silences every loop of the three sets, as a world unloads.
    void stop_all(mm_file_system& files);
    // The three sets follow their inputs again after stop_all (the loops restart as their
    // levels rise).
    void resume();
};
