#pragma once

#include "game/session/events/c_event_logic_to_game.h"
#include "game/session/interaction/interactable_tooltip_data.h"

// The tooltip of the target the local player looks at, posted once a tick.
class c_event_logic_to_game_update_interactable_tooltip : public event_logic_to_game_of_kind<23>
{
public:
    c_event_logic_to_game_update_interactable_tooltip() = default;
    explicit c_event_logic_to_game_update_interactable_tooltip(const interactable_tooltip_data& data_in)
        : data(data_in)
    {
    }

    interactable_tooltip_data data;
};
