#include "engine/platform/mm_platform.h"
#include "game/app/game/c_application_state_game.h"
#include "game/session/states/c_game_state.h"

#include "support/host_flag.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

// When the running game draws: every frame in the world, and in the vehicle editor at once for
// input, at every step while it settles or something moves, else at the idle rate within one
// core.

namespace
{

// The pacing's wall clock and the process's processor clock, moved only by the test.
uint32_t g_editor_pacing_wall_ms = 10000;
uint64_t g_editor_pacing_cpu_ns = 0;
uint32_t editor_pacing_wall_clock()
{
    return g_editor_pacing_wall_ms;
}
uint64_t editor_pacing_cpu_clock()
{
    return g_editor_pacing_cpu_ns;
}

class editor_frame_pacing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_editor_pacing_wall_ms = 10000;
        g_editor_pacing_cpu_ns = 0;
        state.use_logic_thread = false;
        state.editor_pacing.clock_ms = editor_pacing_wall_clock;
        state.editor_pacing.cpu_time_ns = editor_pacing_cpu_clock;
        platform.window_width = 640;
        platform.window_height = 360;
        // The simulation and the editor's slot; the states themselves draw nothing here.
        for (int i = 0; i < 2; ++i)
            state.game_states.states.push_back(new c_game_state);
        show(game_state_index_vehicle_editor);
    }

    void show(int32_t kind)
    {
        state.game_states.shared.requested = kind;
        state.switch_game_state(platform, data);
    }

    // What the loop does in a frame: the frame if the state wants it. True when drawn.
    bool loop_frame()
    {
        if (!state.wants_frame(platform, data))
            return false;
        state.render(platform, data);
        return true;
    }

    // One 16 ms step of the loop's clock with its frame.
    bool step_frame()
    {
        g_editor_pacing_wall_ms += 16;
        state.update_fixed(platform, data);
        return loop_frame();
    }

    // The input's second runs out, then the loop waits for an idle frame: one was just drawn.
    void settle_to_an_idle_frame()
    {
        for (uint32_t i = 0; i <= menu_frame_pacing::settle_steps; ++i)
            step_frame();
        while (!loop_frame())
            g_editor_pacing_wall_ms += 1;
    }

    host_flag host{true};
    mm_platform platform;
    c_application_data data;
    c_application_state_game state;
};

} // namespace

TEST_F(editor_frame_pacing, the_idle_editor_draws_at_the_idle_rate_within_one_core)
{
    EXPECT_TRUE(loop_frame()) << "the editor's first frame";
    settle_to_an_idle_frame();
    const uint32_t drawn_at = g_editor_pacing_wall_ms;
    g_editor_pacing_wall_ms = drawn_at + menu_frame_pacing::world_interval_ms - 1;
    EXPECT_FALSE(loop_frame());
    g_editor_pacing_wall_ms = drawn_at + menu_frame_pacing::world_interval_ms;
    EXPECT_TRUE(loop_frame());

    // A frame that took 300 ms of processor time (a software renderer's threads) is followed
    // a sixteenth later than that, so the process keeps under one core.
    const uint32_t start = g_editor_pacing_wall_ms;
    g_editor_pacing_cpu_ns += 300'000'000u;
    g_editor_pacing_wall_ms = start + 317;
    EXPECT_FALSE(loop_frame());
    g_editor_pacing_wall_ms = start + 318;
    EXPECT_TRUE(loop_frame());
}

TEST_F(editor_frame_pacing, input_a_new_window_size_a_held_key_and_a_pad_draw_at_once)
{
    loop_frame();
    const std::function<void()> changes[] = {
        [&] { state.on_mouse_move(platform, data, platform.input.cursor, 1.0f, 0.0f, 0); },
        [&] { state.on_mouse_button(platform, data, platform.input.cursor, 0, 1); },
        [&] { state.on_char(platform, data, 'a'); },
        [&] { platform.window_width = 800; },
    };
    for (size_t i = 0; i < std::size(changes); ++i)
    {
        settle_to_an_idle_frame();
        g_editor_pacing_wall_ms += 1;
        EXPECT_FALSE(loop_frame()) << i;
        changes[i]();
        EXPECT_TRUE(loop_frame()) << i;
    }

    // The input's second: a frame at every step, then the idle rate again.
    settle_to_an_idle_frame();
    state.on_mouse_move(platform, data, platform.input.cursor, 1.0f, 0.0f, 0);
    loop_frame();
    for (uint32_t i = 0; i < menu_frame_pacing::settle_steps; ++i)
        EXPECT_TRUE(step_frame()) << i;
    EXPECT_FALSE(step_frame());

    // A held key (the free camera flying) keeps a frame at every step without new events.
    platform.input.keys_held[key_a + ('w' - 'a')] = 1;
    for (uint32_t i = 0; i < 3 * menu_frame_pacing::settle_steps; ++i)
        ASSERT_TRUE(step_frame()) << i;
    platform.input.keys_held[key_a + ('w' - 'a')] = 0;
    settle_to_an_idle_frame();
    EXPECT_FALSE(step_frame());

    // So does a pad: its sticks steer without events.
    platform.input.pads[0].present = 1;
    for (uint32_t i = 0; i < 3 * menu_frame_pacing::settle_steps; ++i)
        ASSERT_TRUE(step_frame()) << i;
}

TEST_F(editor_frame_pacing, the_world_draws_every_frame_and_a_return_to_the_editor_at_once)
{
    loop_frame();
    settle_to_an_idle_frame();
    show(game_state_index_simulation);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(loop_frame()) << i;
    show(game_state_index_vehicle_editor);
    EXPECT_TRUE(loop_frame());
}
