#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_shared_data.h"
#include "game/world/effects/c_particle_effect_object.h"

#include <cstdint>

class c_audio_positional_manager;
class c_audio_sound_bank;
class c_particle_system;
class mm_physics_scene;
class mm_physics_scene_object;

// The life of a launched flare.
enum e_flare_state : uint32_t
{
    flare_state_made = 1,
    flare_state_fuse,
    flare_state_burning,
    flare_state_burnt_out,
    flare_state_finished
};

// A launched flare: its fuse, its burn with two sounds, and the glow it emits into the
// particle system's flare lists.
class c_flare_record
{
public:
    // Seconds a tick takes off the timers.
    static constexpr float tick_seconds = 0.01666f;

    explicit c_flare_record(c_particle_system& particles);
    c_flare_record(const c_flare_record&) = delete;
    c_flare_record& operator=(const c_flare_record&) = delete;
    // The sounds stop, the later one first; the glow's particles fade in the system.
    ~c_flare_record();

    uint32_t state = flare_state_made;
    mm_vec3_f64 position;
    mm_color8 colour{255, 255, 255, 255};
    uint8_t kind_flag = 0;
    uint8_t drift_flag = 0;
    // Kept for the owner.
    uint8_t third_flag = 0;
    float fuse_time = 0.0f;
    float burn_time = 0.0f;
    float after_time = 30.0f;
    c_audio_positional_sound_handle sounds[2];
    uint8_t sounds_started = 0;
    c_particle_effect_flare_object flare;

    // One tick of the flare's object with its body (none: no forces), the wind at the
    // flare, and the sounds to play (none: silent).
    void update(mm_physics_scene& physics, mm_physics_scene_object* body, const mm_vec3& wind,
                c_audio_positional_manager* sound_manager, const c_audio_sound_bank* sound_bank);

private:
    void start_sounds(c_audio_positional_manager& sound_manager, const c_audio_sound_bank& sound_bank);
    void stop_sounds();
};

using c_flare_record_handle = mm_shared_data<c_flare_record>;
