#pragma once

#include "engine/foundation/memory/mm_memory.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

// Hands out fixed-size slots for many short-lived records of one type and frees them all
// at once. Slots come from blocks of 32 with a 32-bit occupancy mask, so allocating touches
// the heap only when every block is full. Single slots are never given back: clear is the
// only release, and slots never move, so pointers stay valid until then.
template <typename T>
class mm_slot_pool
{
    // Blocks are freed without running destructors.
    static_assert(std::is_trivially_destructible_v<T>, "pool slots are released without destruction");
    static_assert(alignof(T) <= mm_memory_alignment, "pool blocks are 16-byte aligned");

public:
    static constexpr uint32_t slots_per_block = 32;
    // The block array grows by this many entries at a time.
    static constexpr uint32_t array_step = 32;

    mm_slot_pool() = default;
    ~mm_slot_pool() { clear(); }
    mm_slot_pool(const mm_slot_pool&) = delete;
    mm_slot_pool& operator=(const mm_slot_pool&) = delete;

    // A free slot, marked in use and default-initialised: T's member initialisers run (the
    // path finder's node nulls its path point that way) and the rest is left to the caller.
    T* allocate()
    {
        for (uint32_t b = 0; b < block_count; ++b)
        {
            uint32_t& mask = block_mask(blocks[b]);
            if (mask == 0xFFFFFFFFu)
                continue;
            uint32_t j = uint32_t(std::countr_one(mask));
            mask |= 1u << j;
            ++live_count;
            return ::new (slot_address(blocks[b], j)) T;
        }

        uint32_t n = block_count;
        if (blocks == nullptr)
        {
            blocks = static_cast<void**>(mm_aligned_alloc(array_step * sizeof(void*)));
            std::memset(blocks, 0, array_step * sizeof(void*));
        }
        else if (n % array_step == 0)
        {
            blocks = static_cast<void**>(
                mm_aligned_realloc(blocks, n * sizeof(void*), (n + array_step) * sizeof(void*)));
            std::memset(blocks + n, 0, array_step * sizeof(void*));
        }
        void* block = mm_aligned_alloc(block_size);
        blocks[n] = block;
        block_count = n + 1;
        block_mask(block) = 1u;
        ++live_count;
        return ::new (slot_address(block, 0)) T;
    }

    // Frees every block and the block array; every slot handed out becomes invalid.
    void clear()
    {
        for (uint32_t b = 0; b < block_count; ++b)
        {
            live_count -= uint32_t(std::popcount(block_mask(blocks[b])));
            mm_aligned_free(blocks[b]);
            blocks[b] = nullptr;
        }
        block_count = 0;
        mm_aligned_free(blocks);
        blocks = nullptr;
    }

    uint32_t get_block_count() const { return block_count; }
    uint32_t get_live_count() const { return live_count; }

private:
    // The mask comes first; the slots follow at the type's own alignment so that 8-byte
    // fields stay aligned.
    static constexpr std::size_t slots_offset =
        (sizeof(uint32_t) + alignof(T) - 1) / alignof(T) * alignof(T);
    static constexpr std::size_t block_size = slots_offset + slots_per_block * sizeof(T);

    static uint32_t& block_mask(void* block) { return *static_cast<uint32_t*>(block); }
    static void* slot_address(void* block, uint32_t j)
    {
        return static_cast<unsigned char*>(block) + slots_offset + j * sizeof(T);
    }

    void** blocks = nullptr;
    uint32_t block_count = 0;
    uint32_t live_count = 0;
};
