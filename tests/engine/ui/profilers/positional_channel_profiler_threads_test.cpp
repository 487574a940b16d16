#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/profilers/c_ui_channel_bar.h"
#include "engine/ui/profilers/c_ui_positional_channel_profiler.h"
#include "support/positional_pool_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{

// The pool's thread starts, moves and frees sounds while the main thread refreshes the
// panel: every row shows a whole name the pool published, or "empty".
TEST(positional_channel_profiler, refreshes_while_the_pool_updates_on_another_thread)
{
    positional_pool_fixture p;
    const c_audio_sound a = p.tone("audio/a.wav", 2000);
    const c_audio_sound b = p.tone("audio/bb.wav", 2000);
    mm_ui ui;
    auto* panel = static_cast<c_ui_positional_channel_profiler*>(
        ui.add_leaf_child(ui.ctx, new c_ui_positional_channel_profiler(&p.pool)));

    std::atomic<bool> done{false};
    std::atomic<bool> refreshed{false};
    std::thread logic([&] {
        // At least 300 ticks, and on until the panel has had its turn.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int tick = 0; tick < 300 || (!refreshed.load() && std::chrono::steady_clock::now() < give_up); ++tick)
        {
            p.play_at(tick % 2 != 0 ? a : b, double(tick % 25), false);
            p.pool.update();
        }
        p.pool.stop_all();
        done.store(true);
    });

    uint32_t seen = 0;
    while (!done.load())
    {
        panel->update(ui.ctx);
        for (uint32_t i = 0; i < c_ui_positional_channel_profiler::channel_count; ++i)
        {
            const mm_string& text = panel->bars[i]->label->text;
            const std::string shown(text.c_str(), text.length);
            const std::string number = std::to_string(i + 1) + ": ";
            EXPECT_TRUE(shown == number + "a" || shown == number + "bb" || shown == number + "empty") << shown;
            seen += shown != number + "empty" ? 1 : 0;
        }
        if (seen > 0)
            refreshed.store(true);
    }
    logic.join();
    EXPECT_GT(seen, 0u);
    ui.release(ui.ctx);
}

} // namespace
