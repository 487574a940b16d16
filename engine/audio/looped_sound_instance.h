#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/c_sfx_definition.h"
#include "engine/audio/looped_sound_state.h"
#include "engine/templates/mm_blend_value.h"

#include <cstdint>

class c_audio_positional_manager;

// A component's use of a sound-effect definition: the start sound, the loop brought in
// while the start sound is still playing, and the end sound with start and loop fading
// out; a blend level cross-fades between neighbouring layers. The sounds play through the
// positional pool, and their records are changed in place every update.
//
// Runs on the thread of the owning component, like the pool.
class looped_sound_instance
{
public:
    enum e_mode : int32_t
    {
        mode_none = 0,
        mode_one_shot = 1, // a start sound, or an end sound, alone
        mode_full = 4,     // start, loop and end
    };

    // Layer i uses the handles of index i modulo 2: neighbouring layers never share one.
    c_audio_positional_sound_handle start_handles[2];
    c_audio_positional_sound_handle loop_handles[2];
    c_audio_positional_sound_handle end_handles[2];
    c_audio_positional_manager* pool = nullptr;
    const c_sfx_definition* definition = nullptr;
    int32_t state = looped_state_idle; // e_looped_sound_state
    int32_t mode = mode_none;
    double position[3] = {0.0, 0.0, 0.0};
    float volume = 1.0f;
    float pitch = 1.0f;
    // Scales the loop sound; its duration is the first layer's loop blend duration.
    c_math_blend_value<float> loop_fade{0.0f, 20.0f, blend_mode_none, blend_curve_polynomial};
    // Scales the start and the loop sound.
    c_math_blend_value<float> start_fade{0.0f, 10.0f, blend_mode_none, blend_curve_polynomial};
    float blend_level = 0.0f; // 0 to 1 across the layers
    // The layer (sound entry) that a start plays; update_entry then drives that layer
    // alone. 0 unless the owner picks entries.
    uint32_t entry = 0;

    looped_sound_instance() = default;
    // Drops the handles without stopping anything: owners call stop first.
    ~looped_sound_instance() = default;
    looped_sound_instance(const looped_sound_instance&) = delete;
    looped_sound_instance& operator=(const looped_sound_instance&) = delete;
    // Movable, so that a block's list of instances can grow: the pool holds the sounds,
    // never the instance.
    looped_sound_instance(looped_sound_instance&&) noexcept = default;

    void bind(c_audio_positional_manager* sound_pool, const c_sfx_definition* sfx);
    void unbind();
    // Takes every held sound out of the pool; the state becomes idle, the mode stays.
    void stop();
    // A one-shot of the entry's layer: its start sound, or with end_only its end sound.
    void start(float start_volume, float start_pitch, const double at[3], bool end_only);
    // The full start, loop and end sequence from the entry's layer's start sound.
    void start_loop(float start_volume, float start_pitch, const double at[3]);
    // The per-tick entry of a running component: starts the sequence when it begins to
    // run, moves to the end sound when it stops, then blends.
    void update(bool running, const double at[3], float new_volume, float new_pitch, float blend_target);
    // The same in the argument order of blocks that drive a sound each tick by its loudness
    // and whether it plays.
    void drive(float new_volume, bool playing, const double at[3], float new_pitch, float blend_target)
    {
        update(playing, at, new_volume, new_pitch, blend_target);
    }
    // The per-tick entry of a component that picks one of the definition's layers: a start
    // from idle or ending plays layer `next_entry` (layer 0 when there is no such layer);
    // a sound already playing keeps its layer. The playing layer alone is updated, at full
    // weight.
    void update_entry(bool running, const double at[3], float new_volume, float new_pitch, uint32_t next_entry);
    // Moves the blend level at most 0.1 toward the target and updates the one or two
    // layers it covers.
    void set_blend_level(float new_volume, float new_pitch, float blend_target);
    // The state machine for one layer at a weight.
    void update_layer(uint32_t layer_index, float weight);

private:
    // The common start: everything held stops; without a definition nothing more. Keeps
    // volume, pitch, mode and position and gives the entry's layer (the first when the
    // entry has none), if any.
    const c_sfx_layer* begin(float start_volume, float start_pitch, const double at[3], int32_t start_mode);
    // Plays a sound of the definition at the instance's position into the handle.
    void play_into(c_audio_positional_sound_handle& handle, const c_audio_sound& sound, float gain, float at_pitch,
                   bool looping);
    // In place: position, rate from the clamped pitch and the gain.
    void follow(c_audio_positional_sound& sound, float clamped_pitch, float gain) const;
    // The entry's layer index: the entry when the definition has it, else 0.
    uint32_t entry_layer() const;
};
