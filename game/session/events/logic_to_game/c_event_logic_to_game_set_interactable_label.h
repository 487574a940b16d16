#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

// The label the HUD shows for the object under the cursor, rebuilt by the logic when what
// the player looks at changed without the player looking elsewhere (a character starting or
// stopping to follow).
class c_event_logic_to_game_set_interactable_label : public event_logic_to_game_of_kind<47>
{
public:
    explicit c_event_logic_to_game_set_interactable_label(const mm_string& text) : label(text) {}

    mm_string label;
};
