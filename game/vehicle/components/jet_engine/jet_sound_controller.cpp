/*
 * Turns the running state of an engine part into starting, following and stopping sounds. The
 * update picks a branch by part type and compares whether the part should sound with the stored
 * state: a change to running starts the loops, staying on adjusts gain, pitch or position through
 * the handles, and a change to idle removes the loops, with an end sound for starters and
 * combustors. Sounds have to be assigned and a pool set before anything can play, and the stored
 * state is what stops a loop from being started again each tick.
 */
#include "game/vehicle/components/jet_engine/jet_sound_controller.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"

#include <algorithm>
#include <cmath>

namespace
{

// Indexed by e_sound, so the order here must match the enumeration exactly; a new sound needs an
// entry at the same place in both.
const char* const sound_files[jet_sound_controller::sound_count] = {
    "audio/fx4/jet_starter_start.ogg", "audio/fx4/jet_starter_loop.ogg",   "audio/fx4/jet_starter_end.ogg",
    "audio/fx4/burn_thud.ogg",         "audio/fx4/burner3.ogg",            "audio/fx4/burner_distant.ogg",
    "audio/fx4/burn_fizz.ogg",         "audio/fx3/tidehollow_smallengine_loop.ogg", "audio/fx4/burner.ogg"};

// An empty handle is skipped, so callers need not check whether the sound still exists.
void place(c_audio_positional_sound_handle& handle, const double position[3])
{
    if (c_audio_positional_sound* sound = handle.get())
        for (int i = 0; i < 3; ++i)
            sound->position[i] = position[i];
}

void set_gain(c_audio_positional_sound_handle& handle, float gain)
{
    if (c_audio_positional_sound* sound = handle.get())
        sound->gain = std::clamp(gain, 0.0f, 1.0f);
}

void set_pitch(c_audio_positional_sound_handle& handle, float pitch)
{
    if (c_audio_positional_sound* sound = handle.get())
        sound->set_pitch(pitch);
}

} // namespace

void jet_sound_controller::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    for (uint32_t i = 0; i < sound_count; ++i)
        sounds[i].assign(bank.get_sound(files, mm_string(sound_files[i])));
}

// Uses the pool without a check; update has already returned when it is null.
c_audio_positional_sound_handle jet_sound_controller::play(e_sound sound, const double position[3], float gain,
                                                           float pitch, bool looping, float range_inner,
                                                           float range_outer)
{
    return pool->play_sound(sounds[sound], position, range_inner, range_outer, gain, pitch, 1.0f, looping, true);
}

void jet_sound_controller::update(int32_t part_type, bool active, float value, const double position[3])
{
    // Leaving before the switch keeps state and level untouched, so a part that is running when a
    // pool arrives still gets its start.
    if (pool == nullptr)
        return;
    switch (part_type)
    {
    case 1: // starter
    {
        // Rises with speed from 0.2 and is capped at 4 from 1.9 on; 0.5 gives 1.2.
        const float pitch = std::clamp(2.0f * value + 0.2f, 0.2f, 4.0f);
        if (active && state == 0)
        {
            a = play(sound_starter_start, position, 1.0f, 1.0f, false);
            b.remove_and_release();
            // The loop starts silent under the start sound, and the following ticks raise its
            // gain.
            b = play(sound_starter_loop, position, 0.0f, pitch, true);
            state = 1;
        }
        else if (active)
        {
            // The loop comes in over the first quarter of the start sound.
            const c_audio_positional_sound* start = a.get();
            // A tenth of the way through the start sound the gain is 0.4, and from a quarter on
            // set_gain caps it at 1. If the start sound is gone or has ended, the loop gets full
            // gain at once.
            set_gain(b, start != nullptr && !start->played_to_end() ? 4.0f * start->played_fraction() : 1.0f);
            set_pitch(b, pitch);
            place(b, position);
        }
        else if (state == 1)
        {
            // The start sound is left alone, so switching off early lets it play on beside the end
            // sound.
            b.remove_and_release();
            d = play(sound_starter_end, position, 1.0f, 1.0f, false);
            state = 0;
        }
        break;
    }
    case 2: // combustor
    {
        // Negative speed is cut to 0 first, since a fractional power of a negative number is not a
        // number. A speed of 100 gives about 2.5.
        const float pitch = std::clamp(0.5f * std::pow(std::max(value, 0.0f), 0.35f), 0.2f, 4.0f);
        if (active && state == 0)
        {
            a = play(sound_burn_thud, position, 1.0f, 1.0f, false);
            b.remove_and_release();
            b = play(sound_burner_3, position, 1.0f, pitch, true);
            c.remove_and_release();
            // Heard much farther than the default range of 400, at a fixed pitch; only its
            // position is updated afterwards.
            c = play(sound_burner_distant, position, 1.0f, 1.0f, true, 0.0f, 1600.0f);
            state = 1;
        }
        else if (active)
        {
            set_pitch(b, pitch);
            place(b, position);
            place(c, position);
        }
        else if (state == 1)
        {
            b.remove_and_release();
            c.remove_and_release();
            d = play(sound_burn_fizz, position, 1.0f, 1.0f, false);
            state = 0;
        }
        break;
    }
    case 3: // turbine: runs by its speed alone
    {
        const float g = 0.5f * std::pow(std::max(value, 0.0f), 0.35f);
        const float pitch = std::clamp(g, 0.2f, 4.0f);
        // The 0.1 taken off gives a threshold: the whine starts at a speed of about 0.01 and
        // reaches full gain near 9.5. The active argument plays no part here.
        const float volume = g - 0.1f;
        if (volume > 0.0f && state == 0)
        {
            b.remove_and_release();
            b = play(sound_turbine_loop, position, volume, pitch, true);
            state = 1;
        }
        else if (volume > 0.0f)
        {
            set_gain(b, std::min(volume, 1.0f));
            set_pitch(b, pitch);
            place(b, position);
        }
        else if (state == 1)
        {
            b.remove_and_release();
            state = 0;
        }
        break;
    }
    case 4: // nozzle
    {
        // Fades over 20 ticks, a third of a second, each way. The loop is removed only when the
        // level is back at 0, so a brief drop in heat dips the roar without restarting it.
        level = active ? std::min(1.0f, level + 0.05f) : std::max(0.0f, level - 0.05f);
        if (level > 0.0f && state == 0)
        {
            b.remove_and_release();
            b = play(sound_burner, position, level, 1.0f, true);
            state = 1;
        }
        else if (level > 0.0f)
        {
            set_gain(b, std::min(level, 1.0f));
            place(b, position);
        }
        else if (state == 1)
        {
            b.remove_and_release();
            state = 0;
        }
        break;
    }
    default:
        break;
    }
}

void jet_sound_controller::stop_loops()
{
    // Both handles are cleared whatever the part type; only combustors start a sound in the second
    // one.
    b.remove_and_release();
    c.remove_and_release();
}

void jet_sound_controller::release()
{
    d.release();
    c.release();
    b.release();
    a.release();
}
