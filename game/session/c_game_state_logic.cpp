/*
 * Stores the world pointer that the appliers work on, without owning it.
 */
#include "game/session/c_game_state_logic.h"

c_game_state_logic::c_game_state_logic(c_scene* world)
    : scene(world)
{
}
