/*
 * Rounds x and z to the nearest tile and turns tiles back into their centres; height is dropped,
 * so converted cells have y = 0.
 */
#include "engine/foundation/geometry/mm_tile_grid.h"

#include "engine/foundation/math/mm_float_to_int.h"

#include <cmath>

void world_to_tile_cell(const mm_vec3_f64& position, int32_t& out_i, int32_t& out_j)
{
    // Flooring before the truncation keeps negatives right: x = -600 gives floor(-0.1) = -1, where
    // truncation alone would give 0.
    out_i = math_trunc_to_s32(std::floor(position.x * 0.001 + 0.5));
    out_j = math_trunc_to_s32(std::floor(position.z * 0.001 + 0.5));
}

mm_vec3_f64 tile_cell_to_world(int32_t i, int32_t j)
{
    return {double(i) * 1000.0, 0.0, double(j) * 1000.0};
}

mm_vec3_f64 tile_cell_vec_to_world(const mm_vec2_s32& cell)
{
    return tile_cell_to_world(cell.x, cell.y);
}
