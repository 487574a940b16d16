/*
 * Checks how an addon script reads and changes the game rules, and which client requests a change
 * queues. A test runs Lua source in a script started on a test session, then compares the script's
 * globals, the shared settings behind game_settings_get and the session's outgoing requests. Those
 * settings outlive a test, so the fixture restores them. Requests pile up until a test clears
 * them, so counts and indexes start from the last clearing.
 */
#include "support/script_session_players.h"

#include "engine/net/requests/client_to_server_requests_world.h"
#include "game/services/game_rules/game_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class script_game_settings : public testing::Test
{
protected:
    test_script_session_players<> session;
    // Must stay below the session: members are built in order, and the script is started from it.
    std::unique_ptr<c_playlist_lua_script> script = session.start("");
    const game_settings kept = game_settings_get();

    // Runs even when a fatal assertion ends the test early, so the next test still starts from
    // unchanged rules.
    void TearDown() override { game_settings_get() = kept; }

    std::string run(const std::string& source)
    {
        // Without this, an error from an earlier call could be returned as the result of this one.
        script->error_log.clear();
        script->run(mm_string(source.c_str()));
        return test_addon_last_error(*script);
    }
    std::string global(const char* name) { return test_addon_global(*script, name); }

    mm_queue_owned<c_client_to_server_request>& requests()
    {
        return session.application.network.outgoing_requests.requests;
    }
    // The kinds of the queued requests, then the queue emptied.
    std::vector<uint32_t> take_request_kinds()
    {
        // Queue order is kept, so a test can check that one request precedes another.
        std::vector<uint32_t> kinds;
        for (c_client_to_server_request* request : requests())
            kinds.push_back(request->kind);
        requests().clear();
        return kinds;
    }
};

constexpr uint32_t purchase_kind = c_client_to_server_request_purchase_islands_all::request_kind;
constexpr uint32_t sync_kind = c_client_to_server_request_sync_creative_menu_settings::request_kind;

} // namespace

TEST_F(script_game_settings, the_thirty_seven_keys_read_the_current_rules)
{
    game_settings_get_game_mode_settings().dev_goto = true;
    game_settings_get_game_mode_settings().sunrise = 0.25f;
    game_settings_get_difficulty_settings().third_person = false;
    EXPECT_EQ(run("s = server.getGameSettings()\n"
                  "n = 0 for _ in pairs(s) do n = n + 1 end\n"
                  "teleport = s.map_teleport\n"
                  "rise = s.sunrise .. ' ' .. math.type(s.day_night_length)\n"
                  "currency = tostring(s.starting_currency)\n"
                  "third = server.getGameSettings().third_person"),
              "");
    // pairs skips nil fields, so starting_currency, which reads as nil below, is not among the 37.
    EXPECT_EQ(global("n"), "37");
    EXPECT_EQ(global("teleport"), "true");
    EXPECT_EQ(global("rise"), "0.25 float");
    EXPECT_EQ(global("currency"), "nil");
    EXPECT_EQ(global("third"), "false");
    EXPECT_EQ(run("server.getGameSettings(1)"), " 1: Wrong number of args");
}

TEST_F(script_game_settings, each_change_is_written_by_its_exact_key_and_always_synced)
{
    game_settings::difficulty& difficulty = game_settings_get_difficulty_settings();
    game_settings::game_mode& mode = game_settings_get_game_mode_settings();
    struct change
    {
        const char* call;
        // The value expected after the call. Rows build on each other: 0 is true in Lua and
        // switches sharks on, 'Sharks' does not match the key and leaves it on, nil switches it
        // off, and the last two rows leave it off.
        bool sharks;
    };
    difficulty.sharks = false;
    for (const change& each : {change{"server.setGameSetting('sharks', 0)", true},
                               change{"server.setGameSetting('Sharks', false)", true},
                               change{"server.setGameSetting('sharks', nil)", false},
                               change{"server.setGameSetting(17, true)", false},
                               change{"server.setGameSetting('sunrise', 0.3)", false}})
    {
        SCOPED_TRACE(each.call);
        EXPECT_EQ(run(each.call), "");
        EXPECT_EQ(difficulty.sharks, each.sharks);
        ASSERT_EQ(requests().size(), 1u);
        auto* sync = dynamic_cast<c_client_to_server_request_sync_creative_menu_settings*>(requests().get(0));
        ASSERT_NE(sync, nullptr);
        EXPECT_EQ(sync->settings.sharks, each.sharks);
        // The next row expects exactly one request, and the two calls after the loop need an empty
        // queue.
        requests().clear();
    }
    EXPECT_EQ(mode.sunrise, kept.game_mode_settings.sunrise);

    EXPECT_EQ(run("server.setGameSetting('map_teleport', true)\nserver.setGameSetting('settings_menu_lock', false)"),
              "");
    EXPECT_TRUE(mode.dev_goto);
    EXPECT_FALSE(mode.host_lock);
    // Two calls queue two syncs; the second, at index 1, carries the rule set by the first call
    // too.
    auto* last = dynamic_cast<c_client_to_server_request_sync_creative_menu_settings*>(requests().get(1));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->settings.dev_goto);
    EXPECT_FALSE(last->settings.host_lock);
    requests().clear();

    EXPECT_EQ(run("server.setGameSetting('starting_currency', 50000.9)\n"
                  "has = server.getGameSettings().starting_currency ~= nil"),
              "");
    // The fraction is dropped, not rounded: 50000.9 is stored as 50000.
    EXPECT_EQ(difficulty.starting_currency, 50000u);
    EXPECT_EQ(global("has"), "false");
    // An explicit nil counted as a second argument above; leaving it out is an error.
    EXPECT_EQ(run("server.setGameSetting('sharks')"), " 1: Wrong number of args");
}

TEST_F(script_game_settings, unlocking_every_island_asks_to_buy_them_before_the_sync)
{
    EXPECT_EQ(run("server.setGameSetting('unlock_all_islands', false)"), "");
    EXPECT_EQ(take_request_kinds(), (std::vector<uint32_t>{sync_kind}));
    EXPECT_EQ(run("server.setGameSetting('unlock_all_islands', true)"), "");
    EXPECT_TRUE(game_settings_get_game_mode_settings().unlock_all_islands);
    // Only switching the rule on adds the purchase, and it is queued ahead of the sync.
    EXPECT_EQ(take_request_kinds(), (std::vector<uint32_t>{purchase_kind, sync_kind}));

    // Without application data the rule still changes, but nothing is asked of the host.
    script->api_context.application_data = nullptr;
    EXPECT_EQ(run("server.setGameSetting('ceasefire', true)"), "");
    EXPECT_TRUE(game_settings_get_game_mode_settings().ceasefire);
    EXPECT_TRUE(requests().empty());
}
