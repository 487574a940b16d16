#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_auth.h"
#include "engine/platform/mm_steam_rich_presence.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct validation_answer
{
    uint64_t steam_id;
    int32_t response;
    uint64_t owner;
    bool operator==(const validation_answer&) const = default;
};

class validation_recorder final : public mm_steam_validate_auth_ticket_callback
{
public:
    void on_callback_validate_auth_ticket_response(uint64_t steam_id, int32_t response, uint64_t owner) override
    {
        answers.push_back({steam_id, response, owner});
    }
    std::vector<validation_answer> answers;
};
}

TEST(steam_rich_presence, keys_are_set_replaced_removed_by_an_empty_value_and_cleared_together)
{
    steam_set_rich_presence("connect", "+connect 5");
    steam_set_rich_presence("server_data", "1 8 0 3");
    steam_set_rich_presence("connect", "+connect 6");
    EXPECT_STREQ(steam_get_rich_presence("connect").c_str(), "+connect 6");
    steam_set_rich_presence("connect", "");
    EXPECT_TRUE(steam_get_rich_presence("connect").empty());
    EXPECT_STREQ(steam_get_rich_presence("server_data").c_str(), "1 8 0 3");
    steam_clear_rich_presence();
    EXPECT_TRUE(steam_get_rich_presence("server_data").empty());
}

TEST(steam_validate_auth_ticket, responses_reach_the_registered_callbacks_when_the_callbacks_run)
{
    ASSERT_TRUE(steam_api_init());
    validation_recorder kept;
    validation_recorder dropped;
    steam_register_validate_auth_ticket_callback(&kept);
    steam_register_validate_auth_ticket_callback(&dropped);
    steam_post_validate_auth_ticket_response(11, 0, 11);
    steam_post_validate_auth_ticket_response(12, 5, 0);
    EXPECT_TRUE(kept.answers.empty());
    steam_unregister_validate_auth_ticket_callback(&dropped);
    steam_api_run_callbacks();
    EXPECT_EQ(kept.answers, (std::vector<validation_answer>{{11, 0, 11}, {12, 5, 0}}));
    EXPECT_TRUE(dropped.answers.empty());

    // Shutting the layer down drops what was not delivered.
    steam_post_validate_auth_ticket_response(13, 0, 13);
    steam_api_shutdown();
    ASSERT_TRUE(steam_api_init());
    steam_api_run_callbacks();
    EXPECT_EQ(kept.answers.size(), 2u);
    steam_unregister_validate_auth_ticket_callback(&kept);
    steam_api_shutdown();
}
