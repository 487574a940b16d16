/*
 * Passes the map popup a yes or no made from a vehicle count: zero asks to hide the workbench
 * confirmation, one or more to show it, and nothing happens when own yields no map.
 */
#include "game/ui/c_game_state_hud_ui.h"

#include "game/ui/map/c_mission_map.h"

void c_game_state_hud_ui::set_map_vehicle_popup(c_mission_map_base& map, uint32_t vehicles_on_workbench)
{
    if (c_mission_map* found = own(map))
        found->show_workbench_confirmation(vehicles_on_workbench != 0);
}
