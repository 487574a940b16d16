/*
 * Checks a list of raw pointers whose object is as small as one pointer: how its block grows and
 * shrinks, its ways to remove an item, and its copies and moves. The tests build lists through
 * list_of, change them, and read them back through items_of as plain integers. Contents are
 * compared as whole vectors, so a wrong order fails just as a wrong item does.
 */
#include "engine/templates/mm_pointer_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{
// A small first capacity shows growth and shrinking within a few items.
using short_list = mm_pointer_list<int, 4>;

// The list never dereferences its pointers: item k is the address k.
int* pointer_at(uintptr_t k)
{
    return reinterpret_cast<int*>(k);
}

short_list list_of(uintptr_t n)
{
    short_list list;
    // Starts at 1 because address 0 would be a null pointer, so an item's value is its index plus
    // one.
    for (uintptr_t k = 1; k <= n; ++k)
        list.push_back(pointer_at(k));
    return list;
}

std::vector<uintptr_t> items_of(const short_list& list)
{
    std::vector<uintptr_t> out;
    for (int* p : list)
        out.push_back(reinterpret_cast<uintptr_t>(p));
    return out;
}
} // namespace

TEST(pointer_list, is_one_pointer_and_holds_no_block_while_empty)
{
    // An object of one pointer's size has no room for a count or a capacity beside the pointer, so
    // an empty list must answer both without a block.
    static_assert(sizeof(short_list) == sizeof(void*));
    short_list list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.get_data(), nullptr);
    EXPECT_EQ(list.begin(), list.end());

    short_list copy(list);
    EXPECT_EQ(copy.get_data(), nullptr) << "a copy of an empty list allocates nothing";
    list.shrink_to_fit();
    EXPECT_EQ(list.get_data(), nullptr);

    // Emptied by each way out, the block is gone.
    short_list popped = list_of(1);
    popped.pop_back();
    short_list swapped = list_of(1);
    swapped.erase_swap_last(0);
    short_list erased = list_of(1);
    erased.erase(0);
    short_list cleared = list_of(9);
    cleared.clear();
    for (const short_list* emptied : {&popped, &swapped, &erased, &cleared})
    {
        EXPECT_EQ(emptied->size(), 0u);
        EXPECT_EQ(emptied->get_capacity(), 0u);
        EXPECT_EQ(emptied->get_data(), nullptr);
    }
}

TEST(pointer_list, grows_from_the_first_capacity_by_doubling_and_keeps_the_order)
{
    struct grow_case
    {
        uintptr_t pushed;
        uint32_t capacity;
    };
    // Capacities go 4, 8, 16, 32, 64: the fifth push finds 4 slots full and doubles them to 8,
    // while 33 items pass 32 and end in 64.
    const grow_case cases[] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {33, 64}};
    for (const grow_case& c : cases)
    {
        short_list list = list_of(c.pushed);
        EXPECT_EQ(list.size(), c.pushed);
        EXPECT_EQ(list.get_capacity(), c.capacity) << c.pushed;
        std::vector<uintptr_t> expected;
        for (uintptr_t k = 1; k <= c.pushed; ++k)
            expected.push_back(k);
        EXPECT_EQ(items_of(list), expected) << c.pushed;
        EXPECT_EQ(list.get(0), pointer_at(1));
        EXPECT_EQ(*list.at(c.pushed - 1), pointer_at(c.pushed));
        EXPECT_EQ(list.back(), pointer_at(c.pushed));
    }
}

TEST(pointer_list, removals_fill_the_hole_as_the_queue_does_and_shrink_the_block)
{
    struct remove_case
    {
        bool swap_last;
        uint32_t index;
        std::vector<uintptr_t> left;
    };
    // Swapping moves the last item into the hole, so 1 2 3 4 without index 0 is 4 2 3; erase
    // closes the gap in order and gives 2 3 4. For index 3 both agree, as the last item leaves no
    // hole.
    const remove_case cases[] = {
        {true, 0, {4, 2, 3}},  {true, 1, {1, 4, 3}},  {true, 3, {1, 2, 3}},
        {false, 0, {2, 3, 4}}, {false, 1, {1, 3, 4}}, {false, 3, {1, 2, 3}},
    };
    for (const remove_case& c : cases)
    {
        short_list list = list_of(4);
        if (c.swap_last)
            list.erase_swap_last(c.index);
        else
            list.erase(c.index);
        EXPECT_EQ(items_of(list), c.left) << c.swap_last << " " << c.index;
    }

    // Nine items take 16 slots; falling below 8 halves them once, but never below the first
    // capacity.
    short_list list = list_of(9);
    list.pop_back();
    EXPECT_EQ(list.get_capacity(), 16u);
    // The pop left 8 items, exactly half of 16, which is not yet below half. This removal leaves
    // 7, so the block halves to 8, and item 8 has moved to the front.
    list.erase_swap_last(0);
    EXPECT_EQ(list.get_capacity(), 8u);
    EXPECT_EQ(items_of(list), (std::vector<uintptr_t>{8, 2, 3, 4, 5, 6, 7}));
    while (list.size() > 1)
        list.pop_back();
    // Three items fall below half of 8 and bring the block to 4; a single item is below half of 4,
    // yet the block stays.
    EXPECT_EQ(list.get_capacity(), 4u);
    EXPECT_EQ(items_of(list), (std::vector<uintptr_t>{8}));
}

TEST(pointer_list, shrink_to_fit_keeps_the_items_and_the_next_push_grows_again)
{
    short_list list = list_of(5);
    list.shrink_to_fit();
    EXPECT_EQ(list.get_capacity(), 5u);
    EXPECT_EQ(items_of(list), (std::vector<uintptr_t>{1, 2, 3, 4, 5}));
    list.push_back(pointer_at(6));
    EXPECT_EQ(list.get_capacity(), 10u);
    EXPECT_EQ(items_of(list), (std::vector<uintptr_t>{1, 2, 3, 4, 5, 6}));

    short_list one = list_of(1);
    one.shrink_to_fit();
    EXPECT_EQ(one.get_capacity(), 1u);
    one.push_back(pointer_at(2));
    EXPECT_EQ(one.get_capacity(), 4u) << "growth is never below the first capacity";
}

TEST(pointer_list, copies_are_independent_and_a_move_leaves_the_source_empty)
{
    short_list source = list_of(5);
    short_list copy(source);
    copy.erase_swap_last(0);
    EXPECT_EQ(items_of(source), (std::vector<uintptr_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(items_of(copy), (std::vector<uintptr_t>{5, 2, 3, 4}));
    EXPECT_NE(copy.get_data(), source.get_data());

    short_list assigned = list_of(2);
    assigned = source;
    EXPECT_EQ(items_of(assigned), items_of(source));
    // An assignment that freed its own block before copying would lose the items here.
    assigned = assigned;
    EXPECT_EQ(items_of(assigned), items_of(source)) << "self-assignment keeps the items";

    // Taken before the move, since the source gives up its block; equal addresses below show that
    // the items were not copied.
    const int* const* block = source.get_data();
    short_list moved(std::move(source));
    EXPECT_EQ(moved.get_data(), block) << "a move hands the block over";
    EXPECT_EQ(source.get_data(), nullptr);
    EXPECT_EQ(source.size(), 0u);

    short_list target = list_of(3);
    target = std::move(moved);
    EXPECT_EQ(target.get_data(), block);
    EXPECT_EQ(items_of(target), (std::vector<uintptr_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(moved.empty());
}
