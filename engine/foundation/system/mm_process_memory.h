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

// Hands the pages the allocator holds free back to the system. The threads that build and
// run a session allocate from arenas of their own, which keep what the session freed
// resident after it ends; called once a large part of the heap was freed.
void process_memory_release_free();
