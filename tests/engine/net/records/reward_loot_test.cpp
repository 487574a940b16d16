/*
 * Replays the generator from the same seed to predict what draw_loot must queue, once with
 * everything unlocked and once with research still open. The prediction works only if both sides
 * take their numbers in the same order: money first, then shares.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/net/records/event_item_records.h"

#include <gtest/gtest.h>

#include <cstdint>

// A loot box's rewards for many draws of the shared generator, each checked against the two
// numbers it drew.

TEST(reward_loot, money_and_research_points_follow_the_two_draws)
{
    bool seen_no_money = false;
    for (uint32_t seed = 1; seed <= 600; ++seed)
    {
        SCOPED_TRACE(seed);
        mm_srand(seed);
        // The remainder is 0 to 8, so the factor is 12 to 20 and the money 6000 to 10000 in steps
        // of 500.
        const int32_t drawn = (mm_rand() % 9 + 12) * 500;
        const int32_t shares = mm_rand() % 3 + 2;

        // Seeding again before each call rewinds the generator, so draw_loot meets the numbers
        // drawn above.
        mm_srand(seed);
        mm_queue<c_reward> all_unlocked;
        c_reward::draw_loot(all_unlocked, true);
        ASSERT_EQ(all_unlocked.size(), 1u);
        EXPECT_EQ(all_unlocked.get(0).kind, c_reward::kind_money);
        EXPECT_EQ(int32_t(all_unlocked.get(0).amount), drawn);
        EXPECT_TRUE(drawn >= 6000 && drawn <= 10000 && drawn % 500 == 0);

        mm_srand(seed);
        mm_queue<c_reward> researching;
        c_reward::draw_loot(researching, false);
        ASSERT_GE(researching.size(), 1u);
        EXPECT_EQ(researching.get(0).kind, c_reward::kind_research_points);
        EXPECT_EQ(int32_t(researching.get(0).amount), shares * 3);
        // Each share turns 1500 money into 3 points: 10000 with 2 shares leaves 7000 and 6 points.
        const int32_t money = drawn - shares * 1500;
        if (money > 0)
        {
            ASSERT_EQ(researching.size(), 2u);
            EXPECT_EQ(researching.get(1).kind, c_reward::kind_money);
            EXPECT_EQ(int32_t(researching.get(1).amount), money);
        }
        else
        {
            EXPECT_EQ(researching.size(), 1u);
            seen_no_money = true;
        }
    }
    // 6000 money with 12 research points pays no money at all.
    EXPECT_TRUE(seen_no_money);
}
