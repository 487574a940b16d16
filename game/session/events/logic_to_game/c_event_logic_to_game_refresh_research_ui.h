#pragma once

#include "game/session/events/c_event_logic_to_game.h"

// The node states changed: the research view lays itself out again.
class c_event_logic_to_game_refresh_research_ui : public event_logic_to_game_of_kind<56>
{
};
