#include "game/vehicle/definitions/component_definition.h"

#include "engine/audio/c_audio_sound_bank.h"

namespace
{

// The sound of the name, sharing the bank's buffer; an empty name fetches nothing. The bank
// takes the name by value, so it may be the sound's own.
void fetch(mm_file_system& files, c_audio_sound_bank& bank, const mm_string& file_name, c_audio_sound& sound)
{
    if (!file_name.empty())
        sound.assign(bank.get_sound(files, file_name));
}

} // namespace

void component_definition::fetch_sounds(mm_file_system& files, c_audio_sound_bank& sounds)
{
    fetch(files, sounds, audio_filename_start, audio_start);
    fetch(files, sounds, audio_filename_loop, audio_loop);
    fetch(files, sounds, audio_filename_end, audio_end);
    fetch(files, sounds, audio_filename_start_b, audio_start_b);
    fetch(files, sounds, audio_filename_loop_b, audio_loop_b);
    fetch(files, sounds, audio_filename_end_b, audio_end_b);
    for (c_sfx_definition& effect : sfx_definitions)
    {
        for (c_sfx_layer& layer : effect.layers)
        {
            // A layer's sounds were read as names only.
            for (c_audio_sound* sound : {&layer.start_sound, &layer.loop_sound, &layer.end_sound})
                fetch(files, sounds, sound->file_name, *sound);
        }
    }
}

const c_sfx_definition* component_definition::find_sfx_definition(const mm_string& sfx_name) const
{
    for (const c_sfx_definition& effect : sfx_definitions)
    {
        if (effect.name.equals(sfx_name))
            return &effect;
    }
    return nullptr;
}
