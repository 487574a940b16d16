/*
 * Overwrites the career's money and research points with the given totals, adding nothing.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/world/scene/c_scene.h"

void c_game_state_logic::apply_set_currency(int32_t currency, int32_t research_points)
{
    scene->career.currency = currency;
    scene->career.research_points = research_points;
}
