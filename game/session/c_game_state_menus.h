#pragma once

// The in-game menus' service to a game state. The menus sit above the session and
// implement it; a game state without one builds no menu and skips every call to it.
class c_game_state_menus
{
public:
    virtual ~c_game_state_menus() = default;
};
