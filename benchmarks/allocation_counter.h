#pragma once

#include <cstddef>
#include <cstdint>

// The heap allocations of the program while counting is on: a benchmark linking
// allocation_counter.cpp replaces the C allocator's entry points with ones that call the C
// library's own and count while asked to (off, they add one flag test, so timed work can
// run uncounted). The counts cover every thread; read them around work done on one thread
// at a time.
struct allocation_counts
{
    // Allocations made so far (malloc, calloc, realloc of a null block, the aligned ones).
    uint64_t allocations = 0;
    // Bytes held now, by the allocator's usable size of each live block.
    int64_t live_bytes = 0;
};

allocation_counts allocation_counts_now();
void allocation_counting(bool on);
