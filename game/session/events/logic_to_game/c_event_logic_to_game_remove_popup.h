#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// Every popup with the id goes.
class c_event_logic_to_game_remove_popup : public event_logic_to_game_of_kind<64>
{
public:
    explicit c_event_logic_to_game_remove_popup(int32_t popup_id_in) : popup_id(popup_id_in) {}

    int32_t popup_id = 0;
};
