/*
 * Checks the on-screen GPU profiler without measuring anything: the tests write nanoseconds
 * straight into the pipeline's sections, call refresh, and read back the texts, widths and colours
 * of the overlay's bars. The overlay works from the pipeline's own section list, so a changed
 * elapsed_ns shows only after the next refresh. The last test covers the helper that creates the
 * overlay on demand, using a second pipeline that starts without sections.
 */
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "game/render/profiler/c_ui_debug_graphics_profiler.h"
#include "game/render/profiler/c_ui_element_graphics_profiler_bar.h"
#include "game/render/resources/c_render_pipeline.h"

#include "support/ui_text_root_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::string overlay_text(const mm_ui_element_text* t)
{
    // Reads exactly `length` characters, so the comparison doesn't depend on where a terminator
    // stands.
    return std::string(t->text.c_str(), t->text.length);
}

uint32_t overlay_packed(mm_color8 c)
{
    // Alpha lands in the top byte and red in the lowest, so an opaque colour with red 200 and no
    // green or blue packs to 0xff0000c8. The expected constants in these tests read in that order,
    // not as RGBA.
    return uint32_t(c.a) << 24 | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r;
}

} // namespace

// The overlay over a pipeline's twenty sections in a root that lays its texts out.
class graphics_profiler_overlay : public test_ui_text_root
{
protected:
    void SetUp() override
    {
        test_ui_text_root::SetUp();
        // The sections must exist before the overlay is added: the tests expect its twenty bars to
        // be there before any refresh.
        profiler_build_sections(pipeline);
        overlay = static_cast<c_ui_debug_graphics_profiler*>(
            ui.add_leaf_child(ui.ctx, new c_ui_debug_graphics_profiler(&pipeline.profiler_sections)));
    }

    // Spreads `total_ms` over the first two sections, a quarter and three quarters.
    void set_total(double total_ms)
    {
        // Adding 0.5 rounds to the nearest nanosecond instead of truncating. The second section
        // takes the remainder, so integer division loses nothing: 17.0 ms becomes 4,250,000 and
        // 12,750,000 ns, which add up to 17,000,000 again.
        const uint64_t ns = uint64_t(total_ms * 1e6 + 0.5);
        pipeline.profiler_sections.get(0)->elapsed_ns = ns / 4;
        pipeline.profiler_sections.get(1)->elapsed_ns = ns - ns / 4;
        overlay->refresh(ui.ctx);
    }

    c_render_pipeline pipeline;
    c_ui_debug_graphics_profiler* overlay = nullptr;
};

TEST_F(graphics_profiler_overlay, a_new_overlay_lists_every_section_empty_below_its_title)
{
    EXPECT_EQ(overlay->visible, 0);
    EXPECT_FLOAT_EQ(overlay->x, 0.06f);
    EXPECT_FLOAT_EQ(overlay->y, -0.06f);
    EXPECT_EQ(overlay_text(overlay->title), "<0>GPU Profiler <1>(F11 to close)<0>");
    ASSERT_EQ(overlay->bars.size(), 20u);
    const c_ui_element_graphics_profiler_bar* third = overlay->bars.get(2);
    EXPECT_EQ(std::string(third->name.c_str()), "shadow map: water surface");
    // Bars step down by 0.07: the first lies at -0.08 and the third at -0.08 - 2 * 0.07 = -0.22.
    // With a height of 0.06 that leaves a gap of 0.01 between them.
    EXPECT_FLOAT_EQ(overlay->bars.get(0)->y, -0.08f);
    EXPECT_FLOAT_EQ(third->y, -0.22f);
    EXPECT_FLOAT_EQ(third->x, 0.01f);
    EXPECT_FLOAT_EQ(third->width, 0.5f);
    EXPECT_FLOAT_EQ(third->height, 0.06f);
    // Until the first refresh the texts are placeholders with one decimal; refresh replaces them
    // with the two-decimal form checked further down.
    EXPECT_EQ(overlay_text(third->value_text), "0.0ms");
    EXPECT_EQ(overlay_packed(third->background->color), 0xb4000000u);
    EXPECT_EQ(overlay_text(overlay->total_text), "Total time: 0.0 ms");

    // With nothing measured the bars stay empty.
    overlay->refresh(ui.ctx);
    // A total of zero must not reach the division that gives each bar its share: 0 / 0 would be
    // NaN, which fails this exact comparison.
    for (const c_ui_element_graphics_profiler_bar* bar : overlay->bars)
        EXPECT_EQ(bar->fill->width, 0.0f);
    EXPECT_EQ(overlay_text(overlay->bars.get(0)->value_text), "0.00ms");
    EXPECT_EQ(overlay_text(overlay->total_text), "Total: 0.00ms");
}

