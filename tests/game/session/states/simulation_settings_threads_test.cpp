/*
 * Steps two threads through twenty ticks in lock-step and records the creative-menu rule as the
 * logic thread sees it at the start and at the end of each tick. A mutex, a condition variable and
 * one stage counter put every press between the two readings of its tick. The queue alone carries
 * the change across, and the readings are compared only after the threads have joined.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/c_game_state_simulation.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/session/ui/c_ui_creative_menu.h"
#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// The creative-menu switch (code 60) is pressed on the main thread while the logic thread
// ticks: the change is posted, never written into the live rules, and the logic's next tick
// starts with it.
TEST(simulation_settings_threads, the_creative_menu_switch_reaches_the_next_tick)
{
    const game_settings before = game_settings_get();
    c_scene world;
    c_game_state_logic logic(&world);
    c_event_game_to_logic_queue queue;
    c_application_data data;
    c_world_clock clock;
    c_resource_manager_deferred deferred;
    mm_resource_manager manager;
    c_scene state_scene;
    auto state = std::make_unique<c_game_state_simulation>(deferred, manager, state_scene);
    c_ui_creative_menu menu(0.3f, 0.0f, 0.6f, 1.7f, 4, c_game_state_simulation::creative_menu_codes, &data, &queue,
                            clock);
    state->creative_menu = &menu;
    mm_platform platform;
    c_game_state_switch game_switch;
    const server_event_applier_context context;
    auto creative = [] { return game_settings_get().game_mode_settings.creative_menu; };

    constexpr uint32_t ticks = 20;
    // Only the logic thread writes these two arrays and the main thread reads them after join, so
    // they need no lock of their own.
    bool at_start[ticks] = {};
    bool at_end[ticks] = {};
    std::mutex guard;
    std::condition_variable changed;
    uint32_t stage = 0;
    std::thread logic_thread([&] {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            logic.apply_game_to_logic_events(queue, context);
            at_start[i] = creative();
            std::unique_lock<std::mutex> held(guard);
            // Odd stages mean that tick i has read its start, even ones that its press is done:
            // tick 0 uses 1 and 2, tick 1 uses 3 and 4.
            stage = 2 * i + 1;
            changed.notify_all();
            changed.wait(held, [&] { return stage == 2 * i + 2; });
            at_end[i] = creative();
        }
    });
    for (uint32_t i = 0; i < ticks; ++i)
    {
        {
            std::unique_lock<std::mutex> held(guard);
            changed.wait(held, [&] { return stage == 2 * i + 1; });
        }
        // The logic thread is parked until the even stage, so a press that wrote straight into the
        // live rules would show in at_end of this same tick.
        state->handle_ui_command(platform, data, game_switch, queue, 60);
        std::lock_guard<std::mutex> held(guard);
        stage = 2 * i + 2;
        changed.notify_all();
    }
    logic_thread.join();

    EXPECT_EQ(at_start[0], before.game_mode_settings.creative_menu);
    for (uint32_t i = 0; i < ticks; ++i)
    {
        EXPECT_EQ(at_end[i], at_start[i]) << "tick " << i;
        if (i > 0)
        {
            // Each press flips what the menu shows, which its own posts keep ahead of the
            // published copy.
            EXPECT_EQ(at_start[i], (i % 2 == 1) != before.game_mode_settings.creative_menu) << "tick " << i;
        }
    }
    state->creative_menu = nullptr;
    state.reset();
    // The settings are global to the process, and nineteen of the twenty flips were applied, which
    // leaves the switch opposite to where it began.
    game_settings_get() = before;
}
