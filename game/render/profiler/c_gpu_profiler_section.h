#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// One named stage of the 3D frame and the GPU time it took when last measured.
struct c_gpu_profiler_section
{
    // The timer query around the stage; 0 until the frame makes one.
    uint32_t query = 0;
    mm_string name;
    uint64_t elapsed_ns = 0;
};
