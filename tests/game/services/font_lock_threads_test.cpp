#include "engine/platform/mm_platform.h"
#include "engine/render/mm_resource_manager.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// The menu builds its fonts on the loading worker into the loading screen's manager, which
// the main thread keeps servicing: nothing may be queued or released there while the main
// thread holds the loading screen's lock.
TEST(application_data, fonts_built_on_another_thread_wait_for_the_font_lock)
{
    mm_platform platform;
    c_application_data data;
    mm_resource_manager manager;
    std::mutex lock;
    data.font_resource_manager = &manager;
    data.font_resource_lock = &lock;
    localisation_reset_character_set();

    std::atomic<bool> done{false};
    std::unique_lock<std::mutex> held(lock);
    std::thread worker([&] {
        data.build_fonts(platform);
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(done.load());
    EXPECT_EQ(manager.textures.pending.count, 0u);
    held.unlock();
    worker.join();

    EXPECT_TRUE(done.load());
    EXPECT_GE(manager.textures.pending.count, 1u);
    ASSERT_NE(data.fixed_width_font.get(), nullptr);
    data.main_font_texture = nullptr;
    data.fixed_width_font_texture = nullptr;
}
