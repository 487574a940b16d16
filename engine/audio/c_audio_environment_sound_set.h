#pragma once

#include "engine/audio/c_audio_environment_loop.h"
#include "engine/foundation/files/mm_file_system.h"

#include <cstdint>

class c_audio_effects;
class c_audio_manager;

// One ambient sound of the environment (wind, rain or the ocean): six looping sounds, low,
// medium and high outdoors and indoors. Each update turns the inputs (listener height, sea
// surface height, weather intensity, indoor factor) into an intensity and a volume factor,
// cross-fades the three loudness steps by the intensity and splits them between outdoor
// and indoor. A loop holds a voice only while its level is at least `audible_level`.
//
// The inputs are plain values that the owner's thread writes before the update.
class c_audio_environment_sound_set
{
public:
    static constexpr uint32_t loop_count = 6;
    static constexpr float audible_level = 0.0001f;
    enum e_loop : uint32_t
    {
        outdoor_low = 0,
        outdoor_medium = 1,
        outdoor_high = 2,
        indoor_low = 3,
        indoor_medium = 4,
        indoor_high = 5,
    };

    uint8_t height_fade_on = 0;
    float height_fade_top = 0.0f;
    float height_fade_bottom = 0.0f;
    float height_fade_input = 0.0f; // input
    float indoor_factor = 0.0f;     // input: 0 outdoors to 1 inside
    uint8_t altitude_ramp_on = 0;
    float altitude_ramp_top = 0.0f;
    float altitude_ramp_bottom = 0.0f;
    float listener_height = 0.0f; // input: metres above sea level
    uint8_t depth_ramp_on = 0;
    uint8_t surface_fade_on = 0;
    float depth_top = 0.0f;
    float depth_bottom = 0.0f;
    float surface_height = 0.0f; // input: the sea surface at the listener
    float threshold_low = 0.33f;
    float threshold_medium = 0.66f;
    float threshold_high = 1.0f;
    float minimum_intensity = 0.0f;
    float weather_intensity = 0.0f; // input
    float volume_factor = 0.0f;     // computed
    float intensity = 0.0f;         // computed
    uint8_t stopped = 0; // set by stop_all; update does nothing until the owner clears it
    float environment_volume = 1.0f;
    c_audio_environment_loop loops[loop_count];

    c_audio_environment_sound_set() = default;
    c_audio_environment_sound_set(const c_audio_environment_sound_set&) = delete;
    c_audio_environment_sound_set& operator=(const c_audio_environment_sound_set&) = delete;

    // Binds the six loops, in loop order, to bank slots of the manager; all silent.
    void init(mm_file_system& files, c_audio_manager& audio_manager, const uint32_t (&sound_ids)[loop_count]);
    void update(mm_file_system& files);
    // Silences every loop and marks the set stopped.
    void stop_all(mm_file_system& files);
    // The muffle of the effects on every loop that has a live voice.
    void apply_filter(c_audio_effects& effects);
    // Starts a silent loop whose level reaches the audible level, stops one that falls
    // below it, and sets its gain to the environment volume times the level.
    void set_loop_level(mm_file_system& files, c_audio_environment_loop& loop, float level);
};
