#include "main_menu_fixture.h"

#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "support/ui_pointer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

// When the menu draws: its island at a capped rate and within one core's processor time,
// its interface over the island's kept picture at once for input.

namespace
{

// The menu's wall clock and the process's processor clock, moved only by the test.
uint32_t g_pacing_wall_ms = 5000;
uint64_t g_pacing_cpu_ns = 0;
uint32_t pacing_wall_clock()
{
    return g_pacing_wall_ms;
}
uint64_t pacing_cpu_clock()
{
    return g_pacing_cpu_ns;
}
uint32_t g_pacing_heap_releases = 0;
void pacing_count_heap_release()
{
    ++g_pacing_heap_releases;
}

std::array<float, 3> pacing_window_pixel(int x, int y)
{
    std::array<float, 3> p{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, p.data());
    return p;
}

} // namespace

class main_menu_pacing : public main_menu_fixture
{
protected:
    static constexpr int size = 64;

    void SetUp() override
    {
        main_menu_fixture::SetUp();
        g_pacing_wall_ms = 5000;
        g_pacing_cpu_ns = 0;
        menu->pacing.clock_ms = pacing_wall_clock;
        menu->pacing.cpu_time_ns = pacing_cpu_clock;
        menu->ui.clock_ms = pacing_wall_clock;
        g_pacing_heap_releases = 0;
        menu->release_free_heap = pacing_count_heap_release;
        platform.window = glfwGetCurrentContext();
        platform.window_width = platform.window_height = size;
        platform.framebuffer_width = platform.framebuffer_height = size;
        platform.aspect = 1.0f;
        load();
    }

    void TearDown() override
    {
        platform.window = nullptr;
        main_menu_fixture::TearDown();
    }

    // What the main loop does in a frame after the menu's input: update, then the frame if the
    // menu wants it. True when it was drawn; `island` tells whether the island was.
    bool loop_frame(bool* island = nullptr)
    {
        const uint32_t before = menu->renderer.frame_count;
        menu->update(platform, data);
        menu->resource_manager.flush_and_release(platform.file_system);
        const bool drawn = menu->wants_frame(platform, data);
        if (drawn)
            menu->render(platform, data);
        if (island != nullptr)
            *island = menu->renderer.frame_count != before;
        return drawn;
    }

    // One 16 ms step and the frame after it.
    bool step_frame(bool* island = nullptr)
    {
        g_pacing_wall_ms += 16;
        menu->update_fixed(platform, data);
        return loop_frame(island);
    }

    // Steps until the fade-in is over and what its last steps started has run out.
    void until_idle()
    {
        while (menu->fade_phase != c_application_state_menu::fade_shown)
            step_frame();
        for (uint32_t i = 0; i < menu_frame_pacing::settle_steps + 1; ++i)
            step_frame();
    }
};

// The fade draws at every step; once the menu is idle it draws only when the island is due:
// every fourth step while the island's frames cost little processor time, no sooner than a
// sixteenth over the time they cost, and never more than 2 s apart however costly.
TEST_F(main_menu_pacing, the_fade_draws_every_step_and_the_idle_menu_only_the_islands_frames)
{
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(step_frame()) << "fade step " << i;

    struct
    {
        uint32_t cost_ms;
        uint32_t steps_apart;
    } cases[] = {{0, 4}, {30, 4}, {100, 7}, {480, 32}, {10000, 125}};
    for (const auto& c : cases)
    {
        until_idle();
        std::vector<uint32_t> island_steps;
        for (uint32_t step = 0; step < 400 && island_steps.size() < 3; ++step)
        {
            bool island = false;
            const bool drawn = step_frame(&island);
            EXPECT_EQ(drawn, island) << "cost " << c.cost_ms << ": an idle frame draws only the island";
            if (island)
            {
                island_steps.push_back(step);
                // The processor time of the island's frame, counted from its start.
                g_pacing_cpu_ns += uint64_t(c.cost_ms) * 1000000u;
            }
        }
        ASSERT_EQ(island_steps.size(), 3u) << "cost " << c.cost_ms;
        EXPECT_EQ(island_steps[1] - island_steps[0], c.steps_apart) << "cost " << c.cost_ms;
        EXPECT_EQ(island_steps[2] - island_steps[1], c.steps_apart) << "cost " << c.cost_ms;
    }
}

