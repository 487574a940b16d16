#pragma once

#include <cstddef>

// Chunks of 64 KiB, aligned to their size, carved from spans of one huge page each that the
// kernel is asked to back with a huge page: memory that is made in one pass and then walked
// (a parsed XML tree) misses the TLB at nearly every node on 4 KiB pages. Spans left empty
// are kept, up to a bound, for the next taker rather than faulted in again. Safe from any
// thread.
constexpr std::size_t mm_huge_page_chunk_size = 64 * 1024;

// Throws std::bad_alloc when the system has no memory left.
void* mm_huge_page_chunk_take();
// A chunk from mm_huge_page_chunk_take.
void mm_huge_page_chunk_give(void* chunk);
