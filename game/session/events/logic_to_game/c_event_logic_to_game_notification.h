#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// A message box for the player: a title, a text and the style it is shown in.
class c_event_logic_to_game_notification : public event_logic_to_game_of_kind<1>
{
public:
    c_event_logic_to_game_notification(const mm_string& title_in, const mm_string& text_in, int32_t style_in)
        : title(title_in), text(text_in), style(style_in)
    {
    }

    mm_string title;
    mm_string text;
    int32_t style = 0;
};
