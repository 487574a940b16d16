#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

// The keypad entry screen open on this peer shows new values: the names of its two values,
// the values and the keypad's "button_type" (5 one value, 6 two).
class c_event_logic_to_game_update_keypad_input : public event_logic_to_game_of_kind<37>
{
public:
    mm_string value_1_name;
    mm_string value_2_name;
    float value_1 = 0.0f;
    float value_2 = 0.0f;
    int32_t button_type = 0;
};
