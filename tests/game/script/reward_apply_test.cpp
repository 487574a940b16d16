/*
 * Applies money, research point and component rewards to one game record and checks that each kind
 * changes only its own part. The block's name comes from the loaded definition library, so the
 * test depends on no particular block.
 */
#include "support/loaded_definition_library.h"

#include "engine/net/records/event_item_records.h"
#include "game/script/reward_apply.h"
#include "game/vehicle/definitions/component_definition.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

c_reward reward_of(uint32_t kind, uint32_t amount, const char* name = "")
{
    c_reward reward;
    reward.kind = kind;
    reward.amount = amount;
    reward.name.assign_c_string(name);
    return reward;
}

} // namespace

TEST(reward_apply, money_research_points_and_a_block_type_each_once)
{
    test_loaded_definition_library loaded;
    ASSERT_FALSE(loaded.library.primary_definitions.empty());
    component_definition* block = loaded.library.primary_definitions.get(0);
    const std::string name = block->file_name.c_str();
    std::string upper = name;
    // The cast matters because toupper is undefined for a negative char.
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));

    c_game_data game;
    game.currency = 100;
    game.research_points = 5;
    reward_apply(reward_of(c_reward::kind_money, 7500), game, loaded.library);
    reward_apply(reward_of(c_reward::kind_research_points, 9), game, loaded.library);
    EXPECT_EQ(game.currency, 7600);
    EXPECT_EQ(game.research_points, 14);
    // Still locked after the other two rewards, so the unlock seen below comes from the component
    // rewards.
    EXPECT_EQ(block->unlocked, 0);

    reward_apply(reward_of(c_reward::kind_component, 0, upper.c_str()), game, loaded.library);
    reward_apply(reward_of(c_reward::kind_component, 0, name.c_str()), game, loaded.library);
    reward_apply(reward_of(c_reward::kind_component, 0, "no_such_block"), game, loaded.library);
    // Three component rewards leave one entry: the first unlocks the block, the second names the
    // same block in different case, and the third matches no definition.
    ASSERT_EQ(game.unlocked_components.size(), 1u);
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // The name is kept in lower case, although the reward that unlocked it was given in upper
    // case.
    EXPECT_STREQ(game.unlocked_components.get(0).c_str(), lower.c_str());
    EXPECT_EQ(block->unlocked, 1);
    // An unlock pays nothing else.
    EXPECT_EQ(game.currency, 7600);
    EXPECT_EQ(game.research_points, 14);
}
