#include "engine/foundation/system/mm_clock.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/ui/application/mm_application_kernel.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_section_chart.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_text.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using rgba = std::array<uint8_t, 4>;

bool near(const rgba& a, const rgba& b, int tolerance = 2)
{
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance)
            return false;
    return true;
}

std::string show(const rgba& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// The kernel in a real window: each frame runs as the frame loop runs it.
class kernel_overlay : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(platform.open_window(0, 1280, 720, false));
        platform.check_client_size();
        kernel.init(platform);
    }

    void frame()
    {
        kernel.update_overlay(platform);
        kernel.resources.flush_and_release(platform.file_system);
        glClearColor(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ++kernel.frame_counter;
        kernel.ui.render_to_window(platform);
    }

    // A pixel of the frame just drawn, from the bottom-left.
    static rgba pixel(int x, int y)
    {
        rgba p{};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

    // The vertex bytes a text mesh holds on the GPU.
    static std::vector<uint8_t> uploaded(const mm_font_text& mesh)
    {
        std::vector<uint8_t> bytes;
        if (mesh.geometry == nullptr || mesh.geometry->gl_vertex_buffer == 0)
            return bytes;
        glBindBuffer(GL_ARRAY_BUFFER, mesh.geometry->gl_vertex_buffer);
        GLint size = 0;
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        bytes.resize(size_t(size));
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, bytes.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return bytes;
    }

    // What the mesh would hold for `text`.
    static std::vector<uint8_t> laid_out(mm_font_text& mesh, const char* text)
    {
        mm_geometry_data<24> data(0, 0);
        mesh.build_geometry_data(mm_string(text), data);
        return std::vector<uint8_t>(data.vertices.data, data.vertices.data + data.vertices.size);
    }

    const rgba clear{30, 60, 90, 255};
    mm_platform platform;
    mm_application_kernel kernel;
};

TEST_F(kernel_overlay, f1_toggle_shows_and_hides_the_panels)
{
    ASSERT_EQ(platform.window_width, 1280);
    ASSERT_EQ(platform.window_height, 720);
    // Pixels of the left column's first panel (help: a black box from the top-left corner
    // 10 pixels in, with the banner inside its margin), the gap between the columns, the
    // right column's first panel, and the hidden warning lines at the bottom.
    struct probe_point
    {
        int x, y;
        rgba shown;
    };
    const rgba black{0, 0, 0, 255};
    const probe_point points[] = {
        {12, 708, black},         {45, 692, {29, 43, 83, 255}}, {515, 700, clear},
        {522, 708, black},        {15, 20, clear},              {1100, 400, clear},
    };

    frame();
    for (const probe_point& p : points)
        EXPECT_TRUE(near(pixel(p.x, p.y), clear)) << "hidden " << p.x << "," << p.y << ": " << show(pixel(p.x, p.y));

    kernel.toggle_overlay();
    frame();
    for (const probe_point& p : points)
        EXPECT_TRUE(near(pixel(p.x, p.y), p.shown)) << "shown " << p.x << "," << p.y << ": " << show(pixel(p.x, p.y));

    kernel.toggle_overlay();
    frame();
    for (const probe_point& p : points)
        EXPECT_TRUE(near(pixel(p.x, p.y), clear)) << "hidden again " << p.x << "," << p.y;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(kernel_overlay, the_frame_rate_refreshes_once_a_second)
{
    frame();
    kernel.frame_counter = 60;
    kernel.last_refresh = get_time_ms() - 1000;
    const uint32_t refresh_before = kernel.last_refresh;
    kernel.update_overlay(platform);
    kernel.resources.flush_and_release(platform.file_system);

    EXPECT_EQ(platform.frame_rate, 60u);
    EXPECT_EQ(kernel.frame_counter, 0u);
    EXPECT_EQ(kernel.last_refresh, refresh_before + 1000);
    const mm_dev_ui_item_graph& graph = *kernel.performance.frame_rate_graph;
    EXPECT_EQ(graph.history.data[graph.history.count - 1], 60u);

    // The line shows the label in grey and the number in white.
    mm_font_text& mesh = kernel.performance.frame_rate_text->mesh;
    std::vector<uint8_t> bytes = uploaded(mesh);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, laid_out(mesh, "<1>FPS: <0>60"));
    uint32_t first = 0, last = 0;
    std::memcpy(&first, bytes.data() + 12, 4);
    std::memcpy(&last, bytes.data() + bytes.size() - 24 + 12, 4);
    EXPECT_EQ(first, 0xffacacacu);
    EXPECT_EQ(last, 0xffffffffu);
    // The memory lines are written into their meshes with the process's figures, which are
    // never 0 in a running process; the items keep no text.
    for (mm_dev_ui_item_text* line : {kernel.performance.memory_text, kernel.performance.peak_text})
    {
        ASSERT_FALSE(uploaded(line->mesh).empty());
        EXPECT_NE(uploaded(line->mesh), laid_out(line->mesh, line == kernel.performance.memory_text
                                                                 ? "<1>mem: <0>0<1>MB"
                                                                 : "<1>peak: <0>0<1>MB"));
        EXPECT_EQ(text_of(line->text), "");
    }
}

TEST_F(kernel_overlay, profiler_rows_get_their_own_panels_across_state_changes)
{
    mm_profiler_table& table = platform.profiler;
    table.set_row_count(1);
    table.set_row(0, 1, mm_string("Logic"));
    table.set_cell_name(0, 0, mm_string("tick"));
    table.begin_row_at(0, 1000);
    table.begin_cell_at(0, 0, 1000);
    table.end_cell_at(0, 0, 3001000);
    table.end_row_at(0, 4001000);
    table.rows.data[0].rate = 30;
    // The next tick's start closes the idle cell and makes this tick the displayed one.
    table.begin_row_at(0, 5001000);

    kernel.sync_profiler_sections(platform);
    ASSERT_EQ(kernel.thread_profilers.size(), 1u);
    ASSERT_EQ(kernel.sections.size(), 6u);
    EXPECT_EQ(kernel.right_column->children.size(), 2u);
    frame();
    mm_application_kernel_section_profiler& logic = *kernel.thread_profilers.get(0);
    EXPECT_EQ(text_of(logic.title->text), "Logic (30fps)");
    const mm_dev_ui_item_section_chart& chart = *logic.chart;
    EXPECT_EQ(text_of(chart.entries[0].time_text), "3.0ms");
    EXPECT_EQ(text_of(chart.entries[1].time_text), "1.0ms");
    EXPECT_EQ(text_of(chart.entries[2].time_text), "");
    EXPECT_NE(chart.entries[1].name_label.geometry, nullptr);
    EXPECT_EQ(chart.entries[2].name_label.geometry, nullptr);

    // The row goes away; at the next state change its panel does too.
    table.set_row_count(0);
    kernel.sync_profiler_sections(platform);
    EXPECT_EQ(kernel.thread_profilers.size(), 0u);
    EXPECT_EQ(kernel.sections.size(), 5u);
    EXPECT_EQ(kernel.right_column->children.size(), 1u);
    kernel.toggle_overlay();
    frame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(kernel_overlay, the_frame_legend_stays_inside_its_panel)
{
    // A frame of long totals and section names longer than the legend's columns were.
    mm_profiler_table& table = platform.profiler;
    const char* names[] = {"render", "physics step", "vehicle logic", "user interface", "sound"};
    profiler_sections_reset(table, 5);
    constexpr uint64_t ms = 1000000;
    const uint64_t start = 1000 * ms;
    for (uint32_t i = 0; i < 5; ++i)
    {
        profiler_sections_set_name(table, i, mm_string(names[i]));
        mm_profiler_section& section = *table.sections.at(i);
        section.samples[0].start = start + 30 * ms + i * 30 * ms;
        section.samples[0].end = section.samples[0].start + 12 * ms + i * ms;
        section.sample_count = 1;
    }
    platform.frame_previous_start = start;
    platform.frame_kernel_end = start + 26300000;
    platform.frame_overlay_start = start + 200 * ms;
    platform.frame_start = start + 300 * ms;
    kernel.sync_profiler_sections(platform);
    kernel.toggle_overlay();
    frame();
    const mm_dev_ui_item_section_chart& chart = *kernel.main_profiler.chart;
    ASSERT_EQ(text_of(chart.entries[0].time_text), "26.3ms");
    ASSERT_EQ(text_of(chart.entries[6].time_text), "100.0ms");

    // The right column holds only this panel: a black box over the clear colour. Every
    // pixel of that half that is not the clear colour lies inside the box.
    const int x0 = 515, w = 1280 - x0, h = 720;
    std::vector<rgba> shot(size_t(w) * h);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shot.data());
    int left = w, right = -1, bottom = h, top = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (near(shot[size_t(y) * w + x], {0, 0, 0, 255}, 0))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    ASSERT_GE(right, 0) << "no panel drawn";
    int outside = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool inside = x >= left && x <= right && y >= bottom && y <= top;
            if (!inside && !near(shot[size_t(y) * w + x], clear, 0) && outside++ == 0)
                first = std::to_string(x0 + x) + "," + std::to_string(y) + ": " + show(shot[size_t(y) * w + x]);
        }
    EXPECT_EQ(outside, 0) << "first at " << first << "; panel " << x0 + left << ".." << x0 + right << " x "
                          << bottom << ".." << top;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(kernel_overlay, warnings_from_other_threads_appear_at_the_bottom)
{
    {
        std::lock_guard<std::mutex> guard(kernel.pending_lock);
        mm_application_kernel::pending_message* message = kernel.pending_messages.emplace_back();
        message->level = 3;
        message->text = mm_string("save failed");
    }
    frame();
    EXPECT_TRUE(kernel.pending_messages.empty());
    // The newest line: a black strip 10 pixels from the left and the bottom, with the
    // level's icon 10 pixels into it.
    EXPECT_TRUE(near(pixel(300, 12), {0, 0, 0, 255})) << show(pixel(300, 12));
    EXPECT_TRUE(near(pixel(25, 25), {255, 0, 77, 255}, 40)) << show(pixel(25, 25));
    EXPECT_TRUE(near(pixel(300, 50), clear)) << show(pixel(300, 50));
}

} // namespace

// Each line of the GPU panel stays on one line at its widest figures, so that no figure is
// drawn over the label under it.
TEST_F(kernel_overlay, the_gpu_lines_with_their_mebibytes_each_keep_to_one_line)
{
    mm_gpu_stats& stats = *gpu_stats_instance();
    const mm_gpu_stats saved = stats;
    stats.buffer_count = 30040;
    stats.buffer_bytes = 1200u << 20;
    stats.texture_count = 4300;
    stats.texture_bytes = 1100u << 20;
    stats.target_count = 830;
    stats.target_bytes = 1840u << 20;
    kernel.gpu.refresh(kernel.ui.own_style);
    kernel.resources.flush_and_release(platform.file_system);
    const float one_line = kernel.gpu.programs_text->mesh.measured_height;
    ASSERT_GT(one_line, 0.0f);
    for (mm_dev_ui_item_text* line : {kernel.gpu.buffers_text, kernel.gpu.textures_text, kernel.gpu.targets_text})
    {
        SCOPED_TRACE(text_of(line->text));
        EXPECT_EQ(line->mesh.measured_height, one_line);
        EXPECT_LE(line->mesh.measured_width, float(line->width));
    }
    stats = saved;
}
