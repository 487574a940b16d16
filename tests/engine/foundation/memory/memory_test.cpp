/*
 * Sweeps block sizes 1 to 300 through allocation, resize and free, filling each block with its
 * size so that a byte lost or mixed up in a resize shows.
 */
#include "engine/foundation/memory/mm_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Every container block is 16-byte aligned whatever its size, and a resize keeps the bytes
// both sizes hold.
TEST(memory, blocks_are_aligned_for_every_size_and_resizes_keep_their_bytes)
{
    std::vector<void*> blocks;
    for (std::size_t size = 1; size <= 300; ++size)
    {
        void* block = mm_aligned_alloc(size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % mm_memory_alignment, 0u) << size;
        std::memset(block, int(size & 0xFF), size);
        blocks.push_back(block);
    }
    for (std::size_t size = 1; size <= 300; ++size)
    {
        // Multiples of three shrink and the rest double: 3 becomes 2, 300 becomes 151, 4 becomes
        // 8.
        const std::size_t new_size = size % 3 == 0 ? size / 2 + 1 : size * 2;
        auto* block = static_cast<unsigned char*>(mm_aligned_realloc(blocks[size - 1], size, new_size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % mm_memory_alignment, 0u) << size;
        for (std::size_t i = 0; i < (size < new_size ? size : new_size); ++i)
            ASSERT_EQ(block[i], (unsigned char)(size & 0xFF)) << size << " at " << i;
        blocks[size - 1] = block;
    }
    EXPECT_EQ(mm_aligned_alloc(0), nullptr);
    // blocks[0] holds 2 bytes since the loop above. Resizing it to 0 returns null and gives the
    // block up, so the frees below start at 1.
    EXPECT_EQ(mm_aligned_realloc(blocks[0], 2, 0), nullptr);
    for (std::size_t i = 1; i < blocks.size(); ++i)
        mm_aligned_free(blocks[i]);
    mm_aligned_free(nullptr);
}
