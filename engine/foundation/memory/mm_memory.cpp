#include "engine/foundation/memory/mm_memory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

void* mm_aligned_alloc(std::size_t size)
{
    if (size == 0)
        return nullptr;
    // The C library's malloc aligns to 16 on the platforms the game builds for, more cheaply
    // than aligned_alloc and without rounding the size up (a 20-byte string takes a 32-byte
    // chunk, not 48). An allocator that gives less (a checking one) is met with aligned_alloc.
    void* block = std::malloc(size);
    if (block != nullptr && (reinterpret_cast<std::uintptr_t>(block) & (mm_memory_alignment - 1)) != 0)
    {
        std::free(block);
        // aligned_alloc wants a multiple of the alignment.
        const std::size_t rounded = (size + mm_memory_alignment - 1) & ~(mm_memory_alignment - 1);
        block = std::aligned_alloc(mm_memory_alignment, rounded);
    }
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
    void* result = mm_aligned_alloc(new_size);
    if (block != nullptr)
    {
        std::memcpy(result, block, old_size < new_size ? old_size : new_size);
        mm_aligned_free(block);
    }
    return result;
}
