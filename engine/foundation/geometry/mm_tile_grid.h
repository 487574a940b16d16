#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// The tile grid: cells of 1000 m on the world's x and z, cell (i, j) centred on
// (1000 i, 0, 1000 j); a cell covers [1000 i - 500, 1000 i + 500) on x, likewise on z.
void world_to_tile_cell(const mm_vec3_f64& position, int32_t& out_i, int32_t& out_j);
mm_vec3_f64 tile_cell_to_world(int32_t i, int32_t j);
mm_vec3_f64 tile_cell_vec_to_world(const mm_vec2_s32& cell);
