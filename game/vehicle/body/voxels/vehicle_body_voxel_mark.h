#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// A mark another system left at a voxel of a body (kind 2: a world fire burns there), which
// the body's compartment-fire handling reads.
struct vehicle_body_voxel_mark
{
    static constexpr uint32_t kind_fire = 2;

    mm_vec3_s32 voxel;
    uint32_t kind = 0;
};
