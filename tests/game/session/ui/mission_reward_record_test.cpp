/*
 * Checks what an entry appended to the reward queue without arguments holds: kind 1 (money),
 * amount 1, an empty name and a null component.
 */
#include "engine/templates/mm_queue.h"
#include "game/session/ui/mission_reward_record.h"

#include <gtest/gtest.h>

namespace
{

TEST(mission_reward_record, an_appended_entry_is_one_unit_of_money_without_a_component)
{
    mm_queue<mission_reward_record> rewards;
    const mission_reward_record& r = *rewards.emplace_back();
    EXPECT_EQ(r.kind, mission_reward_record::kind_money);
    EXPECT_EQ(r.kind, 1);
    EXPECT_TRUE(r.name.empty());
    EXPECT_EQ(r.amount, 1);
    EXPECT_EQ(r.component, nullptr);
}

} // namespace
