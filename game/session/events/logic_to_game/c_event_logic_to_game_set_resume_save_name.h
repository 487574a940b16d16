#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

// The save that "continue" loads from now on.
class c_event_logic_to_game_set_resume_save_name : public event_logic_to_game_of_kind<15>
{
public:
    explicit c_event_logic_to_game_set_resume_save_name(const mm_string& name_in) : name(name_in) {}

    mm_string name;
};