// A frame drawn before the island's scene has stepped (its sky has no colours yet) is not
// kept as the island's picture: the next frame draws the island again rather than holding a
// dark picture for up to the island's interval. Once stepped, the picture is kept. Nor is
// a frame the renderer left out, which drew nothing.
TEST_F(main_menu_pacing, a_frame_before_the_first_step_or_left_out_is_not_kept_as_the_islands_picture)
{
    ASSERT_EQ(menu->scene.tick, 0u);
    EXPECT_TRUE(loop_frame());
    EXPECT_TRUE(loop_frame()) << "the unstepped frame's picture was kept";
    bool island = false;
    EXPECT_TRUE(step_frame(&island));
    EXPECT_TRUE(island);
    EXPECT_FALSE(loop_frame()) << "the stepped island's picture is kept until it is due";

    // A frame the renderer leaves out (a target of its set not made yet) is not kept either.
    until_idle();
    island = false;
    while (!island)
        step_frame(&island);
    c_render_target_set& targets = menu->renderer.main_targets;
    mm_resource_target_multiple* gbuffer = targets.gbuffer;
    targets.gbuffer = nullptr;
    g_pacing_wall_ms += 100;
    EXPECT_TRUE(loop_frame(&island)) << "the island is due";
    EXPECT_FALSE(island) << "the renderer left the frame out";
    targets.gbuffer = gbuffer;
    EXPECT_TRUE(loop_frame(&island)) << "the left-out frame's picture was kept";
    EXPECT_TRUE(island);
}

// Input draws the next frame at once without waiting for the island: the interface over the
// island's kept picture (the window's last contents are gone after a swap), and the steps after
// it for a while. A window of another size draws the island at once.
TEST_F(main_menu_pacing, input_draws_the_interface_at_once_over_the_islands_last_picture)
{
    until_idle();
    bool island = false;
    while (!island)
        step_frame(&island);
    const std::array<float, 3> sky = pacing_window_pixel(size - 4, size - 4);
    EXPECT_FALSE(step_frame()) << "idle right after the island";

    const mm_ui_element* button = menu->interface->default_view->new_game_button;
    ASSERT_NE(button, nullptr);
    const mm_platform_cursor over = ui_cursor_over(platform, menu->ui, ui_element_middle(*button));
    c_application_state_menu& m = *menu;
    struct
    {
        const char* input;
        std::function<void()> deliver;
    } inputs[] = {
        {"pointer move", [&] { m.on_mouse_move(platform, data, over, 0.01f, 0.0f, 0); }},
        {"press", [&] { m.on_mouse_button(platform, data, over, 1, 1); }},
        {"key", [&] { m.on_key(platform, data, key_down, 1); }},
        {"character", [&] { m.on_char(platform, data, 'a'); }},
    };
    for (const auto& in : inputs)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        in.deliver();
        // No step in between: the frame of the same loop iteration.
        EXPECT_TRUE(loop_frame(&island)) << in.input;
        EXPECT_FALSE(island) << in.input;
        EXPECT_EQ(pacing_window_pixel(size - 4, size - 4), sky) << in.input;
    }
    EXPECT_EQ(menu->ui.ctx.hovered, button);

    const uint32_t counted_before = menu->pacing.world_frames;
    uint32_t drawn_steps = 0;
    uint32_t islands = 0;
    for (uint32_t i = 0; i < menu_frame_pacing::settle_steps; ++i)
    {
        drawn_steps += step_frame(&island) ? 1 : 0;
        islands += island ? 1 : 0;
    }
    EXPECT_EQ(drawn_steps, menu_frame_pacing::settle_steps) << "what the input started runs out";
    uint32_t idle_drawn = 0;
    uint32_t idle_islands = 0;
    for (uint32_t i = 0; i < 40; ++i)
    {
        idle_drawn += step_frame(&island) ? 1 : 0;
        idle_islands += island ? 1 : 0;
    }
    EXPECT_EQ(idle_drawn, idle_islands);
    EXPECT_EQ(idle_islands, 10u);
    EXPECT_EQ(menu->pacing.world_frames - counted_before, islands + idle_islands)
        << "the island's frames are counted, the interface's alone not";

    platform.window_width = platform.window_height = size / 2;
    platform.framebuffer_width = platform.framebuffer_height = size / 2;
    EXPECT_TRUE(loop_frame(&island));
    EXPECT_TRUE(island) << "the kept picture is of the old size";
}

// The free heap is handed back in the frame after an island frame whose processor time puts
// the next one far off, once each; island frames that come often keep it.
TEST_F(main_menu_pacing, the_free_heap_goes_back_after_island_frames_that_are_far_apart)
{
    struct
    {
        uint32_t cost_ms;
        uint32_t releases;
    } cases[] = {{0, 0}, {249, 0}, {250, 3}, {900, 3}};
    for (const auto& c : cases)
    {
        until_idle();
        g_pacing_heap_releases = 0;
        uint32_t islands = 0;
        while (islands < 3)
        {
            bool island = false;
            step_frame(&island);
            if (island)
            {
                ++islands;
                g_pacing_cpu_ns += uint64_t(c.cost_ms) * 1000000u;
            }
        }
        // The frame after the last island frame.
        step_frame();
        EXPECT_EQ(g_pacing_heap_releases, c.releases) << "cost " << c.cost_ms;
    }
}
