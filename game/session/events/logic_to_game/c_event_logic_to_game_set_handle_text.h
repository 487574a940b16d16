#pragma once

#include "game/session/events/c_event_logic_to_game.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// Where a hand's release prompt stands: the gripped block's voxel centre in the world.
class c_event_logic_to_game_set_handle_text : public event_logic_to_game_of_kind<49>
{
public:
    c_event_logic_to_game_set_handle_text(int32_t handle_in, const mm_vec3_f64& position_in)
        : handle(handle_in), position(position_in)
    {
    }

    // 1 the right hand, 0 the left.
    int32_t handle = 0;
    mm_vec3_f64 position;
};
