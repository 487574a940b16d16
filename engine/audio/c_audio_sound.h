#pragma once

#include "engine/audio/mm_sound_buffer.h"
#include "engine/foundation/text/mm_string.h"

// One sound by name: its file under "rom/" and the decoded buffer that everyone who plays
// it shares. Copies share the buffer; the last holder to go deletes it.
class c_audio_sound
{
public:
    mm_string file_name;
    mm_sound_buffer_handle buffer;

    // The other's name, sharing its buffer and letting go of the one held before.
    void assign(const c_audio_sound& other)
    {
        file_name.assign(other.file_name);
        buffer = other.buffer;
    }
};
