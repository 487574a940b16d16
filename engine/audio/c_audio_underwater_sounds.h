#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/templates/mm_blend_value.h"

#include <cstdint>

class c_audio_positional_manager;
class c_audio_sound_bank;

// What the listener hears going under water and coming up: one of three submerge sounds,
// one of three emerge sounds, and an underwater loop that fades in and out.
class c_audio_underwater_sounds
{
public:
    static constexpr float range_inner = 10.0f;
    static constexpr float range_outer = 30.0f;

    c_audio_sound submerge_sounds[3];
    c_audio_sound emerge_sounds[3];
    c_audio_sound loop_sound;
    uint8_t under_water = 0; // the flag of the previous update
    c_audio_positional_manager* pool = nullptr;
    c_audio_positional_sound_handle loop_handle;
    c_audio_positional_sound_handle emerge_handle;
    c_audio_positional_sound_handle submerge_handle;
    c_math_blend_value<float> loop_fade{0.0f, 10.0f, blend_mode_none, blend_curve_polynomial};
    double last_position[3] = {0.0, 0.0, 0.0};

    c_audio_underwater_sounds() = default;
    c_audio_underwater_sounds(const c_audio_underwater_sounds&) = delete;
    c_audio_underwater_sounds& operator=(const c_audio_underwater_sounds&) = delete;

    // The sounds of the bank's slots (submerge 42 to 44, emerge 45 to 47, the loop 41) and
    // the pool they play in.
    void init(c_audio_positional_manager& sound_pool, const c_audio_sound_bank& bank);
    // Once per tick with the view position and whether the view is under water.
    void update(const double at[3], bool now_under_water);
    void play_submerge(const double at[3]);
    void play_emerge(const double at[3]);
    // Teardown: the fade back to silence, the loop stopped and every sound let go.
    void destroy();

private:
    // One of three sounds, chosen by the shared random generator, into the handle.
    void play_one_of(c_audio_positional_sound_handle& handle, const c_audio_sound (&sounds)[3], const double at[3],
                     bool underwater_affected);
};
