/*
 * Hands out heap blocks aligned to mm_memory_alignment; a size of 0 gives null, and running out of
 * memory throws std::bad_alloc.
 */
#include "engine/foundation/mm_memory.h"

#include <cstdlib>
#include <cstring>
#include <new>

void* mm_aligned_alloc(std::size_t size)
{
    if (size == 0)
        return nullptr;
    // aligned_alloc wants a multiple of the alignment.
    std::size_t rounded = (size + mm_memory_alignment - 1) & ~(mm_memory_alignment - 1);
    void* block = std::aligned_alloc(mm_memory_alignment, rounded);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void mm_aligned_free(void* block)
{
    std::free(block);
}

void* mm_aligned_realloc(void* block, std::size_t old_size, std::size_t new_size)
{
    if (new_size == 0)
    {
        mm_aligned_free(block);
        return nullptr;
    }
    // Allocating first means that a throw leaves the old block valid and still owned by the
    // caller. Bytes gained by growing are not initialised.
    void* result = mm_aligned_alloc(new_size);
    if (block != nullptr)
    {
        std::memcpy(result, block, old_size < new_size ? old_size : new_size);
        mm_aligned_free(block);
    }
    return result;
}
