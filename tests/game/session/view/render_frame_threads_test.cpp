#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/view/build_render_frame.h"
#include "game/session/view/c_render_frame.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// The logic thread publishes a frame every tick while the main thread takes what is there:
// frames are skipped when the main thread is slow, but every resource request of every tick
// runs once on the main thread, in the order it was made.
TEST(render_frame_threads, every_tick_request_reaches_the_main_thread_once_and_in_order)
{
    constexpr uint32_t ticks = 10000;
    c_scene world;
    c_game_state_logic logic(&world);
    c_resource_manager_deferred requests;
    std::vector<c_resource_handle> made(ticks);
    std::atomic<bool> done{false};

    std::thread logic_thread([&] {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            requests.create_object_geometry(made[i]);
            build_render_frame(logic, 1.0f, requests, nullptr);
        }
        done.store(true);
    });

    mm_resource_manager gpu;
    std::vector<c_resource_object_base*> executed;
    executed.reserve(ticks);
    uint64_t last_time = 0;
    bool times_rise = true;
    for (;;)
    {
        const bool finished = done.load();
        std::unique_ptr<c_render_frame> frame(take_render_frame(logic));
        if (frame != nullptr)
        {
            times_rise = times_rise && frame->frame_time >= last_time;
            last_time = frame->frame_time;
            for (c_resource_manager_deferred::event* request : frame->resource_requests)
                executed.push_back(request->object);
            frame->execute_resource_requests(gpu, requests);
        }
        else if (finished)
            break;
    }
    logic_thread.join();

    ASSERT_EQ(executed.size(), ticks);
    for (uint32_t i = 0; i < ticks; ++i)
        ASSERT_EQ(executed[i], made[i].object) << "request " << i;
    EXPECT_TRUE(times_rise);
    for (c_resource_handle& handle : made)
        requests.destroy_object(handle);
    requests.execute_all(gpu);
}

// The logic rebuilds one chunk every tick, giving back the geometry of the tick before and
// making the next, by turns through the tick's queue (published with the tick's frame) and
// through the game states' queue (run by the window every frame): as the body's fires and
// the physics read-back's impacts did. The window runs the states' queue and takes frames
// as they come, so a give-back often reaches it before the frame that made the geometry.
// Each geometry is still made before it is given back: nothing is left pending or waiting.
TEST(render_frame_threads, a_geometry_made_in_a_frame_and_given_back_through_another_queue_is_made_first)
{
    constexpr uint32_t ticks = 3000;
    c_scene world;
    c_game_state_logic logic(&world);
    c_resource_manager_deferred tick_requests;
    c_resource_manager_deferred state_requests;
    std::atomic<bool> done{false};

    std::thread logic_thread([&] {
        c_resource_handle chunk;
        for (uint32_t i = 0; i < ticks; ++i)
        {
            c_resource_manager_deferred& rebuilt_in = i % 2 == 0 ? tick_requests : state_requests;
            rebuilt_in.destroy_object(chunk);
            rebuilt_in.create_object_geometry(chunk);
            mm_geometry_data<28> data(3, 3);
            rebuilt_in.update_object_geometry(chunk, data);
            build_render_frame(logic, 1.0f, tick_requests, nullptr);
        }
        tick_requests.destroy_object(chunk);
        build_render_frame(logic, 1.0f, tick_requests, nullptr);
        done.store(true);
    });

    mm_resource_manager gpu;
    for (uint32_t frames = 0;; ++frames)
    {
        const bool finished = done.load();
        state_requests.execute_all(gpu);
        if (frames % 3 == 0)
            std::this_thread::yield();
        std::unique_ptr<c_render_frame> frame(take_render_frame(logic));
        if (frame != nullptr)
            frame->execute_resource_requests(gpu, state_requests);
        else if (finished)
            break;
    }
    logic_thread.join();
    // The thread stopped: its last batch, then both queues.
    std::unique_ptr<c_render_frame> last(take_render_frame(logic));
    if (last != nullptr)
        last->execute_resource_requests(gpu, state_requests);
    c_resource_manager_deferred::execute_all({&tick_requests, &state_requests}, gpu);

    EXPECT_TRUE(gpu.geometry.pending.empty());
    EXPECT_TRUE(gpu.geometry.released.empty());
    EXPECT_EQ(tick_requests.waiting_count() + state_requests.waiting_count(), 0u);
}
