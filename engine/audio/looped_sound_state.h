#pragma once

#include <cstdint>

// The phases of a start, loop and end sequence, shared by the looped sounds of sound-effect
// definitions and the looped sound player.
enum e_looped_sound_state : int32_t
{
    looped_state_idle = 0,
    looped_state_start = 1, // the start sound plays
    looped_state_loop = 2,  // the loop plays
    looped_state_end = 3,   // the end sound plays
};
