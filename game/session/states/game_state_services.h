#pragma once

class c_game_state_hud;
class c_game_state_menus;
class c_game_state_renderer;

// The subsystems above the session as the game states reach them: the renderer, the HUD
// with the map, and the in-game menus. The running-game application state fills this with
// their implementations; a null member means the service is absent (its widgets are not
// built and its calls are skipped), so a session also runs without them.
struct game_state_services
{
    c_game_state_renderer* renderer = nullptr;
    c_game_state_hud* hud = nullptr;
    c_game_state_menus* menus = nullptr;
};
