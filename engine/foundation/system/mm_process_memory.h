#pragma once

#include <cstdint>

// The memory the process holds: its resident set now and the most it has held since it
// started, in bytes; 0 for a figure the system does not give.
struct mm_process_memory
{
    uint64_t resident_bytes = 0;
    uint64_t peak_bytes = 0;
};

mm_process_memory process_memory();
