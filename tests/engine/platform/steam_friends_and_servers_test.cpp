#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_friends.h"
#include "engine/platform/mm_steam_matchmaking_servers.h"

#include "support/fake_friends_and_servers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace
{

// Writes down what a request tells, and can release or re-request from inside a callback.
class server_list_recorder : public mm_steam_server_list_response
{
public:
    std::vector<std::string> told;
    bool release_on_first = false;
    bool request_on_complete = false;
    steam_server_list_request_t followed = 0;

    void ServerResponded(steam_server_list_request_t request, int32_t index) override
    {
        const steam_game_server_item* item = steam_matchmaking_servers_get_server_details(request, index);
        told.push_back("ok " + std::to_string(index) + " " + (item != nullptr ? item->get_name() : "?"));
        if (release_on_first)
            steam_matchmaking_servers_release_request(request);
    }
    void ServerFailedToRespond(steam_server_list_request_t request, int32_t index) override
    {
        const steam_game_server_item* item = steam_matchmaking_servers_get_server_details(request, index);
        told.push_back("silent " + std::to_string(index) + " " + (item != nullptr ? item->get_name() : "?"));
    }
    void RefreshComplete(steam_server_list_request_t request, int32_t response) override
    {
        told.push_back("complete " + std::to_string(response));
        steam_matchmaking_servers_release_request(request);
        if (request_on_complete)
        {
            request_on_complete = false;
            followed = steam_matchmaking_servers_request_internet_server_list(1, nullptr, 0, this);
        }
    }
};

steam_match_making_key_value_pair app_filter()
{
    steam_match_making_key_value_pair pair;
    std::snprintf(pair.key, sizeof pair.key, "appid");
    std::snprintf(pair.value, sizeof pair.value, "480");
    return pair;
}

} // namespace

TEST(steam_server_list, the_default_lists_no_server_and_completes_at_the_next_callbacks)
{
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "");
    // No other game of this user meets this one.
    test_temp_folder meeting;
    test_scoped_env temp("TMPDIR", meeting.path());
    server_list_recorder recorder;
    EXPECT_EQ(steam_matchmaking_servers_request_internet_server_list(1, nullptr, 0, &recorder), 0u)
        << "not initialised";
    ASSERT_TRUE(steam_api_init());
    const steam_match_making_key_value_pair filter = app_filter();
    const steam_server_list_request_t request =
        steam_matchmaking_servers_request_internet_server_list(480, &filter, 1, &recorder);
    ASSERT_NE(request, 0u);
    EXPECT_TRUE(recorder.told.empty());
    steam_api_run_callbacks();
    EXPECT_EQ(recorder.told, (std::vector<std::string>{"complete 2"}));
    EXPECT_EQ(steam_matchmaking_servers_open_request_count(), 0u);
    steam_api_shutdown();
}

TEST(steam_server_list, servers_are_told_in_answer_order_with_their_details_then_the_completion)
{
    test_online_lists lists;
    steam_server_answer nameless = test_fake_server_list::answered(7, "", "v1.8.5", 0, 20);
    nameless.address = "10.0.0.7:27016";
    lists.server_list.servers = {test_fake_server_list::answered(5, std::string(300, 'n'), std::string(300, 't'), 3, 45),
                                 test_fake_server_list::silent(6, "quiet", 4), nameless};
    server_list_recorder recorder;
    const steam_match_making_key_value_pair filter = app_filter();
    const steam_server_list_request_t request =
        steam_matchmaking_servers_request_internet_server_list(480, &filter, 1, &recorder);
    ASSERT_EQ(lists.server_list.requests.size(), 1u);
    EXPECT_EQ(lists.server_list.requests[0].first, 480u);
    ASSERT_EQ(lists.server_list.requests[0].second.size(), 1u);
    EXPECT_STREQ(lists.server_list.requests[0].second[0].value, "480");

    // Details are readable before the answers are told, and cut to their fields.
    const steam_game_server_item* first = steam_matchmaking_servers_get_server_details(request, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->server_name), std::string(63, 'n'));
    EXPECT_EQ(std::string(first->game_tags), std::string(127, 't'));
    EXPECT_EQ(first->bot_players, 3);
    EXPECT_EQ(first->ping, 45);
    EXPECT_EQ(steam_matchmaking_servers_get_server_details(request, 3), nullptr);
    EXPECT_EQ(steam_matchmaking_servers_get_server_details(request, -1), nullptr);

    steam_api_run_callbacks();
    EXPECT_EQ(recorder.told, (std::vector<std::string>{"ok 0 " + std::string(63, 'n'), "silent 1 quiet",
                                                       "ok 2 10.0.0.7:27016", "complete 0"}));
    // Released by the completion.
    EXPECT_EQ(steam_matchmaking_servers_get_server_details(request, 0), nullptr);
}

