#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The local player lies down in a bed (the sleep screen) or gets up.
class c_event_logic_to_game_set_is_in_bed : public event_logic_to_game_of_kind<17>
{
public:
    explicit c_event_logic_to_game_set_is_in_bed(bool in_bed_in) : in_bed(in_bed_in) {}

    bool in_bed = false;
};
