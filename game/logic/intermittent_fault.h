#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// The intermittent fault of a damaged logic block: it works `phase` + 5 ticks, then rests
// 5 × (phase mod 5) + 6, and so on. The phase comes from the voxel position, so the blocks
// of one vehicle fail out of step.

// 0 to 29. Unsigned, so far negative positions wrap to a large value rather than a
// negative remainder.
inline uint32_t intermittent_fault_phase(const mm_vec3_s32& voxel)
{
    const uint32_t sum = 7u * uint32_t(voxel.x) + 11u * uint32_t(voxel.y) + 13u * uint32_t(voxel.z) + 31744u;
    return sum % 30u;
}

// Moves the cycle's counter on one tick; whether the block works in this tick.
inline bool intermittent_fault_works(uint32_t& counter, uint32_t phase)
{
    const uint32_t n = counter + 1;
    counter = n > phase + 5 * (phase % 5 + 2) ? 0 : n;
    return n <= phase + 5;
}
