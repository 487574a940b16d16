/*
 * Checks that mm_array builds, destroys and moves its elements correctly. A change of count throws
 * the old elements away and builds new ones, so nothing survives a resize to another size. The
 * counted type tallies constructions and destructions in two globals, which the tests using it set
 * to zero first.
 */
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace
{
int constructed = 0;
int destroyed = 0;

struct counted
{
    counted()
    {
        // Throwing before the increment keeps the tallies comparable, since an object whose
        // constructor throws is never destroyed. The default of -1 never matches, as constructed
        // starts at 0.
        if (constructed == throw_at)
            throw std::runtime_error("no more");
        ++constructed;
    }
    ~counted() { ++destroyed; }
    int value = 7;
    static inline int throw_at = -1;
};
} // namespace

TEST(array, resize_rebuilds_every_element_unless_the_count_is_unchanged)
{
    mm_array<mm_string> texts;
    texts.resize(3);
    ASSERT_EQ(texts.count, 3u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(texts.data) % 16, 0u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(texts.at(i)->empty());
        EXPECT_EQ(texts.at(i)->capacity, 0u); // each element is a fresh "", which takes no block
    }
    texts.at(1)->assign_c_string("kept");
    texts.resize(3);
    EXPECT_STREQ(texts.at(1)->c_str(), "kept");
    texts.resize(4);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(texts.at(i)->empty()) << i;

    // Same block size, other count: still rebuilt.
    mm_array<uint8_t> bytes;
    bytes.resize(1);
    *bytes.at(0) = 9;
    bytes.resize(2);
    EXPECT_EQ(*bytes.at(0), 0);
    EXPECT_EQ(*bytes.at(1), 0);

    bytes.resize(0);
    EXPECT_EQ(bytes.data, nullptr);
    EXPECT_EQ(bytes.count, 0u);
    bytes.resize(0);
    EXPECT_EQ(bytes.data, nullptr);
}

TEST(array, destroys_each_element_once_and_owned_pointees_with_it)
{
    constructed = destroyed = 0;
    {
        mm_array<counted> a;
        a.resize(5);
        EXPECT_EQ(constructed, 5);
        EXPECT_EQ(a.at(4)->value, 7);
        // All 5 old elements go and 2 new ones are built, giving 7 constructed; the end of the
        // scope destroys the last 2.
        a.resize(2);
        EXPECT_EQ(destroyed, 5);
    }
    EXPECT_EQ(constructed, 7);
    EXPECT_EQ(destroyed, 7);

    constructed = destroyed = 0;
    {
        mm_array<std::unique_ptr<counted>> owners;
        owners.resize(3);
        EXPECT_EQ(*owners.at(2), nullptr);
        owners.at(0)->reset(new counted);
        owners.at(2)->reset(new counted);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(array, an_element_that_fails_to_construct_leaves_the_array_empty)
{
    constructed = destroyed = 0;
    mm_array<counted> a;
    a.resize(2);
    // The first resize leaves constructed at 2 and three new elements raise it to 5, so the fourth
    // throws. The 2 old and 3 new elements must all be destroyed.
    counted::throw_at = 5; // the fourth element of the next build throws
    EXPECT_THROW(a.resize(4), std::runtime_error);
    // Reset because the value is shared, and another test that builds a sixth element would throw
    // too.
    counted::throw_at = -1;
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(constructed, destroyed);
}

TEST(array, moving_hands_the_block_over_and_empties_the_source)
{
    mm_array<mm_string> a;
    a.resize(3);
    a.at(2)->assign_c_string("kept");
    // Kept to show that the move passes on the same block instead of copying the strings.
    char* block = reinterpret_cast<char*>(a.data);

    mm_array<mm_string> b(std::move(a));
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.count, 0u);
    EXPECT_EQ(reinterpret_cast<char*>(b.data), block);
    EXPECT_STREQ(b.at(2)->c_str(), "kept");

    mm_array<mm_string> c;
    c.resize(5);
    c = std::move(b);  // c's own five strings are freed (the leak checker would see them)
    EXPECT_EQ(c.count, 3u);
    EXPECT_EQ(b.count, 0u);
    EXPECT_STREQ(c.at(2)->c_str(), "kept");
}
