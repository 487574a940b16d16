/*
 * Checks that writing to a 64 MiB block shows in the process's resident and peak sizes.
 */
#include "engine/foundation/system/mm_process_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(process_memory, the_resident_set_grows_with_the_memory_touched_and_the_peak_keeps_it)
{
    const mm_process_memory before = process_memory();
    ASSERT_GT(before.resident_bytes, 0u);
    ASSERT_GT(before.peak_bytes, 0u);

    constexpr size_t touched = size_t(64) << 20;
    std::unique_ptr<char[]> block(new char[touched]);
    // Writing is what brings the pages in; a fresh block this large may be address space only, and
    // the sizes would barely move.
    std::memset(block.get(), 1, touched);
    const mm_process_memory during = process_memory();
    // Most of the block is resident while it is used.
    EXPECT_GE(during.resident_bytes, before.resident_bytes + (touched * 3) / 4);
    EXPECT_GE(during.peak_bytes, before.resident_bytes + (touched * 3) / 4);
    EXPECT_EQ(block[touched - 1], 1);
}
