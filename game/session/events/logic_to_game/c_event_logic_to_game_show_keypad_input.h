#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The player pressed a keypad: its entry screen opens with the block's name, the labels and
// values of its numbers and its kind (5 one value, 6 two), and remembers the block's address
// for the values the player types. The fields stand in the order the keypad popup's `show`
// takes them.
class c_event_logic_to_game_show_keypad_input : public event_logic_to_game_of_kind<35>
{
public:
    mm_string title;
    mm_string value_1_name;
    mm_string value_2_name;
    float value_1 = 0.0f;
    float value_2 = 0.0f;
    int32_t button_type = 0;
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_s32 voxel_position;
    // Where on the block it was pressed, in the block's frame.
    mm_vec3 press_point;
};
