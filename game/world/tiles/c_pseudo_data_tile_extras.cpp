#include "game/world/tiles/c_pseudo_data_tile.h"

// The parked vehicles, fuel links and animals of a live tile arrive with their own code;
// until then a tile goes live without them.
void c_pseudo_data_tile::apply_activation_extras(tile_cell_world& world)
{
    (void)world;
}

void c_pseudo_data_tile::update_fuel_points(tile_cell_world& world)
{
    (void)world;
}
