#include "support/positional_pool_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{

// A profiler on another thread reads the channel copy while the pool's thread starts,
// moves and frees sounds; the reader sees only whole names the pool published.
TEST(positional_snapshot, reads_on_another_thread_while_the_pool_updates)
{
    positional_pool_fixture p;
    const c_audio_sound a = p.tone("audio/a.wav", 2000);
    const c_audio_sound b = p.tone("audio/bb.wav", 2000);

    std::atomic<bool> done{false};
    std::atomic<uint32_t> seen{0};
    std::thread reader([&] {
        c_audio_positional_channel_view views[c_audio_positional_manager::channel_count];
        while (!done.load())
        {
            p.pool.read_channel_snapshot(views);
            for (const c_audio_positional_channel_view& v : views)
            {
                if (!v.occupied)
                    continue;
                const std::string name(v.file_name.c_str());
                EXPECT_TRUE(name == "audio/a.wav" || name == "audio/bb.wav") << name;
                seen.fetch_add(1);
            }
        }
    });

    // At least 300 ticks, and on until the reader has had its turn (a loaded machine may
    // start it late).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int tick = 0; tick < 300 || (seen.load() == 0 && std::chrono::steady_clock::now() < give_up); ++tick)
    {
        p.play_at(tick % 2 != 0 ? a : b, double(tick % 25), false);
        p.pool.update();
    }
    p.pool.stop_all();
    done.store(true);
    reader.join();
    EXPECT_GT(seen.load(), 0u);
}

} // namespace
