/*
 * Checks a set of pointers kept in one queue sorted by address. Pointers go in through insert,
 * which drops repeats, and find gives the position that the last test uses to erase straight from
 * the queue. That test runs the same steps on a std::set and compares the two.
 */
#include "engine/templates/mm_pointer_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace
{
// The set never dereferences its pointers, so any address will do.
const int* address(uintptr_t a)
{
    return reinterpret_cast<const int*>(a);
}

std::vector<uintptr_t> set_contents(const mm_pointer_set<const int>& s)
{
    std::vector<uintptr_t> out;
    for (const int* p : s.queue)
        out.push_back(reinterpret_cast<uintptr_t>(p));
    return out;
}
} // namespace

TEST(pointer_set, keeps_pointers_once_in_ascending_address_order)
{
    mm_pointer_set<const int> s;
    // A value that no search here could yield, so the check after the miss shows that a failed
    // find leaves index untouched.
    uint32_t index = 99;
    EXPECT_FALSE(s.find(address(10), index));
    EXPECT_EQ(index, 99u);

    s.insert(address(30));
    s.insert(address(10));
    s.insert(address(20));
    s.insert(address(20));
    EXPECT_EQ(set_contents(s), (std::vector<uintptr_t>{10, 20, 30}));
    EXPECT_TRUE(s.find(address(10), index));
    EXPECT_EQ(index, 0u);
    // One miss below, two between and one above the stored addresses; index keeps the 0 of the
    // last hit.
    for (uintptr_t miss : {uintptr_t(5), uintptr_t(15), uintptr_t(25), uintptr_t(35)})
    {
        EXPECT_FALSE(s.find(address(miss), index)) << miss;
        EXPECT_EQ(index, 0u);
    }
}

TEST(pointer_set, compares_whole_addresses_not_their_low_32_bits)
{
    if (sizeof(void*) < 8)
        GTEST_SKIP();
    mm_pointer_set<const int> s;
    uintptr_t high = uintptr_t(1) << 32;
    s.insert(address(high + 0x10));
    s.insert(address(0x20));
    s.insert(address(high + 0x20)); // same low bits as 0x20
    // Judged by the low halves alone, high + 0x10 would come first and high + 0x20 would pass for
    // a repeat of 0x20.
    EXPECT_EQ(set_contents(s), (std::vector<uintptr_t>{0x20, high + 0x10, high + 0x20}));
    EXPECT_TRUE(s.contains(address(0x20)));
    EXPECT_TRUE(s.contains(address(high + 0x20)));
    EXPECT_FALSE(s.contains(address(high + 0x30)));
}

TEST(pointer_set, matches_a_reference_set_through_inserts_and_removals)
{
    mm_pointer_set<const int> s;
    std::set<uintptr_t> reference;
    // A fixed scatter of addresses, several inserted twice; the head of the ring moves
    // as elements go from the front.
    uint32_t x = 12345;
    for (int i = 0; i < 600; ++i)
    {
        x = x * 1103515245u + 12345u;
        // Gives multiples of 8 from 16 to 16 + 799 * 8 = 6408.
        uintptr_t a = 16 + (x >> 8) % 800 * 8;
        s.insert(address(a));
        reference.insert(a);
        if (i % 7 == 6)
        {
            // An insert came just before in the same pass, so the reference is not empty; its
            // smallest address must sit at index 0.
            uintptr_t victim = *reference.begin();
            uint32_t index;
            ASSERT_TRUE(s.find(address(victim), index));
            ASSERT_EQ(index, 0u);
            s.queue.erase(index);
            reference.erase(victim);
        }
    }
    EXPECT_EQ(set_contents(s), std::vector<uintptr_t>(reference.begin(), reference.end()));
    // Runs from 8 to 6424, so it also asks for addresses below and above any that could have been
    // inserted.
    for (uintptr_t a = 8; a < 16 + 800 * 8 + 16; a += 8)
        ASSERT_EQ(s.contains(address(a)), reference.count(a) == 1) << a;
}
