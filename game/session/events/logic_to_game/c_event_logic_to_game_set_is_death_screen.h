#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// Shows or hides the local player's death screen.
class c_event_logic_to_game_set_is_death_screen : public event_logic_to_game_of_kind<18>
{
public:
    explicit c_event_logic_to_game_set_is_death_screen(bool shown_in) : shown(shown_in) {}

    bool shown = false;
};
