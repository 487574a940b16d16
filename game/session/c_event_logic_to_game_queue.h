#pragma once

#include "game/session/c_event_logic_to_game.h"
#include "game/session/event_queue.h"

// What the logic thread and the event appliers running on it post for the main thread.
// The post functions of the event kinds come with their first posters.
class c_event_logic_to_game_queue : public event_queue<c_event_logic_to_game>
{
};