TEST_F(graphics_profiler_overlay, times_read_in_two_decimals_and_the_bars_share_the_total)
{
    pipeline.profiler_sections.get(5)->elapsed_ns = 500000;
    pipeline.profiler_sections.get(6)->elapsed_ns = 11845000;
    overlay->refresh(ui.ctx);
    EXPECT_EQ(overlay_text(overlay->bars.get(5)->value_text), "0.50ms");
    // Both 11.845 and the total of 12.345 end in a 5 at the third decimal and are expected to
    // round up, to 11.85 and 12.35.
    EXPECT_EQ(overlay_text(overlay->bars.get(6)->value_text), "11.85ms");
    EXPECT_EQ(overlay_text(overlay->total_text), "Total: 12.35ms");
    // A full bar is 0.5 wide and stands for the whole total, so 0.5 ms of 12.345 ms fills about
    // 0.0203 of it.
    EXPECT_NEAR(overlay->bars.get(5)->fill->width, 0.5f * 0.5f / 12.345f, 1e-6f);
    EXPECT_EQ(overlay->bars.get(0)->fill->width, 0.0f);
}

// Above a 60 Hz frame everything turns red, above 15 ms yellow; below, the bars keep their
// own colour and the total its light grey.
TEST_F(graphics_profiler_overlay, the_total_colours_the_bars_and_itself_by_the_frame_budget)
{
    struct row
    {
        double total_ms;
        uint32_t bars;
        uint32_t total;
    };
    // One overlay goes through all the rows, so the 10 ms row also proves that the plain colours
    // come back after red and yellow, and the last row that red returns after them. A 60 Hz frame
    // lasts about 16.67 ms, which puts 17 above it and 16 in the yellow band.
    for (const row& r : std::vector<row>{{17.0, 0xff0000c8u, 0xff0000c8u},
                                         {16.0, 0xff00c8c8u, 0xff00c8c8u},
                                         {10.0, 0xffb4b4b4u, 0xfff0f0f0u},
                                         {17.0, 0xff0000c8u, 0xff0000c8u}})
    {
        set_total(r.total_ms);
        // Every bar takes the colour of the total, including the eighteen whose own time is zero.
        for (const c_ui_element_graphics_profiler_bar* bar : overlay->bars)
            EXPECT_EQ(overlay_packed(bar->fill->color), r.bars) << r.total_ms;
        EXPECT_EQ(overlay_packed(overlay->total_text->color), r.total) << r.total_ms;
    }
}

// The first frame with sections makes the overlay once, hidden; before, nothing.
TEST_F(graphics_profiler_overlay, the_simulation_makes_the_overlay_once_when_sections_exist)
{
    c_render_pipeline fresh;
    c_ui_debug_graphics_profiler* made = nullptr;
    // The fixture's overlay is already a child of this root, so the test compares against the
    // count taken here rather than a fixed number.
    const uint32_t children = ui.children.size();
    EXPECT_EQ(profiler_overlay_create_once(made, fresh, ui, ui.ctx), nullptr);
    profiler_build_sections(fresh);
    c_ui_debug_graphics_profiler* first = profiler_overlay_create_once(made, fresh, ui, ui.ctx);
    ASSERT_NE(first, nullptr);
    // The same `made` variable goes into each call; once it is filled, the helper hands back that
    // overlay and adds no second child.
    EXPECT_EQ(profiler_overlay_create_once(made, fresh, ui, ui.ctx), first);
    EXPECT_EQ(ui.children.size(), children + 1);
    EXPECT_EQ(first->visible, 0);
    EXPECT_FLOAT_EQ(first->width, 0.8f);
    EXPECT_FLOAT_EQ(first->height, 1.0f);
    EXPECT_EQ(first->bars.size(), 20u);
}
