#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

// The driving controls' labels of the seat the local player sits in; not shown (and empty
// texts) when the player sits in none.
class c_event_logic_to_game_update_pilot_seat_labels : public event_logic_to_game_of_kind<22>
{
public:
    c_event_logic_to_game_update_pilot_seat_labels(bool shown_in, const mm_string& first, const mm_string& second)
        : shown(shown_in), first_label(first), second_label(second)
    {
    }

    bool shown = false;
    mm_string first_label;
    mm_string second_label;
};
