#pragma once

#include "game/session/c_event_game_to_logic.h"
#include "game/session/event_queue.h"

class game_settings;

// What the main thread posts for the logic thread, drained whole once a logic tick before
// anything else of the tick. The post functions of the event kinds come with their first
// posters.
class c_event_game_to_logic_queue : public event_queue<c_event_game_to_logic>
{
public:
    // A copy of the whole record, taken now.
    void push_set_game_settings(const game_settings& settings);
};
