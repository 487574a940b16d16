/*
 * Checks the triangle fan that a circular progress bar builds from its sprite, and how set_fill
 * moves the fan's rim. Each test runs init, reads the vertices or indices from the bar's own
 * buffers, and ends with release while the context is still alive. The fixture's context holds the
 * one sprite, and the last test asks for a name it lacks.
 */
#include "engine/ui/elements/c_ui_element_progress_bar.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/ui/mm_ui_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

class ui_progress_bar : public testing::Test
{
protected:
    void SetUp() override
    {
        // A 0.25 x 0.5 texture rectangle on a square page: the pie is twice as high as wide.
        ctx.add_atlas(mm_string("page.txtr"), 64, 64);
        // Pixels 16 to 32 across and 0 to 32 along the height of a 64-pixel page give u from 0.25
        // to 0.5 and v from 0 to 0.5, with the middle at (0.375, 0.25).
        ctx.add_sprite(mm_string("disc"), 0, 16, 32, 0, 32);
        ctx.init(manager, nullptr, {}, nullptr, {}, nullptr);
    }

    void TearDown() override { ctx.release_resources(); }

    // The manager is declared before the context, so it is destroyed after it.
    mm_resource_manager manager;
    mm_ui_context ctx;
};

TEST_F(ui_progress_bar, init_builds_an_empty_fan_of_32_triangles_around_the_centre)
{
    c_ui_element_progress_bar bar(0, 0, 0.3f, 0.3f, 8, mm_color8{255, 98, 0, 255}, mm_string("disc"));
    bar.init(ctx);
    EXPECT_FLOAT_EQ(bar.height, 0.6f);
    EXPECT_EQ(bar.texture, ctx.atlases.get(0).texture);
    ASSERT_NE(bar.pie.vertex_buffer, nullptr);
    // One centre and 33 rim vertices: 32 triangles need one more rim vertex than their number, as
    // the fan does not share its first and last. The indices are 32 * 3 = 96.
    ASSERT_EQ(bar.pie.vertex_buffer->count, 34u);
    ASSERT_EQ(bar.pie.index_count(), 96u);
    const uint16_t* indices = bar.pie.index_buffer->indices();
    for (uint32_t i = 0; i < 32; ++i)
    {
        // Triangle i joins the centre to rim vertices i + 2 and i + 1, in that order, which fixes
        // the winding. The last one, i = 31, uses 33 and 32.
        EXPECT_EQ(indices[3 * i], 0);
        EXPECT_EQ(indices[3 * i + 1], i + 2);
        EXPECT_EQ(indices[3 * i + 2], i + 1);
    }
    const mm_vf_pos_uv_clr* v = bar.pie.vertex_buffer->vertices();
    // The centre samples the middle of the sprite; every vertex has the fill colour.
    EXPECT_EQ(v[0].x, 0.0f);
    EXPECT_EQ(v[0].u, 0.375f);
    EXPECT_EQ(v[0].v, 0.25f);
    // The colour is packed with red in the lowest byte: 255, 98, 0, 255 becomes ff, 62, 00, ff
    // from the low end up.
    for (uint32_t i = 0; i < 34; ++i)
        EXPECT_EQ(v[i].color, 0xff0062ffu);
    // Empty: every rim vertex at the top, (0, r), sampling the sprite's top edge.
    for (uint32_t i = 1; i < 34; ++i)
    {
        EXPECT_EQ(v[i].x, 0.0f);
        // The radius is half the width, 0.3 / 2.
        EXPECT_FLOAT_EQ(v[i].y, 0.15f);
        EXPECT_EQ(v[i].u, 0.375f);
        EXPECT_EQ(v[i].v, 0.5f);
    }
    bar.release(ctx);
    EXPECT_EQ(bar.pie.vertex_buffer, nullptr);
    EXPECT_EQ(bar.pie.index_buffer, nullptr);
}

TEST_F(ui_progress_bar, the_fill_sweeps_clockwise_from_twelve_o_clock)
{
    c_ui_element_progress_bar bar(0, 0, 1.0f, 1.0f, 4, mm_color8{255, 255, 255, 255}, mm_string("disc"));
    bar.init(ctx);
    // The pointer is fetched once and read after every set_fill, so the fill has to rewrite the
    // vertices in place.
    const mm_vf_pos_uv_clr* v = bar.pie.vertex_buffer->vertices();
    const float r = 2.0f;
    // About four float rounding steps at this radius, roughly 1e-6.
    const float rounding = 4.0f * r * 1.2e-7f;

    bar.set_fill(0.0f, r);
    for (uint32_t i = 1; i < 34; ++i)
    {
        EXPECT_EQ(v[i].x, 0.0f);
        EXPECT_EQ(v[i].y, r);
    }

    // A quarter: from the top to +x.
    bar.set_fill(0.25f, r);
    EXPECT_NEAR(v[33].x, r, rounding);
    EXPECT_NEAR(v[33].y, 0.0f, rounding);
    // Vertex 17 is 16 of the 32 steps along the rim, so it lies at half the swept angle: 45
    // degrees for a quarter, 180 for a full turn.
    EXPECT_NEAR(v[17].x, r * std::sin(3.1415927f / 4.0f), rounding);
    EXPECT_NEAR(v[17].y, r * std::cos(3.1415927f / 4.0f), rounding);
    EXPECT_NEAR(v[33].u, 0.5f, 1e-6f);
    EXPECT_NEAR(v[33].v, 0.25f, 1e-6f);

    // A full turn: the last rim vertex meets the first.
    bar.set_fill(1.0f, r);
    EXPECT_NEAR(v[33].x, v[1].x, rounding);
    EXPECT_NEAR(v[33].y, v[1].y, rounding);
    EXPECT_NEAR(v[17].x, 0.0f, rounding);
    EXPECT_NEAR(v[17].y, -r, rounding);
    bar.release(ctx);
}

TEST_F(ui_progress_bar, without_its_sprite_the_bar_has_no_mesh_and_ignores_fills)
{
    struct capture : mm_log_output
    {
        std::string lines;
        void write(int32_t, const char* text) override { lines += std::string(text) + "\n"; }
    } log;
    log_output_set_current(&log);
    c_ui_element_progress_bar bar(0, 0, 0.3f, 0.3f, 8, mm_color8{255, 98, 0, 255}, mm_string("c3s1"));
    bar.init(ctx);
    // The log is a local object, so it is detached before the test can end.
    log_output_set_current(nullptr);
    EXPECT_NE(log.lines.find("\"c3s1\""), std::string::npos) << log.lines;
    EXPECT_EQ(bar.pie.vertex_buffer, nullptr);
    EXPECT_EQ(bar.texture, nullptr);
    EXPECT_EQ(bar.height, 0.3f);
    bar.set_fill(0.5f, 0.15f);
    bar.release(ctx);
    EXPECT_EQ(manager.buffers.pending.count, 1u); // only the context's unit quad
}

} // namespace
