/*
 * Drives the game's logic tick by hand against a loopback session, with a clock that moves only
 * when a test moves it. Each helper call steps the clock, runs one tick and reads the session's
 * network tick, whose growth is the number of server updates run. The tests then check the pacing
 * of those updates, the rate measured from arrival times, what a client reports about its
 * connection, and the inputs handed to the music. State carries over between the rows of a table,
 * so each row first resets what it depends on.
 */
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_steam_rich_presence.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_refresh_multiplayer_ui.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/loopback_game_session.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr uint64_t tick_table_host_id = 0x0110000100000470ull;
constexpr uint64_t tick_table_client_id = 0x0110000100000471ull;

// The logic tick's millisecond clock, set by the tests.
uint32_t tick_table_now = 0;
uint32_t tick_table_clock()
{
    return tick_table_now;
}

// A single-player host's session and a game state on the test's clock, its world not
// loaded: a server update shows as one step of the session's network tick.
class game_logic_tick_table : public ::testing::Test
{
protected:
    // The server has to be started before any tick, as the tests count updates by its network
    // tick. The clock starts well above 0, so the earlier times the tests store or subtract do not
    // wrap.
    void SetUp() override
    {
        net.host_api.start_server();
        net.host_api.start_local();
        tick_table_now = 100000;
        state.clock = tick_table_clock;
    }

    // `calls` ticks 1 ms apart; the server updates they ran.
    uint32_t tick_every_millisecond(uint32_t calls)
    {
        const uint32_t before = net.host_api.network_tick;
        for (uint32_t i = 0; i < calls; ++i)
        {
            // The clock moves before the tick, so the first call already sees 1 ms more than the
            // caller left.
            ++tick_table_now;
            game_logic_tick(state, platform, data, net.host_api);
        }
        return net.host_api.network_tick - before;
    }

    // Members are built in this order and destroyed in reverse, so both flags are set before the
    // session and the game state exist and outlive them.
    host_flag host{true};
    session_open_flag open{false};
    test_loopback_game_session net{tick_table_host_id, tick_table_client_id};
    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
};
}

TEST_F(game_logic_tick_table, the_tick_rate_sets_how_many_server_updates_ten_seconds_of_calls_run)
{
    // The interval is 1000 / rate in whole milliseconds: 60 gives 16 ms and 10000 / 16 = 625
    // updates, 30 gives 33 ms and 303. A rate of 0 behaves like 1, one update a second, so 10.
    const struct
    {
        uint32_t rate;
        uint32_t updates;
        uint32_t tolerance;
    } cases[] = {{60, 625, 2}, {0, 10, 1}, {1, 10, 1}, {30, 303, 2}};
    for (const auto& c : cases)
    {
        state.tick_rate_setting = c.rate;
        // Starts the row's first interval now, so time left over from the row before does not add
        // an update.
        state.last_server_tick_ms = tick_table_now;
        EXPECT_NEAR(double(tick_every_millisecond(10000)), double(c.updates), double(c.tolerance)) << c.rate;
    }
}

TEST_F(game_logic_tick_table, after_a_stall_only_the_next_two_calls_run_an_update)
{
    // Gets the pacing into its steady state first. The 5000 ms that follow hold about 312
    // intervals of 16 ms, yet only two updates make up for them; then a full interval has to pass
    // again.
    tick_every_millisecond(200);
    tick_table_now += 5000;
    EXPECT_EQ(tick_every_millisecond(1), 1u);
    EXPECT_EQ(tick_every_millisecond(1), 1u);
    EXPECT_EQ(tick_every_millisecond(14), 0u);
    EXPECT_EQ(tick_every_millisecond(16), 1u);
}

