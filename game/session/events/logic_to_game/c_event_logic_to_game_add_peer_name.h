#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A player joined or was named anew: a row in the player list, and a name plate over the
// character when `show_name_plate` is set (every player but the local one).
class c_event_logic_to_game_add_peer_name : public event_logic_to_game_of_kind<3>
{
public:
    c_event_logic_to_game_add_peer_name(const mm_string& name_in, uint16_t peer_id_in, bool show_name_plate_in)
        : name(name_in), peer_id(peer_id_in), show_name_plate(show_name_plate_in ? 1 : 0)
    {
    }

    mm_string name;
    uint16_t peer_id = 0;
    uint8_t show_name_plate = 0;
};
