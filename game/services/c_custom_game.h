#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// The game the menu asked the session to start: a saved world by its folder name under
// "saves/" (empty: a new world), the world seed of a new one, whether everything starts
// unlocked, and whether it is the benchmark, whose world comes from the game's data.
struct c_custom_game
{
    mm_string save_name;
    uint32_t world_seed = 0;
    uint8_t unlock_everything = 0;
    uint8_t benchmark = 0;
};
