#include "support/addon_script_host.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/net/transport/mm_network_api.h"

#include <gtest/gtest.h>

namespace
{

const char* const busy_loop_script = "function onTick()\n"
                                     "  local start = clock_ms()\n"
                                     "  while clock_ms() - start < wanted_ms do end\n"
                                     "  ticks_done = (ticks_done or 0) + 1\n"
                                     "end\n";

// Runs one tick of the script with the loop lasting `wanted_ms`; the debugger output.
std::string tick_with_loop(c_playlist_lua_script& script, int wanted_ms)
{
    lua_pushinteger(script.lua_state(), wanted_ms);
    lua_setglobal(script.lua_state(), "wanted_ms");
    mm_network_api session;
    testing::internal::CaptureStderr();
    script.on_tick(session, mm_string("addon"), 1);
    return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(playlist_script_limits, a_long_call_is_reported_once_after_a_second_and_runs_on_to_its_end)
{
    auto script = test_addon_script(busy_loop_script, "data/missions/slow");
    ASSERT_EQ(script->state, playlist_script_running);

    EXPECT_EQ(tick_with_loop(*script, 700), "");

    // One line for the whole call, however many hooks it meets past the second; the next
    // stalled call has a line of its own.
    const std::string line = "data/missions/slow max execution time exceeded (1000ms) at line 3\n";
    EXPECT_EQ(tick_with_loop(*script, 2500), line);
    EXPECT_EQ(tick_with_loop(*script, 1300), line);
    EXPECT_EQ(script->state, playlist_script_running);
    EXPECT_TRUE(script->error_log.empty());
    EXPECT_EQ(test_addon_global(*script, "ticks_done"), "3");
}

TEST(playlist_script_limits, an_endless_call_is_stopped_after_five_seconds_and_the_next_script_runs)
{
    auto endless = test_addon_script("function onTick()\n  while true do end\nend\n");
    auto next = test_addon_script("function onTick() ticked = true end");
    mm_network_api session;

    testing::internal::CaptureStderr();
    const uint32_t start = get_time_ms();
    endless->on_tick(session, mm_string("addon"), 1);
    const uint32_t took = get_time_ms() - start;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "data/missions/test_addon max execution time exceeded (1000ms) at line 2\n");
    next->on_tick(session, mm_string("other"), 1);

    EXPECT_GE(took, c_playlist_lua_script::stop_after_ms);
    EXPECT_EQ(endless->state, playlist_script_tick_failed);
    EXPECT_EQ(test_addon_last_error(*endless), "2: time limit exceeded");
    EXPECT_EQ(test_addon_global(*next, "ticked"), "true");
    EXPECT_EQ(next->state, playlist_script_running);
}

TEST(playlist_script_limits, growth_past_the_memory_cap_fails_the_call_and_the_state_lives_on)
{
    const char* const scripts[] = {
        "function onTick() local s = string.rep('x', 1 << 30) end",
        // Entries of 1 MiB, each made by one concatenation, reach the cap in about a hundred
        // steps and leave no garbage, so the cap comes well before the time limit even on a
        // loaded machine; small entries ran into the time limit first.
        "function onTick() local s = string.rep('x', 1 << 20) local t = {} local i = 0 "
        "while true do i = i + 1 t[i] = s .. i end end",
    };
    for (const char* source : scripts)
    {
        auto script = test_addon_script(source);
        mm_network_api session;
        testing::internal::CaptureStderr();
        script->on_tick(session, mm_string("addon"), 1);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(script->state, playlist_script_tick_failed) << source;
        EXPECT_NE(test_addon_last_error(*script).find("not enough memory"), std::string::npos)
            << source << ": " << test_addon_last_error(*script);
        // The state still answers.
        EXPECT_TRUE(script->call_callback(mm_string("missing"), {}));
    }
}
