#pragma once

#include "engine/foundation/text/mm_string.h"
#include "game/session/events/c_event_logic_to_game.h"

// A line for the chat box: who said it and what.
class c_event_logic_to_game_chat_message : public event_logic_to_game_of_kind<4>
{
public:
    c_event_logic_to_game_chat_message(const mm_string& sender_in, const mm_string& message_in)
        : sender(sender_in), message(message_in)
    {
    }

    mm_string sender;
    mm_string message;
};
