/*
 * Runs a flare through its timed states: fuse, burning, burnt out, finished. Each update() first
 * pushes and damps the body, then lets the current state emit its glow, count its timer down and
 * perhaps hand over to the next state, which acts from the following tick. A flare in
 * flare_state_made has no case here and stays as it is until its state is set from outside.
 */
#include "game/world/effects/c_flare_record.h"

#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/world/effects/c_particle_system.h"

#include <algorithm>

namespace
{
mm_vec3 flare_record_scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}
} // namespace

c_flare_record::c_flare_record(c_particle_system& particles) : flare(&particles.flare_lists) {}

c_flare_record::~c_flare_record()
{
    // A released handle leaves its sound playing: the burn loop would never end.
    stop_sounds();
}

void c_flare_record::update(mm_physics_scene& physics, mm_physics_scene_object* body, const mm_vec3& wind,
                            c_audio_positional_manager* sound_manager, const c_audio_sound_bank* sound_bank)
{
    if (body != nullptr)
    {
        if (state == flare_state_fuse || state == flare_state_burning)
        {
            physics.apply_impulse(body, flare_record_scaled(wind, 0.2f), {}, true);
            physics.activate(body);
        }
        // Set on every tick with a body, whatever the state; a drifting flare that burns replaces
        // it further down in the same tick.
        physics.set_damping(body, 0.2f, 0.05f);
    }

    switch (state)
    {
    case flare_state_fuse:
        flare.emit(position, {}, 1.0f, {255, 232, 128, 255}, 0, 0.01f);
        // A fuse of 0.2 s lasts 13 ticks: after 12 of them 0.2 - 12 × 0.01666 leaves 0.00008,
        // still above zero.
        fuse_time -= tick_seconds;
        if (fuse_time <= 0.0f)
            state = flare_state_burning;
        break;
    case flare_state_burning:
    {
        // The last argument stays at 1 until two seconds of burn remain, then falls evenly to 0;
        // with 1 s left it is 0.5.
        flare.emit(position, {}, 1.0f, colour, kind_flag, std::min(burn_time * 0.5f, 1.0f));
        // Tried again on each burning tick until both the manager and the bank are there; the flag
        // then keeps the sounds from starting twice.
        if (sounds_started == 0 && sound_manager != nullptr && sound_bank != nullptr)
        {
            start_sounds(*sound_manager, *sound_bank);
            sounds_started = 1;
        }
        for (c_audio_positional_sound_handle& sound : sounds)
        {
            // The sounds start at a fixed point, so they are moved to the flare every burning
            // tick; a handle without a sound is skipped.
            if (c_audio_positional_sound* s = sound.get())
            {
                s->position[0] = position.x;
                s->position[1] = position.y;
                s->position[2] = position.z;
            }
        }
        if (drift_flag != 0 && body != nullptr)
        {
            // Adds to the push of 0.2 × wind above, so a drifting flare gets 5.2 × wind per tick
            // against the much stronger damping of 0.98.
            physics.set_damping(body, 0.98f, 0.05f);
            physics.apply_impulse(body, flare_record_scaled(wind, 5.0f), {}, true);
        }
        burn_time -= tick_seconds;
        if (burn_time <= 0.0f)
        {
            state = flare_state_burnt_out;
            stop_sounds();
            // The list goes once its last particles have faded.
            if (flare.list != nullptr)
                flare.list->active = 0;
        }
        break;
    }
    case flare_state_burnt_out:
        after_time -= tick_seconds;
        // Finished is only a mark: later ticks do no more than damp the body, and the record stays
        // until its handles let go.
        if (after_time <= 0.0f)
            state = flare_state_finished;
        break;
    default:
        break;
    }
}

void c_flare_record::start_sounds(c_audio_positional_manager& sound_manager, const c_audio_sound_bank& sound_bank)
{
    const double at[3] = {position.x, position.y, position.z};
    // Function statics, so the names are turned into ids once, on the first call, and all flares
    // share the result.
    static const uint32_t ignite_id = audio_sound_id_of(mm_string("audio/fx4/flare_ignite.ogg"));
    static const uint32_t burn_id = audio_sound_id_of(mm_string("audio/fx4/flare_burn.ogg"));
    const c_audio_sound& ignite = sound_bank.get_slot(ignite_id);
    const c_audio_sound& burn = sound_bank.get_slot(burn_id);
    sounds[0] = sound_manager.play_sound(ignite, at, 1.0f, 30.0f, 0.5f, 1.0f, 1.0f, false, true);
    sounds[1] = sound_manager.play_sound(burn, at, 1.0f, 30.0f, 0.2f, 1.0f, 1.0f, true, true);
}

void c_flare_record::stop_sounds()
{
    sounds[1].remove_and_release();
    sounds[0].remove_and_release();
}
