/*
 * Checks how the game switches between its states and how the logic thread starts, pauses and
 * stops with them. Recording states write each enter and leave to a shared log, and the audio
 * volumes posted by a switch are read back from the queue to the logic. Some tests turn the logic
 * thread off so that nothing else takes from that queue; the others let it run and watch its tick
 * counter. A switch away from the simulation has to stop the thread before it calls leave.
 */
#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/ui/c_ui_pause_menu_interface.h"

#include "support/host_flag.h"
#include "support/posted_audio_volumes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Notes its enters and leaves, and whether the logic thread ran at the leave.
class switch_recording_state final : public c_game_state
{
public:
    switch_recording_state(std::vector<std::string>& log_in, const c_application_state_game& owner_in, int index_in)
        : log(log_in), owner(owner_in), index(index_in)
    {
    }
    void enter(mm_platform&, c_application_data&, c_game_state_switch&) override
    {
        log.push_back("enter " + std::to_string(index));
    }
    void leave(mm_platform&, c_application_data&, c_game_state_switch&) override
    {
        log.push_back("leave " + std::to_string(index));
    }

    std::vector<std::string>& log;
    const c_application_state_game& owner;
    const int index;
};

// Derives from the real simulation state because the game state keeps a pointer of that type, but
// overrides enter and leave so that a switch only writes to the log.
class switch_recording_simulation final : public c_game_state_simulation
{
public:
    switch_recording_simulation(c_application_state_game& owner_in, std::vector<std::string>& log_in)
        : c_game_state_simulation(owner_in.resource_events_b, owner_in.resource_manager, *owner_in.scene),
          log(log_in), owner(owner_in)
    {
    }
    void enter(mm_platform&, c_application_data&, c_game_state_switch&) override { log.push_back("enter 0"); }
    void leave(mm_platform&, c_application_data&, c_game_state_switch&) override
    {
        // The text differs if the thread still runs, so a plain "leave 0" in a log also proves
        // that the thread was stopped first.
        log.push_back(owner.logic_thread_running ? "leave 0 with the thread running" : "leave 0");
    }

    std::vector<std::string>& log;
    const c_application_state_game& owner;
};

// The game state with its five entries as a game without editors has them (simulation,
// none, character editor, spawning, none), the spawning state shown, a single-player host.
class game_state_switch_table : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The logic thread works through these three pointers, so they are set before any request
        // can start it.
        state.thread.state = &state;
        state.thread.platform = &platform;
        state.thread.data = &data;
        // Five different values, so a volume posted in the wrong place shows up in the comparison.
        data.persistent.volume_master = 0.5f;
        data.persistent.volume_sounds = 0.4f;
        data.persistent.volume_environment = 0.3f;
        data.persistent.volume_music = 0.2f;
        data.persistent.volume_voice = 0.1f;
        // The set and the named members point to the same objects. The two null entries keep the
        // later states at their positions: spawning has to be at 3 although there are no editors
        // at 1 and 4.
        auto* simulation = new switch_recording_simulation(state, log);
        state.simulation = simulation;
        state.character_editor = new switch_recording_state(log, state, 2);
        state.spawning = new switch_recording_state(log, state, 3);
        for (c_game_state* entry :
             {static_cast<c_game_state*>(simulation), static_cast<c_game_state*>(nullptr), state.character_editor,
              state.spawning, static_cast<c_game_state*>(nullptr)})
            state.game_states.states.push_back(entry);
        // Shows the spawning state first, then throws away the volumes and log lines of that
        // switch, so each test sees only its own.
        request(3);
        drain_volumes();
        log.clear();
    }
    void TearDown() override
    {
        // A test may end, or fail, with the thread running. It has to stop here, before the log,
        // the state and the data it uses are destroyed.
        if (state.logic_thread_running)
            state.stop_logic_thread();
    }

    void request(int32_t kind)
    {
        state.game_states.shared.requested = kind;
        state.switch_game_state(platform, data);
    }

    std::vector<std::vector<float>> drain_volumes() { return drain_posted_audio_volumes(state.game_to_logic); }

    host_flag host{true};
    session_open_flag open{false};
    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
    std::vector<std::string> log;
};
}