TEST(steam_server_list, a_request_released_or_cancelled_is_told_nothing_more)
{
    test_online_lists lists;
    lists.server_list.servers = {test_fake_server_list::answered(1, "a", "", 0, 1),
                                 test_fake_server_list::answered(2, "b", "", 0, 1)};
    server_list_recorder releasing;
    releasing.release_on_first = true;
    server_list_recorder cancelled;
    steam_matchmaking_servers_request_internet_server_list(1, nullptr, 0, &releasing);
    const steam_server_list_request_t second = steam_matchmaking_servers_request_internet_server_list(1, nullptr, 0, &cancelled);
    steam_matchmaking_servers_cancel_query(second);
    steam_api_run_callbacks();
    EXPECT_EQ(releasing.told, (std::vector<std::string>{"ok 0 a"}));
    EXPECT_TRUE(cancelled.told.empty());
    // A cancelled request keeps its servers until released.
    ASSERT_NE(steam_matchmaking_servers_get_server_details(second, 1), nullptr);
    steam_matchmaking_servers_release_request(second);
    EXPECT_EQ(steam_matchmaking_servers_open_request_count(), 0u);
}

TEST(steam_server_list, a_request_made_while_answers_are_told_waits_for_the_next_round_and_shutdown_drops_all)
{
    test_online_lists lists;
    lists.server_list.servers = {test_fake_server_list::answered(1, "a", "", 0, 1)};
    server_list_recorder recorder;
    recorder.request_on_complete = true;
    steam_matchmaking_servers_request_internet_server_list(1, nullptr, 0, &recorder);
    steam_api_run_callbacks();
    EXPECT_EQ(recorder.told, (std::vector<std::string>{"ok 0 a", "complete 0"}));
    ASSERT_NE(recorder.followed, 0u);
    steam_api_run_callbacks();
    EXPECT_EQ(recorder.told.size(), 4u);

    std::vector<server_list_recorder> many(steam_server_list_requests_max + 1);
    uint32_t made = 0;
    for (server_list_recorder& r : many)
        made += steam_matchmaking_servers_request_internet_server_list(1, nullptr, 0, &r) != 0 ? 1 : 0;
    EXPECT_EQ(made, steam_server_list_requests_max);
    steam_api_shutdown();
    EXPECT_EQ(steam_matchmaking_servers_open_request_count(), 0u);
}

TEST(steam_friends, friends_names_and_presence_come_from_the_back_end_cut_to_their_limits)
{
    test_scoped_env fail("TIDEHOLLOW_STEAM_FAIL", "");
    test_temp_folder meeting;
    test_scoped_env temp("TMPDIR", meeting.path());
    ASSERT_TRUE(steam_api_init());
    EXPECT_EQ(steam_friends_get_friend_count(steam_friend_flag_immediate), 0) << "no other game of this user runs";
    {
        test_online_lists lists;
        lists.friends.add(11, "Ada", "1 8 0 0", "+connect 99");
        lists.friends.add(12, std::string(200, 'b'), std::string(400, '1'), "");
        EXPECT_EQ(steam_friends_get_friend_count(steam_friend_flag_immediate), 2);
        EXPECT_EQ(lists.friends.asked_flags.back(), steam_friend_flag_immediate);
        EXPECT_EQ(steam_friends_get_friend_by_index(1, steam_friend_flag_immediate), 12u);
        EXPECT_EQ(steam_friends_get_friend_by_index(2, steam_friend_flag_immediate), 0u);
        EXPECT_EQ(steam_friends_get_friend_by_index(-1, steam_friend_flag_immediate), 0u);
        EXPECT_STREQ(steam_friends_get_friend_persona_name(11).c_str(), "Ada");
        EXPECT_EQ(steam_friends_get_friend_persona_name(12).length, steam_friend_persona_name_max);
        EXPECT_STREQ(steam_friends_get_friend_rich_presence(11, "connect").c_str(), "+connect 99");
        EXPECT_EQ(steam_friends_get_friend_rich_presence(12, "server_data").length, steam_rich_presence_value_max);
        EXPECT_TRUE(steam_friends_get_friend_rich_presence(11, "other").empty());
        EXPECT_TRUE(steam_friends_get_friend_rich_presence(11, nullptr).empty());
    }
    // The layer shut down with the lists: nothing is answered.
    test_fake_friends kept;
    kept.add(1, "x", "", "");
    steam_friends_set_backend(&kept);
    EXPECT_EQ(steam_friends_get_friend_count(steam_friend_flag_immediate), 0);
    steam_friends_set_backend(nullptr);
}