TEST_F(game_logic_tick_table, the_measured_rate_comes_from_the_arrival_times_of_server_ticks)
{
    // The rate is 1000 over the mean gap, truncated: gaps of 16 ms give 62, one of 33 ms gives 30.
    // A gap of 0 counts as 1 ms and gives 1000. A single arrival has no gap, so the rate stays at
    // the 60 set below.
    const struct
    {
        std::vector<uint32_t> arrivals;
        uint32_t rate;
    } cases[] = {{{500}, 60}, {{500, 516, 532, 548}, 62}, {{500, 500}, 1000}, {{500, 533}, 30}};
    for (const auto& c : cases)
    {
        state.measured_tick_rate = 60;
        state.update_times.clear();
        // The host's own update of the last tick would arrive by loopback and count too.
        if (net.host_api.local_peer != nullptr)
            net.host_api.local_peer->incoming.messages.clear();
        for (uint32_t at : c.arrivals)
            state.update_times.push_back({at, 0, 0});
        // Long enough that an update runs.
        tick_table_now += 100;
        EXPECT_EQ(tick_every_millisecond(1), 1u);
        EXPECT_EQ(state.measured_tick_rate, c.rate) << c.arrivals.size();
    }
}

TEST_F(game_logic_tick_table, a_client_reports_its_connection_every_tick_and_leaves_when_it_is_lost)
{
    // The fixture made the process a host; this flag makes it a client for the length of the test.
    host_flag client{false};
    const struct
    {
        const char* disconnect_text;
        uint8_t shown;
        bool leaves;
    } cases[] = {{"", 0, false}, {"Connection to the host was lost", 1, true}};
    for (const auto& c : cases)
    {
        data.leave_game = false;
        data.show_joining_view = false;
        steam_set_rich_presence("connect", "+connect 1");
        net.client_api.connection_error = mm_string(c.disconnect_text);
        game_logic_tick(state, platform, data, net.client_api);

        c_event_logic_to_game* event = nullptr;
        ASSERT_TRUE(state.logic_to_game.try_pop(event));
        ASSERT_EQ(event->get_type(), c_event_logic_to_game_refresh_multiplayer_ui::event_kind);
        // A reference into the popped event, so the event is deleted only after the last check
        // that reads it.
        const multiplayer_ui_data& shown = static_cast<c_event_logic_to_game_refresh_multiplayer_ui*>(event)->data;
        EXPECT_EQ(shown.shown, c.shown);
        EXPECT_STREQ(shown.text.c_str(), c.disconnect_text);
        EXPECT_EQ(shown.colour, 0xff0000dcu);
        EXPECT_EQ(data.leave_game.load(), c.leaves);
        EXPECT_EQ(data.show_joining_view, c.leaves) << "the menu shows why";
        EXPECT_EQ(steam_get_rich_presence("connect").empty(), c.leaves);
        EXPECT_FALSE(state.logic_to_game.try_pop(event));
        delete event;
    }
    // Rich presence belongs to the process, not to the fixture, so it is cleared for the tests
    // that follow.
    steam_clear_rich_presence();
}

// Each tick tells the music what the session does before the rest of the tick: in a game the
// theme and no music give way to the low mood, a mood the host asked for stays, and the
// editors count as editing.
TEST_F(game_logic_tick_table, each_tick_gives_the_music_the_mood_and_whether_the_player_edits)
{
    ASSERT_NE(state.scene->audio.music, nullptr);
    c_audio_music_inputs& inputs = state.scene->audio.music->inputs;
    // A copy, not a reference: the rows overwrite the music's own inputs through the reference
    // above, and the last line puts them back.
    const c_audio_music_inputs kept = inputs;
    struct row
    {
        uint32_t mood;
        uint32_t kind;
        uint32_t requested;
        bool editing;
    };
    const row rows[] = {
        {0, game_state_index_simulation, 2, false},       {1, game_state_index_spawning, 2, false},
        {3, game_state_index_simulation, 3, false},       {4, game_state_index_vehicle_editor, 4, true},
        {2, game_state_index_character_editor, 2, true}, {2, game_state_index_mission_editor, 2, true},
    };
    for (const row& r : rows)
    {
        state.audio_mood = r.mood;
        // Written directly rather than through a switch, so no state has to exist in the set and
        // no enter or leave runs.
        state.game_states.shared.current = r.kind;
        tick_every_millisecond(1);
        EXPECT_EQ(inputs.requested_mood, r.requested) << r.mood;
        EXPECT_EQ(inputs.editing, r.editing) << r.kind;
        EXPECT_FALSE(inputs.seated) << "no character";
        EXPECT_EQ(inputs.motion, 0.0f);
    }
    inputs = kept;
}
