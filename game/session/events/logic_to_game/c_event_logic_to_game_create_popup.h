#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A new, empty popup with the id; its values follow with a set.
class c_event_logic_to_game_create_popup : public event_logic_to_game_of_kind<65>
{
public:
    explicit c_event_logic_to_game_create_popup(int32_t popup_id_in) : popup_id(popup_id_in) {}

    int32_t popup_id = 0;
};
