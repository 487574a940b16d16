#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class c_scene;
class c_scene_object_edit_grid;
class c_scene_object_tile_zone;
class c_scene_tile_definition;
class c_scene_vehicle_group;

// The host's way to the workbenches of the world: the edit grids of live tiles, where
// vehicles are taken into the editor, spawned from it and sent back to it.

// A workbench reaches this far across the ground (x and z): a player or a vehicle beyond it
// is not at the workbench.
constexpr float workbench_reach = 250.0f;

// The placed objects of the live tile holding the point; null when no tile is there or it
// is not live.
c_scene_tile_definition* workbench_tile_at(const c_scene& world, const mm_vec3_f64& point);
// The tile's edit grid with that numeric id or that id text; null when the object is
// missing or not an edit grid.
c_scene_object_edit_grid* workbench_grid_by_number(c_scene_tile_definition& tile, uint32_t numeric_id);
c_scene_object_edit_grid* workbench_grid_by_name(c_scene_tile_definition& tile, const mm_string& id);
// Where players arrive at the grid: the tile's first vehicle zone named as the grid is.
c_scene_object_tile_zone* workbench_arrival_zone(c_scene_tile_definition& tile, const mm_string& grid_id);

// The tile cell whose workbench stock the grid draws on and fills.
mm_vec2_s32 workbench_cell(const c_scene_object_edit_grid& grid);
// The grid's box, half its size to each side of its origin.
mm_obb_f64 workbench_grid_box(const c_scene_object_edit_grid& grid);
// The vehicle's box: its bounds in its own frame, wherever they lie about its origin,
// placed by its transform.
mm_obb_f64 workbench_vehicle_box(const c_scene_vehicle_group& vehicle);
// Whether the vehicle's box meets the grid's.
bool workbench_holds_vehicle(const c_scene_object_edit_grid& grid, const c_scene_vehicle_group& vehicle);
// The point within `workbench_reach` of the grid's origin across the ground, measured in
// single precision as the peers measure it.
bool workbench_within_reach(const c_scene_object_edit_grid& grid, const mm_vec3_f64& point);
