/*
 * Starts two threads that both ask for kind 28 and, once both are joined, checks that they got the
 * same row pointer with its sounds already filled in.
 */
#include "game/world/creatures/creature_types.h"

#include <gtest/gtest.h>

#include <thread>

// Two first callers at once meet one table, fully built.
TEST(creature_types_threads, two_threads_asking_at_once_share_one_built_table)
{
    creature_type_info* seen[2] = {nullptr, nullptr};
    std::thread a([&] { seen[0] = creature_types_get(28); });
    std::thread b([&] { seen[1] = creature_types_get(28); });
    a.join();
    b.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->anim_source_type, 28);
    EXPECT_EQ(seen[1]->sounds_alarm.size(), 7u);
}
