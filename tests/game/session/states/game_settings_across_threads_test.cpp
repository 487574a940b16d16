#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/view/build_render_frame.h"
#include "game/session/view/c_render_frame.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The main thread changes the rules only by posting them; the logic thread, which alone
// writes the live record, takes them at the start of a tick. What a tick read at its start
// must hold until its end, and a post made during a tick shows in the next one.
TEST(game_settings_across_threads, settings_posted_while_the_logic_ticks_apply_from_the_next_tick)
{
    const game_settings before = game_settings_get();
    c_game_state_logic logic(nullptr);
    c_event_game_to_logic_queue queue;
    const server_event_applier_context context;
    auto day_length = [] { return game_settings_get().game_mode_settings.day_night_length; };

    // In step: the main thread posts while the logic thread stands in the middle of tick i.
    constexpr uint32_t step_ticks = 50;
    std::vector<uint32_t> at_start(step_ticks), at_end(step_ticks);
    std::mutex guard;
    std::condition_variable changed;
    uint32_t stage = 0;
    std::thread logic_thread([&] {
        for (uint32_t i = 0; i < step_ticks; ++i)
        {
            logic.apply_game_to_logic_events(queue, context);
            at_start[i] = day_length();
            std::unique_lock<std::mutex> held(guard);
            stage = 2 * i + 1;
            changed.notify_all();
            changed.wait(held, [&] { return stage == 2 * i + 2; });
            at_end[i] = day_length();
        }
    });
    game_settings posted = before;
    for (uint32_t i = 0; i < step_ticks; ++i)
    {
        {
            std::unique_lock<std::mutex> held(guard);
            changed.wait(held, [&] { return stage == 2 * i + 1; });
        }
        posted.game_mode_settings.day_night_length = 1000 + i;
        queue.push_set_game_settings(posted);
        std::lock_guard<std::mutex> held(guard);
        stage = 2 * i + 2;
        changed.notify_all();
    }
    logic_thread.join();
    EXPECT_EQ(at_start[0], before.game_mode_settings.day_night_length);
    for (uint32_t i = 0; i < step_ticks; ++i)
    {
        EXPECT_EQ(at_end[i], at_start[i]) << "tick " << i;
        if (i > 0)
        {
            EXPECT_EQ(at_start[i], 1000 + i - 1) << "tick " << i;
        }
    }

    // Free running: only the queue's lock stands between the threads.
    constexpr uint32_t free_posts = 2000;
    bool steady = true;
    bool in_order = true;
    std::thread free_logic([&] {
        uint32_t last = 0;
        while (last != 3000 + free_posts - 1)
        {
            logic.apply_game_to_logic_events(queue, context);
            const uint32_t start = day_length();
            std::this_thread::yield();
            steady = steady && day_length() == start;
            in_order = in_order && (last == 0 || start >= last);
            last = start >= 3000 ? start : 0;
        }
    });
    for (uint32_t i = 0; i < free_posts; ++i)
    {
        posted.game_mode_settings.day_night_length = 3000 + i;
        queue.push_set_game_settings(posted);
    }
    free_logic.join();
    EXPECT_TRUE(steady);
    EXPECT_TRUE(in_order);

    game_settings_get() = before;
}

// The main thread reads the rules only from the frame the logic publishes: a change posted
// in the middle of a tick is live from the next tick's start and in the frame published
// after that tick, never in the frame of the tick it was posted in.
TEST(game_settings_across_threads, a_change_posted_mid_tick_reaches_the_frame_published_after_the_next_tick)
{
    const game_settings before = game_settings_get();
    c_scene world;
    c_game_state_logic logic(&world);
    c_event_game_to_logic_queue queue;
    c_resource_manager_deferred requests;
    const server_event_applier_context context;
    auto day_length = [] { return game_settings_get().game_mode_settings.day_night_length; };

    // Stages of tick i: 4i + 1 the logic stands mid-tick, 4i + 2 the main thread posted,
    // 4i + 3 the frame is published, 4i + 4 the main thread took it.
    constexpr uint32_t ticks = 40;
    std::vector<uint32_t> at_start(ticks), published(ticks, 0);
    // Each post's serial, and the serial each frame names as the last applied.
    std::vector<uint32_t> posted_serial(ticks), published_serial(ticks, 0);
    std::mutex guard;
    std::condition_variable changed;
    uint32_t stage = 0;
    auto advance = [&](uint32_t to) {
        std::lock_guard<std::mutex> held(guard);
        stage = to;
        changed.notify_all();
    };
    auto wait_for = [&](uint32_t until) {
        std::unique_lock<std::mutex> held(guard);
        changed.wait(held, [&] { return stage == until; });
    };
    std::thread logic_thread([&] {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            logic.apply_game_to_logic_events(queue, context);
            at_start[i] = day_length();
            advance(4 * i + 1);
            wait_for(4 * i + 2);
            build_render_frame(logic, 1.0f, requests, nullptr);
            advance(4 * i + 3);
            wait_for(4 * i + 4);
        }
    });
    game_settings posted = before;
    mm_resource_manager gpu;
    for (uint32_t i = 0; i < ticks; ++i)
    {
        wait_for(4 * i + 1);
        posted.game_mode_settings.day_night_length = 5000 + i;
        posted_serial[i] = queue.push_set_game_settings(posted);
        advance(4 * i + 2);
        wait_for(4 * i + 3);
        std::unique_ptr<c_render_frame> frame(take_render_frame(logic));
        if (frame != nullptr)
        {
            published[i] = frame->settings.game_mode_settings.day_night_length;
            published_serial[i] = frame->settings_serial;
            frame->execute_resource_requests(gpu, requests);
        }
        advance(4 * i + 4);
    }
    logic_thread.join();

    EXPECT_EQ(published[0], before.game_mode_settings.day_night_length);
    EXPECT_EQ(published_serial[0], 0u);
    for (uint32_t i = 1; i < ticks; ++i)
    {
        EXPECT_EQ(at_start[i], 5000 + i - 1) << "tick " << i;
        EXPECT_EQ(published[i], 5000 + i - 1) << "tick " << i;
        EXPECT_EQ(published_serial[i], posted_serial[i - 1]) << "tick " << i;
    }
    requests.execute_all(gpu);
    game_settings_get() = before;
}
