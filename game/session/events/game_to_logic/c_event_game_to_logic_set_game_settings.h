#pragma once

#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_game_to_logic.h"

// The rules of the game as the main thread changed them, whole: the logic thread alone
// writes the live record while it runs, and takes this copy at the start of its next tick.
// Like every event of the queue it never leaves the process.
class c_event_game_to_logic_set_game_settings : public event_game_to_logic_of_kind<64>
{
public:
    explicit c_event_game_to_logic_set_game_settings(const game_settings& settings_in) : settings(settings_in) {}

    game_settings settings;

    // The post's number (from 1): the logic publishes the last it applied, so a poster can tell
    // which of its changes a published copy already holds.
    uint32_t serial = 0;
};
