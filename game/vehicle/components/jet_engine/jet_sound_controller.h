#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/foundation/files/mm_file_system.h"

#include <cstdint>

class c_audio_positional_manager;
class c_audio_sound_bank;

// The sounds of one jet engine part: a starter's start, loop and end, a combustor's thud,
// burner loops and fizz, a turbine's whine and a nozzle's roar, played through the
// positional pool as the part runs and stops. Handle A is a one-shot start, B the main
// loop, C a second loop, D a one-shot end.
class jet_sound_controller
{
public:
    enum e_sound : uint32_t
    {
        sound_starter_start,
        sound_starter_loop,
        sound_starter_end,
        sound_burn_thud,
        sound_burner_3,
        sound_burner_distant,
        sound_burn_fizz,
        sound_turbine_loop,
        sound_burner,
        sound_count
    };

    c_audio_positional_sound_handle a;
    c_audio_positional_sound_handle b;
    c_audio_positional_sound_handle c;
    c_audio_positional_sound_handle d;
    // 0 idle, 1 running.
    uint32_t state = 0;
    // The nozzle's roar, 0 to 1.
    float level = 0.0f;
    // Not owned; set by attach_runtime.
    c_audio_positional_manager* pool = nullptr;
    // The bank's sounds, looked up once by assign_sounds.
    c_audio_sound sounds[sound_count];

    // Looks the nine sounds up in the bank.
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files);
    // Called at the end of every tick of part types 1 to 4 with whether the part runs and
    // its speed; nothing plays without a pool.
    void update(int32_t part_type, bool active, float value, const double position[3]);
    // Stops the two loops; the one-shots play out.
    void stop_loops();
    // Lets go of the four handles, D first; nothing is stopped.
    void release();

private:
    c_audio_positional_sound_handle play(e_sound sound, const double position[3], float gain, float pitch,
                                         bool looping, float range_inner = 50.0f, float range_outer = 400.0f);
};
