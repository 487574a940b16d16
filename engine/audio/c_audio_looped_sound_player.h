#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/audio/looped_sound_state.h"
#include "engine/templates/mm_blend_value.h"

#include <cstdint>

class c_audio_positional_manager;

// The start, loop and end sounds of an owner without a sound-effect definition (a logic
// audio object of a world tile): the same start, loop and end scheme as a looped sound,
// with gain and pitch moving toward the owner's targets at a limited speed.
class c_audio_looped_sound_player
{
public:
    c_audio_positional_sound_handle start_handle;
    c_audio_positional_sound_handle loop_handle;
    c_audio_positional_sound_handle end_handle;
    c_audio_sound start_sound;
    c_audio_sound loop_sound;
    c_audio_sound end_sound;
    double position[3] = {0.0, 0.0, 0.0};
    float range_inner = 0.0f;
    float range_outer = 0.0f;
    float gain = 0.0f;  // moved toward the owner's target
    float pitch = 1.0f; // moved toward the owner's target
    float priority = 0.0f;
    c_math_blend_value<float> loop_fade{0.0f, 10.0f, blend_mode_none, blend_curve_polynomial};
    int32_t state = looped_state_idle; // e_looped_sound_state
    c_audio_positional_manager* pool = nullptr;
    uint8_t underwater_affected = 0;

    c_audio_looped_sound_player() = default;
    c_audio_looped_sound_player(const c_audio_looped_sound_player&) = delete;
    c_audio_looped_sound_player& operator=(const c_audio_looped_sound_player&) = delete;

    // Takes the start, loop and end sounds out of the pool; idle.
    void stop();
    // On from idle or end: the start sound from the beginning. Off from start or loop:
    // the end sound, the loop left to fade out.
    void set_running(bool running);
    // Once per tick: gain and pitch step toward their targets by at most max_gain_step and
    // max_pitch_step, the loop comes in once loop_start_fraction of the start sound has
    // played and fades over fade_duration steps.
    void update(float target_gain, bool running, const double at[3], float target_pitch, float max_gain_step,
                float max_pitch_step, float loop_start_fraction, float fade_duration);

private:
    c_audio_positional_sound_handle play(const c_audio_sound& sound, float at_gain, bool looping);
    void follow(c_audio_positional_sound& sound, float at_gain) const;
};
