#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/templates/mm_lazy_block.h"

// A block's loop made at its first use is stopped and unbound when the block leaves the
// world; a loop never made holds nothing to stop, and is not made for it.
inline void release_looped_sound(mm_lazy_block<looped_sound_instance>& sound)
{
    if (sound.is_made())
        sound.edit().unbind();
}