TEST_F(game_state_switch_table, each_request_leaves_and_enters_once_with_the_world_sounds_of_the_new_state)
{
    // Without the thread the posted volumes stay in the queue until the test reads them.
    state.use_logic_thread = false;
    // The rows build on each other: each starts in the state the one before left. Volumes are
    // master, sounds, environment, music and voice; outside the simulation, sounds and environment
    // are posted as 0 and the others keep their setting. Kinds 1 and 4 are null entries and 7 lies
    // past the end, so the request falls back to the current 2.
    const struct
    {
        int32_t kind;
        std::vector<std::string> log;
        int32_t current;
        std::vector<std::vector<float>> volumes;
    } cases[] = {
        {3, {}, 3, {}},
        {0, {"leave 3", "enter 0"}, 0, {{0.5f, 0.4f, 0.3f, 0.2f, 0.1f}}},
        {2, {"leave 0", "enter 2"}, 2, {{0.5f, 0.0f, 0.0f, 0.2f, 0.1f}}},
        // No state of these kinds: nothing happens and the request is withdrawn.
        {1, {}, 2, {}},
        {4, {}, 2, {}},
        {7, {}, 2, {}},
        {3, {"leave 2", "enter 3"}, 3, {{0.5f, 0.0f, 0.0f, 0.2f, 0.1f}}},
    };
    for (const auto& c : cases)
    {
        log.clear();
        request(c.kind);
        EXPECT_EQ(log, c.log) << c.kind;
        EXPECT_EQ(state.game_states.shared.current.load(), c.current) << c.kind;
        EXPECT_EQ(state.game_states.shared.requested.load(), c.current) << c.kind;
        EXPECT_EQ(drain_volumes(), c.volumes) << c.kind;
        EXPECT_FALSE(state.logic_thread_running);
    }
}

TEST_F(game_state_switch_table, an_editor_ends_the_chats_fade_unless_the_pause_menus_main_screen_shows)
{
    state.use_logic_thread = false;
    // Lives on the test's stack, so the pointer to it is cleared before the test ends: the
    // fixture's state outlives the menu.
    c_ui_pause_menu_interface menu(2.0f, 2.0f, pause_menu_codes{}, nullptr);
    state.pause_menu = &menu;
    const struct
    {
        int32_t kind;
        int32_t view;
        uint32_t countdown;
    } cases[] = {
        {2, pause_menu_view_closed, 0},
        {2, pause_menu_view_chat, 0},
        {2, pause_menu_view_main, 200},
        {0, pause_menu_view_closed, 200},
        {3, pause_menu_view_closed, 200},
    };
    for (const auto& c : cases)
    {
        // Goes to a different state first, since asking for the current one does nothing. For kind
        // 3 that is the simulation, for the others spawning.
        request(c.kind == 3 ? 0 : 3);
        menu.current_view = c.view;
        // Set after that first switch, so only the switch under test can have changed it.
        menu.chat_countdown = 200;
        request(c.kind);
        EXPECT_EQ(menu.chat_countdown, c.countdown) << c.kind << " on screen " << c.view;
    }
    state.pause_menu = nullptr;
}

TEST_F(game_state_switch_table, the_simulation_runs_the_logic_thread_and_leaving_it_stops_the_thread_first)
{
    // The log and the volumes were cleared in the set-up, so the log checked below covers just
    // these two switches.
    request(0);
    EXPECT_TRUE(state.logic_thread_running);
    EXPECT_TRUE(state.thread.running);
    request(2);
    EXPECT_EQ(log, (std::vector<std::string>{"leave 3", "enter 0", "leave 0", "enter 2"}));
    EXPECT_FALSE(state.logic_thread_running);
    EXPECT_FALSE(state.thread.running);
    // The running thread may have taken the post of the switch to the simulation; the one of
    // the switch away is posted after the thread stopped.
    const std::vector<std::vector<float>> posts = drain_volumes();
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back(), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.2f, 0.1f}));
}

