#pragma once

#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A technology was researched: the HUD shows its notification.
class c_event_logic_to_game_research_complete : public event_logic_to_game_of_kind<55>
{
public:
    explicit c_event_logic_to_game_research_complete(uint32_t id) : tech_id(id) {}

    uint32_t tech_id = 0;
};
