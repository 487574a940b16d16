#pragma once

#include <cstdint>

// A character's two sound instances for the item it holds: the loop of a running item
// (a torch, a drill) and the one-shots of its use. They are the character's `voice_sounds`.
constexpr uint32_t equipment_loop_sound = 0;
constexpr uint32_t equipment_one_shot_sound = 1;