TEST_F(game_state_switch_table, a_main_thread_holder_of_the_logic_lock_keeps_the_logic_still)
{
    request(0);
    ASSERT_TRUE(state.logic_thread_running);
    // Waits up to about 5 s for the counter to pass the given value, and reports whether it did,
    // so a thread that stands still fails the test instead of hanging it.
    const auto wait_for_ticks = [&](uint32_t from) {
        for (int i = 0; i < 5000 && state.thread.iterations <= from; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return state.thread.iterations > from;
    };
    ASSERT_TRUE(wait_for_ticks(0));

    state.thread.logic_lock.acquire();
    // Read while holding the lock, so no tick is half done. The 100 ms that follow would have room
    // for about six ticks of 16 ms, and the counter must not move at all.
    const uint32_t held_at = state.thread.iterations;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(state.thread.iterations.load(), held_at);
    state.thread.logic_lock.release();
    EXPECT_TRUE(wait_for_ticks(held_at));
}

TEST_F(game_state_switch_table, stopping_the_thread_runs_the_gpu_work_queued_meanwhile)
{
    request(0);
    ASSERT_TRUE(state.logic_thread_running);
    // The queued creations write into these two handles later, so the queues have to be worked off
    // before the handles go out of scope.
    c_resource_handle texture_a;
    c_resource_handle texture_b;
    state.resource_events_a.create_object_texture(mm_string("graphics/a.txtr"), texture_a, 0);
    state.resource_events_b.create_object_texture(mm_string("graphics/b.txtr"), texture_b, 0);
    // Stopping also runs what both queues hold, on this thread. The filled handles below show that
    // the creations were carried out and not just dropped.
    state.stop_logic_thread();
    EXPECT_FALSE(state.logic_thread_running);
    EXPECT_EQ(state.resource_events_a.queued_count(), 0u);
    EXPECT_EQ(state.resource_events_b.queued_count(), 0u);
    EXPECT_FALSE(texture_a.empty());
    EXPECT_FALSE(texture_b.empty());
    state.resource_events_a.destroy_object(texture_a);
    state.resource_events_b.destroy_object(texture_b);
    // The releases were only queued; this carries them out and leaves both queues empty.
    state.after_unload();
    EXPECT_EQ(state.resource_events_a.queued_count(), 0u);
    EXPECT_EQ(state.resource_events_b.queued_count(), 0u);
}

// Between ticks the logic thread sleeps rather than spins, leaving the cores to the renderer,
// and still ticks no faster than once every 16 ms.
TEST_F(game_state_switch_table, the_logic_thread_sleeps_between_ticks_at_no_more_than_one_each_16_ms)
{
    // Counts the processor time of all threads of the process. The test's own thread sleeps
    // through the measurement, so a spinning logic thread would stand out.
    const auto process_cpu_ns = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    request(0);
    ASSERT_TRUE(state.logic_thread_running);
    // Past the first tick, which may run the simulation's entry.
    for (int i = 0; i < 5000 && state.thread.iterations < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(state.thread.iterations.load(), 2u);

    const auto wall_start = std::chrono::steady_clock::now();
    const int64_t cpu_start = process_cpu_ns();
    const uint32_t ticks_start = state.thread.iterations;
    std::this_thread::sleep_for(std::chrono::milliseconds(480));
    const uint32_t ticks = state.thread.iterations - ticks_start;
    const int64_t cpu_ns = process_cpu_ns() - cpu_start;
    // The limits use the time that really passed, because a sleep may last longer than the 480 ms
    // asked for.
    const int64_t wall_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - wall_start).count();

    // For 480 ms that is 30 ticks, and one more because the window may open just before a tick.
    EXPECT_LE(int64_t(ticks), wall_ns / 16000000 + 1);
    // A sleep far past the period's end would take twice as long a tick.
    EXPECT_GE(int64_t(ticks), wall_ns / 32000000);
    // A thread spinning out each period would use about as much CPU as the time passed.
    EXPECT_LT(cpu_ns, wall_ns / 2) << ticks << " ticks";
}
