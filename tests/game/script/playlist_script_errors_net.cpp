/*
 * Follows a script error from the log to the players' chat over a hosted session with one joined
 * client. An error in the chunk, in onTick or in a callback sets the script's state and is logged;
 * the next tick sends it to the players, each line followed by a hint. What comes after depends on
 * the state: a first callback failure is cleared once reported, while a failed onTick or chunk
 * stays failed. The tests therefore call tick() several times and compare both the chat and the
 * state.
 */
#include "support/addon_script_host.h"
#include "support/loopback_game_session.h"

#include "engine/net/events/server_to_client_events_session.h"
#include "engine/net/transport/network_messages.h"
#include "game/script/c_script_operators.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Written as tick() joins a chat line, with the sender, a space and the text.
const std::string hint_line = std::string("[Server] ") + c_playlist_lua_script::reload_hint;

// Each addon script runs over the real operators of a built world, hosted with one client
// joined over loopback; the players' event lists are opened for each tick as the server
// tick opens them.
class playlist_script_errors : public testing::Test
{
protected:
    test_loopback_game_session session{0x1200000000000001ull, 0x1200000000000002ull};
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    // Holds bare pointers to the scene and the session. Members are destroyed in reverse order, so
    // it goes before both.
    c_script_operators operators;
    uint32_t network_tick = 0;

    void SetUp() override
    {
        ASSERT_TRUE(session.join());
        operators.scene = scene.get();
        operators.network = &session.host_api;
    }

    // The chunk has already run when the operators are attached, so top-level code in the source
    // does without them; functions called later have them.
    std::unique_ptr<c_playlist_lua_script> start(const char* source)
    {
        auto script = test_addon_script(source, "data/missions/harbour");
        script->api_context.operators = &operators;
        return script;
    }

    // One tick of the script with fresh event lists, but none for the player at
    // `without_list`; the chat lines each player received, "sender text".
    std::vector<std::vector<std::string>> tick(c_playlist_lua_script& script, uint32_t without_list = UINT32_MAX)
    {
        ++network_tick;
        // UINT32_MAX matches no index, so by default each player gets a list.
        for (uint32_t i = 0; i < session.host_api.joined_peers.size(); ++i)
        {
            c_network_peer* peer = session.host_api.joined_peers.get(i);
            peer->current_update =
                i == without_list ? nullptr : peer->outgoing_batched.push_server_to_client_update(network_tick, 0);
        }
        script.on_tick(session.host_api, mm_string("data/missions/harbour"), 1);
        std::vector<std::vector<std::string>> received;
        for (c_network_peer* peer : session.host_api.joined_peers)
        {
            // A player without a list still adds an empty entry, which keeps positions in the
            // result equal to those in joined_peers.
            std::vector<std::string> lines;
            if (peer->current_update != nullptr)
                for (c_server_to_client_event* event : peer->current_update->events.events)
                    if (auto* chat = dynamic_cast<c_server_to_client_event_chat_message*>(event))
                        lines.push_back(std::string(chat->sender.c_str()) + " " + chat->text.c_str());
            received.push_back(lines);
            // Closes the list, so that nothing sent between two ticks can end up in this one.
            peer->current_update = nullptr;
        }
        return received;
    }

    static std::vector<std::vector<std::string>> to_both(const std::vector<std::string>& lines)
    {
        return {lines, lines};
    }
};

} // namespace

TEST_F(playlist_script_errors, a_failing_on_tick_reaches_every_player_once_and_is_not_called_again)
{
    auto script = start("calls = 0\n"
                        "function onTick()\n"
                        "  calls = calls + 1\n"
                        "  missing_function()\n"
                        "end\n");
    EXPECT_EQ(tick(*script), to_both({"data/missions/harbour 4: attempt to call a nil value (global "
                                      "'missing_function')",
                                      hint_line}));
    EXPECT_EQ(script->state, playlist_script_tick_failed);
    EXPECT_EQ(tick(*script), to_both({}));
    EXPECT_EQ(test_addon_global(*script, "calls"), "1");
}

TEST_F(playlist_script_errors, a_chunk_error_sends_every_line_each_with_its_hint)
{
    auto script = start("function onTick() end\nlocal x = nil + 1");
    // The chunk itself logs one error, so another is put in front by hand to show that the whole
    // log is sent, in order.
    script->error_log.insert(script->error_log.begin(), mm_string("1: an earlier line"));
    EXPECT_EQ(tick(*script), to_both({"data/missions/harbour 1: an earlier line", hint_line,
                                      "data/missions/harbour 2: attempt to perform arithmetic on a nil value",
                                      hint_line}));
    EXPECT_EQ(script->state, playlist_script_load_failed);
}

