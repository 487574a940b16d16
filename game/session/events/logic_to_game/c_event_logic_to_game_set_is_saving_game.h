/*
 * Posts the saving flag to the main thread, whose handler treats any value other than zero as
 * saving.
 */
#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The saving indicator on or off.
class c_event_logic_to_game_set_is_saving_game : public event_logic_to_game_of_kind<24>
{
public:
    explicit c_event_logic_to_game_set_is_saving_game(uint8_t saving_in) : saving(saving_in) {}

    uint8_t saving = 0;
};
