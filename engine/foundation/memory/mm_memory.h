#pragma once

#include <cstddef>

// Container storage (strings, queues, arrays, pools, buffers) lives in heap blocks
// aligned to 16 bytes.
constexpr std::size_t mm_memory_alignment = 16;

// Returns a block of at least `size` bytes aligned to 16, or null for size 0.
void* mm_aligned_alloc(std::size_t size);
// Frees a block from mm_aligned_alloc or mm_aligned_realloc; null is allowed.
void mm_aligned_free(void* block);
// Resizes a block, keeping the first min(old_size, new_size) bytes. A null block
// allocates; a new size of 0 frees and returns null.
void* mm_aligned_realloc(void* block, std::size_t old_size, std::size_t new_size);
