#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/mm_audio_source.h"
#include "engine/templates/mm_blend_value.h"

class mm_audio;

// The colouring of sound through OpenAL's effects: world sounds go through the shared
// low-pass filter (distance damping, and the muffle while the listener is under water or
// in a wardrobe seat) and the room reverb; voice chat heard over a radio goes through the
// equaliser and the distortion. The effect objects belong to the audio system; this holds
// their settings and applies them to sources, each time under the audio lock.
class c_audio_effects
{
public:
    static constexpr float muffled = 0.025f;

    float reverb_amount = 1.0f; // size of the reverberant space around, 0 to 1
    float reverb_gain = 1.0f;   // strength of the reverb, 0 to 1
    float distortion_level = 0.0f; // as last written to the distortion effect
    mm_audio* audio = nullptr;
    // High-frequency gain of muffled sounds: 1, or `muffled`, reached over 10 updates.
    c_math_blend_value<float> muffle{1.0f, 10.0f, blend_mode_none, blend_curve_polynomial};
    bool muffle_underwater = false; // the listener's head is under water
    bool muffle_character = false;  // the player's character sits in a wardrobe seat

    // The owner's load.
    void init(mm_audio& audio_system);

    // Once per update of the positional pool: routes every emitter of the group that has
    // a source (a radio emitter to the distortion, any other to nothing) and moves the
    // muffle one step towards its target.
    void update_emitters(mm_audio& group);
    // The radio's band-limiting preset, written and put into its slot.
    void apply_radio_equalizer();
    // Takes the room's reverb (each clamped to 0 to 1) and writes it into the reverb effect,
    // which goes into its slot again: the gain, a damped top and a decay of 0.1 s to 10.1 s
    // by the amount. Takes the lock.
    void apply_reverb(float amount, float gain);
    // Distance damping for one positional sound: the high-frequency gain falls from 1 at
    // the listener to 0.1 at 300 m and beyond, times the muffle for sounds that water
    // affects; the sound's voice, while it has it, gets the filter and the reverb send.
    void apply_positional_filter(const c_audio_positional_sound& sound, const double listener[3]);
    void apply_positional_filter(const c_audio_positional_sound_handle& handle, const double listener[3])
    {
        if (handle.holds_sound())
            apply_positional_filter(*handle.get(), listener);
    }
    // The muffle as the high-frequency gain of an ambient loop's voice, with the reverb
    // send; nothing once the voice has ended.
    void apply_environment_filter(const mm_audio_voice_handle& voice);

private:
    // The distortion of radio emitters; the last radio emitter of the list sets the level
    // that all share. The caller holds the lock.
    void apply_radio_distortion(mm_audio& group);
    // Sends a source's sound through the low-pass filter and into the reverb. The caller
    // holds the lock.
    void filter_into_reverb(uint32_t source, float gain_hf);
};
