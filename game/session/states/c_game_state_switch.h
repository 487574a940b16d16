#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "game/session/states/workbench_area.h"

#include <atomic>
#include <cstdint>

// The game states of a running game, by their place in the application state's list.
enum e_game_state_index : int32_t
{
    game_state_index_simulation = 0,
    game_state_index_vehicle_editor = 1,
    game_state_index_character_editor = 2,
    game_state_index_spawning = 3,
    game_state_index_mission_editor = 4,
};

// Which game state shows and which one is asked for. A state or an applier asks for a
// switch by writing `requested`; the application state performs it between frames and then
// sets `current` to it. Appliers on the logic thread ask while the main thread reads both
// each frame, so each index is atomic.
class c_game_state_switch
{
public:
    std::atomic<int32_t> current = game_state_index_simulation;
    std::atomic<int32_t> requested = game_state_index_simulation;

    // The hand-over to the vehicle editor, filled before it is asked for: the workbench
    // opened (its object id and a copy of the area, not present when none) and the vehicle
    // stored on it as the host sent it (a compressed workbench block; empty when none).
    uint32_t workbench_object = 0;
    c_workbench_area workbench;
    mm_byte_buffer workbench_data;

    bool is_switch_pending() const { return requested != current; }
};
