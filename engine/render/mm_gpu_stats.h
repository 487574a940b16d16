#pragma once

#include <cstdint>

// Process-wide counters of the GL objects the program owns and the bytes they hold, shown
// by the developer overlay. Plain integers: only the GL thread changes them.
struct mm_gpu_stats
{
    uint32_t program_count = 0;
    uint32_t buffer_count = 0;
    uint32_t texture_count = 0;
    uint32_t target_count = 0;
    uint32_t composite_count = 0;
    uint32_t program_bytes = 0;
    uint32_t buffer_bytes = 0;
    uint32_t texture_bytes = 0;
    uint32_t target_bytes = 0;
    uint32_t composite_bytes = 0;
    // Buffer uploads since the overlay last read (and zeroed) this.
    uint32_t uploads = 0;
};

mm_gpu_stats* gpu_stats_instance();
