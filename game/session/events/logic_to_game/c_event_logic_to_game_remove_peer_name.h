#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A peer left: its name plate and its row in the player list go.
class c_event_logic_to_game_remove_peer_name : public event_logic_to_game_of_kind<2>
{
public:
    explicit c_event_logic_to_game_remove_peer_name(uint16_t peer_id_in) : peer_id(peer_id_in) {}

    uint16_t peer_id = 0;
};
