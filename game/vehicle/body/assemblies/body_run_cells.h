#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>
#include <cstdlib>

// Cells of a straight run stepped from a body cell; a step that would leave the body's
// voxel range (or wrap) ends the run.
inline bool run_cell_step(const mm_vec3_s32& cell, const mm_vec3_s32& step, int32_t limit, mm_vec3_s32& out)
{
    const int64_t x = int64_t(cell.x) + step.x;
    const int64_t y = int64_t(cell.y) + step.y;
    const int64_t z = int64_t(cell.z) + step.z;
    if (std::llabs(x) > limit || std::llabs(y) > limit || std::llabs(z) > limit)
        return false;
    out = {int32_t(x), int32_t(y), int32_t(z)};
    return true;
}
