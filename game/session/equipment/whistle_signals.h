#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

// What a dog hears in a run of whistle signals (0 short, 1 long).
enum e_whistle_command : uint32_t
{
    whistle_command_none = 0,
    whistle_command_follow = 1,
    whistle_command_stay = 2,
};

// The newest signal decides: two shorts in a row mean follow, a long one means stay; an
// older pair or long is only heard when the newer signals say nothing.
e_whistle_command whistle_signals_command(const mm_queue<uint8_t>& signals);
