/*
 * Checks the figures, visibility and bar geometry of the kernel's panels by reading item text,
 * graph histories and chart vertices directly, with no window or pixels. Each test gets a fresh
 * platform and kernel from the fixture, feeds known numbers into the profiler table, the frame
 * stamps or the statistics, then calls a panel's refresh or build step and reads the result. The
 * network and GPU statistics are reached through global accessors and outlive a test, so the tests
 * that change them also put them back.
 */
#include "engine/foundation/session/network_traffic_statistics.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gpu_stats.h"
#include "engine/ui/application/mm_application_kernel.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_section_chart.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

// The kernel's panels refreshed without drawing: their items are built on the CPU side of
// the kernel's resource manager, which no test here asks to make GL objects.
namespace
{

class kernel_panels : public testing::Test
{
protected:
    void SetUp() override
    {
        // No window is opened to supply a size, so it is filled in by hand before init receives
        // the platform.
        platform.window_width = 1280;
        platform.window_height = 720;
        kernel.init(platform);
    }

    // Declared before the kernel so that it is destroyed after it, since members are destroyed in
    // reverse order.
    mm_platform platform;
    mm_application_kernel kernel;
};

TEST_F(kernel_panels, start_hidden_with_the_sections_in_order)
{
    EXPECT_FALSE(kernel.overlay_visible());
    EXPECT_EQ(kernel.left_column->visible, 0);
    EXPECT_EQ(kernel.right_column->visible, 0);
    ASSERT_EQ(kernel.sections.size(), 5u);
    EXPECT_EQ(kernel.sections.get(0), &kernel.help);
    EXPECT_EQ(kernel.sections.get(3), &kernel.main_profiler);
    // Section order is not column order: the main profiler comes before network here but sits in
    // the right column, which leaves four panels on the left.
    EXPECT_EQ(kernel.sections.get(4), &kernel.network);
    // From the top of the left column: help, performance, GPU, network.
    EXPECT_EQ(kernel.left_column->children.size(), 4u);
    EXPECT_EQ(kernel.right_column->children.get(0), kernel.main_profiler.column);
    kernel.toggle_overlay();
    EXPECT_TRUE(kernel.overlay_visible());
    EXPECT_EQ(kernel.right_column->visible, 1);
    kernel.toggle_overlay();
    EXPECT_FALSE(kernel.overlay_visible());
}

TEST_F(kernel_panels, the_network_panel_shows_the_last_second_of_traffic)
{
    network_traffic_statistics& stats = network_traffic_statistics::get();
    // Drops bytes counted earlier in the process, which would otherwise be added to the 2500 and
    // 100 expected below.
    stats.take_and_reset_bytes();
    stats.add(&network_traffic_statistics::sent_bytes, 2500);
    stats.add(&network_traffic_statistics::resent_bytes, 100);
    stats.add(&network_traffic_statistics::peer_count, 2);
    kernel.network.refresh(kernel.ui.own_style);
    EXPECT_EQ(text_of(kernel.network.send_text->text), "<1>SEND: <0>2500B");
    EXPECT_EQ(text_of(kernel.network.loss_text->text), "<1>LOSS: <0>100B");
    EXPECT_EQ(text_of(kernel.network.peers_text->text), "<1>PEERS: <0>2");
    EXPECT_EQ(kernel.network.send_graph->history[0].data[kernel.network.send_graph->history_length - 1], 2500u);

    // The first refresh consumed the byte counters, so a second one with no new traffic must show
    // zero.
    kernel.network.refresh(kernel.ui.own_style);
    EXPECT_EQ(text_of(kernel.network.send_text->text), "<1>SEND: <0>0B");
    EXPECT_EQ(text_of(kernel.network.loss_text->text), "<1>LOSS: <0>0B");
    // Counts of peers are not per second: they stay.
    EXPECT_EQ(text_of(kernel.network.peers_text->text), "<1>PEERS: <0>2");
    // Takes back the two peers added above, because refreshing does not clear that count.
    stats.add(&network_traffic_statistics::peer_count, -2);
}

TEST_F(kernel_panels, the_gpu_panel_shows_counts_and_whole_mebibytes)
{
    mm_gpu_stats& stats = *gpu_stats_instance();
    const mm_gpu_stats saved = stats;
    stats.buffer_count = 12;
    stats.buffer_bytes = 3145728;
    // One byte short of a mebibyte, so it must add nothing to the expected graph value of 3, which
    // is the 3145728 buffer bytes divided by 1048576.
    stats.texture_bytes = 1048576 - 1;
    stats.target_bytes = 0;
    stats.uploads = 9;
    kernel.gpu.refresh(kernel.ui.own_style);
    EXPECT_EQ(text_of(kernel.gpu.buffers_text->text), "<1>BUFFERS: <0>12<1> (<0>3<1>MB)");
    const mm_dev_ui_item_graph& memory = *kernel.gpu.memory_graph;
    EXPECT_EQ(memory.history.data[memory.history.count - 1], 3u);
    const mm_dev_ui_item_graph& updates = *kernel.gpu.updates_graph;
    EXPECT_EQ(updates.history.data[updates.history.count - 1], 9u);
    // Uploads are counted per refresh: the 9 moves into the graph and the counter restarts at
    // zero.
    EXPECT_EQ(stats.uploads, 0u);
    // The checks above are all EXPECT, which does not leave the test on failure, so this restore
    // is still reached.
    stats = saved;
}

TEST_F(kernel_panels, the_main_chart_spans_the_previous_frame)
{
    mm_profiler_table& table = platform.profiler;
    profiler_sections_reset(table, 3);
    const char* names[3] = {"physics", "render", "audio"};
    for (uint32_t k = 0; k < 3; ++k)
    {
        profiler_sections_set_name(table, k, mm_string(names[k]));
        mm_profiler_section& s = *table.sections.at(k);
        // Stamps are in nanoseconds: section k runs from 3 + 2k to 4 + 2k ms after the frame
        // start, 1 ms each. The 1000 offset makes the frame start nonzero, so bars must be
        // measured from it.
        s.samples[0] = {1000 + 3000000 + k * 2000000, 1000 + 4000000 + k * 2000000};
        s.sample_count = 1;
    }
    platform.frame_previous_start = 1000;
    platform.frame_kernel_end = 1000 + 2000000;
    platform.frame_overlay_start = 1000 + 10000000;
    // The frame spans 16 ms. PRE FRAME is its first 2 ms and HARDWARE the last 6, from 10 to 16.
    platform.frame_start = 1000 + 16000000;

    mm_application_kernel_section_profiler& main = kernel.main_profiler;
    main.build_rows(table);
    kernel.ui.layout();
    const mm_dev_ui_item_section_chart& chart = *main.chart;
    EXPECT_EQ(chart.rows, 2u);
    EXPECT_EQ(chart.width, 480u);
    EXPECT_NE(chart.entries[4].name_label.geometry, nullptr);
    // Three sections plus PRE FRAME and HARDWARE use entries 0 to 4, so entry 5 must have no
    // label.
    EXPECT_EQ(chart.entries[5].name_label.geometry, nullptr);

    main.update_bars(platform, kernel.ui.own_style);
    // PRE FRAME, the three sections, HARDWARE.
    EXPECT_EQ(text_of(chart.entries[0].time_text), "2.0ms");
    EXPECT_EQ(text_of(chart.entries[2].time_text), "1.0ms");
    EXPECT_EQ(text_of(chart.entries[4].time_text), "6.0ms");
    EXPECT_EQ(text_of(chart.entries[5].time_text), "");
    // Bars: the three samples, then PRE FRAME, then HARDWARE, whose end is the strip's.
    const mm_vf_pos_clr* v = chart.quads.vertex_buffer->vertices();
    // Bar quads start after entry_count other quads, with four vertices each; vertex 0 is on the
    // left edge and vertex 2 on the right.
    const uint32_t bars = mm_dev_ui_item_section_chart::entry_count;
    EXPECT_FLOAT_EQ(v[4 * (bars + 4) + 2].x, 480.0f);
    // The first sample starts 3 ms into 16, so its left edge is at 480 * 3 / 16 = 90.
    EXPECT_FLOAT_EQ(v[4 * (bars + 0)].x, 480.0f * 3.0f / 16.0f);
    EXPECT_EQ(v[4 * (bars + 4)].color, kernel.ui.own_style.palette[4]);
    // A bar with nothing to show is collapsed to x = 0 instead of keeping a stale width.
    EXPECT_FLOAT_EQ(v[4 * (bars + 5) + 2].x, 0.0f);
}

TEST_F(kernel_panels, stamps_out_of_order_draw_no_bars)
{
    // Only the previous frame's start is known: no bar may come from a wrapped difference.
    platform.frame_previous_start = 5000;
    kernel.main_profiler.build_rows(platform.profiler);
    kernel.main_profiler.update_bars(platform, kernel.ui.own_style);
    const mm_vf_pos_clr* v = kernel.main_profiler.chart->quads.vertex_buffer->vertices();
    // Uses the same vertex indexing as the chart test, with 64 as the first bar quad; a right edge
    // at 0 means the bar has no visible width.
    for (uint32_t b = 0; b < 64; ++b)
        EXPECT_FLOAT_EQ(v[4 * (64 + b) + 2].x, 0.0f);
}

} // namespace
