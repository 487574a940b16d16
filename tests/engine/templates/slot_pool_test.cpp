#include "engine/templates/mm_slot_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace
{

// Shaped like the path finder's node: links, then 8-byte fields after a 4-byte one.
struct path_node
{
    path_node* links[2];
    uint32_t flags;
    void* path_point = nullptr;
    double cost;
};

struct byte_record
{
    uint8_t value;
};

template <typename T>
bool aligned(const T* p)
{
    return reinterpret_cast<uintptr_t>(p) % alignof(T) == 0;
}

TEST(slot_pool, hands_out_distinct_aligned_slots_across_block_and_array_growth)
{
    mm_slot_pool<path_node> pool;
    std::vector<path_node*> slots;
    std::set<path_node*> distinct;
    // 1,100 slots: 35 blocks, so the block array grows past its first 32 entries.
    for (int i = 0; i < 1100; ++i)
    {
        path_node* node = pool.allocate();
        ASSERT_TRUE(aligned(node));
        EXPECT_EQ(node->path_point, nullptr);
        // Fill the whole slot: a slot that overlapped its neighbour or the mask shows up
        // below or under ASan.
        node->links[0] = node->links[1] = node;
        node->flags = uint32_t(i);
        node->path_point = node;
        node->cost = i;
        slots.push_back(node);
        distinct.insert(node);
        EXPECT_EQ(pool.get_live_count(), uint32_t(i + 1));
        EXPECT_EQ(pool.get_block_count(), uint32_t(i / 32 + 1));
    }
    EXPECT_EQ(distinct.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i)
    {
        EXPECT_EQ(slots[i]->flags, uint32_t(i));
        EXPECT_EQ(slots[i]->path_point, slots[i]);
        EXPECT_EQ(slots[i]->cost, double(i));
    }
    // Slots of one block lie side by side, slot 0 of block 1 starts a new block.
    EXPECT_EQ(slots[31], slots[0] + 31);
    EXPECT_NE(slots[32], slots[0] + 32);
}

TEST(slot_pool, clear_releases_everything_and_the_pool_starts_again)
{
    mm_slot_pool<path_node> pool;
    for (int i = 0; i < 70; ++i)
        pool.allocate();
    pool.clear();
    EXPECT_EQ(pool.get_block_count(), 0u);
    EXPECT_EQ(pool.get_live_count(), 0u);
    pool.clear(); // a second clear finds no blocks

    path_node* first = pool.allocate();
    EXPECT_EQ(pool.get_block_count(), 1u);
    EXPECT_EQ(pool.get_live_count(), 1u);
    EXPECT_EQ(first->path_point, nullptr);
    // The destructor releases what is left (LeakSanitizer checks).
    for (int i = 0; i < 40; ++i)
        pool.allocate();
}

TEST(slot_pool, small_types_pack_after_the_mask)
{
    mm_slot_pool<byte_record> pool;
    byte_record* a = pool.allocate();
    byte_record* b = pool.allocate();
    EXPECT_EQ(b, a + 1);
    for (int i = 0; i < 30; ++i)
        pool.allocate()->value = uint8_t(i);
    a->value = 7;
    b->value = 9;
    EXPECT_EQ(pool.get_block_count(), 1u);
    pool.allocate();
    EXPECT_EQ(pool.get_block_count(), 2u);
}

} // namespace