TEST_F(playlist_script_errors, a_failing_callback_is_shown_once_and_skips_on_tick_for_that_tick_only)
{
    auto script = start("calls = 0\n"
                        "function onTick() calls = calls + 1 end\n"
                        "function onChatMessage() missing_function() end\n");
    // The failure happens between ticks, so its report waits in the log for the next one.
    EXPECT_FALSE(script->call_callback(mm_string("onChatMessage"), {}));
    EXPECT_EQ(script->state, playlist_script_callback_failed);

    EXPECT_EQ(tick(*script), to_both({"data/missions/harbour 3: attempt to call a nil value (global "
                                      "'missing_function')",
                                      hint_line}));
    // The reporting tick skips onTick, then sets the state back to running and empties the log and
    // its count. The tick after it calls onTick as usual.
    EXPECT_EQ(test_addon_global(*script, "calls"), "0");
    EXPECT_EQ(script->state, playlist_script_running);
    EXPECT_TRUE(script->error_log.empty());
    EXPECT_EQ(script->errors_reported, 0);

    EXPECT_EQ(tick(*script), to_both({}));
    EXPECT_EQ(test_addon_global(*script, "calls"), "1");
}

TEST_F(playlist_script_errors, a_callback_failing_after_a_reported_tick_failure_sends_nothing)
{
    auto script = start("function onTick() missing_function() end\n"
                        "function onChatMessage() other_missing() end\n");
    // Reports the onTick failure first, so that the callback fails in a script already given up.
    tick(*script);
    EXPECT_FALSE(script->call_callback(mm_string("onChatMessage"), {}));
    EXPECT_EQ(script->state, playlist_script_callback_failed);
    EXPECT_EQ(tick(*script), to_both({}));
    EXPECT_EQ(tick(*script), to_both({}));
    // Here the state does not go back to running as it does after a first callback failure. Had
    // onTick been called again, its error would have changed the state to
    // playlist_script_tick_failed.
    EXPECT_EQ(script->state, playlist_script_callback_failed);
}

TEST_F(playlist_script_errors, without_a_connected_player_the_report_waits_and_the_state_holds)
{
    auto script = start("calls = 0\n"
                        "function onTick() calls = calls + 1 end\n"
                        "function onChatMessage() missing_function() end\n");
    script->call_callback(mm_string("onChatMessage"), {});
    // The queue holds pointers, so this copy keeps the same peers to be put back after the clear.
    mm_queue<c_network_peer*> joined = session.host_api.joined_peers;
    session.host_api.joined_peers.clear();
    tick(*script);
    tick(*script);
    // Two ticks with nobody to read the report neither use it up, log it twice nor let onTick run.
    EXPECT_EQ(script->state, playlist_script_callback_failed);
    EXPECT_EQ(script->error_log.size(), 1u);
    EXPECT_EQ(test_addon_global(*script, "calls"), "0");

    session.host_api.joined_peers = joined;
    EXPECT_EQ(tick(*script), to_both({"data/missions/harbour 3: attempt to call a nil value (global "
                                      "'missing_function')",
                                      hint_line}));
    tick(*script);
    EXPECT_EQ(test_addon_global(*script, "calls"), "1");
}

TEST_F(playlist_script_errors, a_player_without_an_event_list_is_passed_over_and_the_others_still_read_the_report)
{
    const std::string error = "data/missions/harbour 1: attempt to call a nil value (global 'missing_function')";
    for (const uint32_t without : {0u, 1u})
    {
        SCOPED_TRACE(without);
        // A new script for each round, because the error of the last one already counts as
        // reported.
        auto script = start("function onTick() missing_function() end\n");
        std::vector<std::vector<std::string>> expected = to_both({error, hint_line});
        expected[without].clear();
        EXPECT_EQ(tick(*script, without), expected);
        // The error counts as reported although one player had no list. On the next tick both have
        // one and still nothing is sent, so the player passed over does not get it later.
        EXPECT_EQ(script->errors_reported, 1);
        EXPECT_EQ(tick(*script), to_both({}));
    }
}
