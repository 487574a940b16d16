/*
 * Fills a c_workbench_area with the grid's values and marks it present, keeping the grid's address
 * only as an identity to compare.
 */
#include "game/session/states/workbench_area.h"

#include "game/world/objects/zones/c_scene_object_edit_grid.h"

c_workbench_area workbench_area_of(const c_scene_object_edit_grid& grid)
{
    c_workbench_area area;
    area.present = true;
    area.object = &grid;
    area.id = grid.id;
    area.transform = grid.transform;
    area.size = grid.size;
    area.is_static = grid.is_static;
    area.default_vehicle = grid.default_vehicle;
    return area;
}
