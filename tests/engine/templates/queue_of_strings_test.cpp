/*
 * Puts strings that own heap blocks into a queue that moves them by byte copy. The tests read the
 * texts back after the storage has grown and shrunk, and check that a new element starts empty and
 * that split adds to a queue without clearing it.
 */
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <gtest/gtest.h>

#include <string>

static_assert(mm_is_trivially_relocatable_v<mm_string>, "strings move through queues by byte copy");

TEST(queue_of_strings, new_elements_are_empty_strings_without_a_block)
{
    mm_queue<mm_string> list;
    mm_string* front = list.emplace_front();
    mm_string* back = list.emplace_back();
    EXPECT_TRUE(front->empty());
    EXPECT_STREQ(back->c_str(), "");
    EXPECT_EQ(front->capacity, 0u);
    EXPECT_EQ(back->capacity, 0u);
    back->assign_c_string("own");
    EXPECT_EQ(back->capacity, 32u);
    EXPECT_STREQ(front->c_str(), "");
}

TEST(queue_of_strings, strings_survive_growth_shrink_and_removal)
{
    mm_queue<mm_string> list;
    for (int i = 0; i < 200; ++i)
        list.emplace_back()->assign_c_string(std::to_string(i).c_str());
    EXPECT_EQ(list.get_capacity(), 256u);
    for (int i = 0; i < 150; ++i)
        list.pop_front();
    list.erase(0);
    // 200 less 150 pops and one erase leaves 49; texts 0 to 150 are gone, so element 0 reads 151.
    ASSERT_EQ(list.size(), 49u);
    for (uint32_t i = 0; i < list.size(); ++i)
        EXPECT_STREQ(list.at(i)->c_str(), std::to_string(151 + i).c_str());
    list.clear();
    EXPECT_EQ(list.get_capacity(), 0u);
}

TEST(queue_of_strings, split_appends_pieces_to_a_queue)
{
    mm_queue<mm_string> pieces;
    pieces.emplace_back()->assign_c_string("kept");
    mm_string("a,,b,").split(",", pieces);
    // One kept element plus four pieces, as the doubled and the trailing comma each yield an empty
    // string.
    ASSERT_EQ(pieces.size(), 5u);
    const char* expected[] = {"kept", "a", "", "b", ""};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_STREQ(pieces.at(i)->c_str(), expected[i]);
}
