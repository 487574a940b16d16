#pragma once

class c_world_tile_layout;

// The sea floor's height under the world point (x, z), pinned to the layout's islands as the
// tiles' terrain is.
float tile_layout_sea_floor_height(const c_world_tile_layout& layout, double x, double z);
