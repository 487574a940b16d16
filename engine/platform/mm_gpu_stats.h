#pragma once

#include <cstdint>

// Process-wide counters of GPU objects, kept on the main thread where GL objects are made
// and released, and read by the overlay.
struct mm_gpu_stats
{
    uint32_t programs = 0;
    uint32_t buffers = 0;
    uint32_t textures = 0;
    uint32_t targets = 0;
    uint32_t composites = 0;
    // Byte totals in the same order; programs and composites have none.
    uint32_t program_bytes = 0;
    uint32_t buffer_bytes = 0;
    uint32_t texture_bytes = 0;
    uint32_t target_bytes = 0;
    uint32_t composite_bytes = 0;
    // Buffer uploads since the overlay last read (and zeroed) this.
    uint32_t uploads = 0;
};

mm_gpu_stats* gpu_stats_instance();
