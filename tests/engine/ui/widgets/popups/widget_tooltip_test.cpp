#include "engine/ui/elements/mm_ui_element_image.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/popups/c_ui_element_highlight_arrow.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "support/widget_context.h"

#include <gtest/gtest.h>

namespace
{

constexpr float tooltip_tolerance = 1e-6f;
const mm_color8 accent{192, 120, 86, 255};

class widget_tooltip : public widget_context_test
{
protected:
    // A tooltip pointing at (0.4, -0.3) around a rectangle of the given size.
    c_ui_element_capsule_tooltip* tooltip_around(float w, float h, uint32_t side)
    {
        auto* tooltip = made(new c_ui_element_capsule_tooltip(0.4f, -0.3f, 0.0f, 0.0f, accent, side));
        content = new c_ui_element_rectangle(0.0f, 0.0f, w, h, 0, mm_color8{230, 230, 230, 255});
        tooltip->set_content(ctx, content);
        return tooltip;
    }

    void steps(c_ui_element_capsule_tooltip* tooltip, int n)
    {
        for (int i = 0; i < n; ++i)
            tooltip->update(platform, ctx);
    }

    // Where the pointer's tip lies, from the tooltip's place and size.
    static mm_vec2 tip(const c_ui_element_capsule_tooltip& t)
    {
        switch (t.side)
        {
        case 0:
            return {t.x + t.width * 0.5f, t.y - t.height};
        case 1:
            return {t.x + t.width * 0.5f, t.y};
        case 2:
            return {t.x + t.width, t.y - t.height * 0.5f};
        default:
            return {t.x, t.y - t.height * 0.5f};
        }
    }

    c_ui_element_rectangle* content = nullptr;
};

TEST_F(widget_tooltip, the_bubble_wraps_its_content_and_the_tip_touches_the_point)
{
    auto* tooltip = tooltip_around(0.3f, 0.05f, 0);
    EXPECT_NEAR(tooltip->width, 0.3255f, tooltip_tolerance);
    EXPECT_NEAR(tooltip->height, 0.125f, tooltip_tolerance);
    // Both are top-left anchored: y is the top edge's offset from the tooltip's top.
    EXPECT_NEAR(content->y, -0.03025f, tooltip_tolerance);
    EXPECT_NEAR(tooltip->body->y, -0.01275f, tooltip_tolerance);
    EXPECT_NEAR(tooltip->body->width, 0.3255f, tooltip_tolerance);
    EXPECT_NEAR(tooltip->body->height, 0.085f, tooltip_tolerance);
    EXPECT_NEAR(content->x, 0.01275f, tooltip_tolerance);
    EXPECT_EQ(content->handler, tooltip);

    struct side_case
    {
        uint32_t side;
        float width, height;
        const char* pointer;
        uint32_t pointer_anchor;
    };
    // Tiny content: never smaller than a corner on each side, plus the pointer.
    const side_case cases[] = {{0, 0.085f, 0.125f, "main_ui_tooltip_down", 6},
                               {1, 0.085f, 0.125f, "main_ui_tooltip_up", 0},
                               {2, 0.125f, 0.085f, "main_ui_tooltip_right", 2},
                               {3, 0.125f, 0.085f, "main_ui_tooltip_left", 0}};
    for (const side_case& c : cases)
    {
        SCOPED_TRACE(c.side);
        auto* small = tooltip_around(0.01f, 0.01f, c.side);
        EXPECT_NEAR(small->width, c.width, tooltip_tolerance);
        EXPECT_NEAR(small->height, c.height, tooltip_tolerance);
        EXPECT_STREQ(small->pointer->sprite_name.c_str(), c.pointer);
        EXPECT_EQ(small->pointer->anchor, c.pointer_anchor);
        const mm_vec2 at = tip(*small);
        EXPECT_NEAR(at.x, 0.4f, tooltip_tolerance);
        EXPECT_NEAR(at.y, -0.3f, tooltip_tolerance);
        // The content's centre on the bubble's centre.
        const c_ui_element_rounded_rectangle& body = *small->body;
        EXPECT_NEAR(content->x + content->width * 0.5f, body.x + body.width * 0.5f, tooltip_tolerance);
        EXPECT_NEAR(content->y - content->height * 0.5f, body.y - body.height * 0.5f, tooltip_tolerance);
    }

    // A new side brings a new pointer and a new layout.
    tooltip->set_pointer_side(ctx, 3);
    EXPECT_STREQ(tooltip->pointer->sprite_name.c_str(), "main_ui_tooltip_left");
    EXPECT_NEAR(tooltip->width, 0.3655f, tooltip_tolerance);
    EXPECT_NEAR(tip(*tooltip).x, 0.4f, tooltip_tolerance);
    EXPECT_NEAR(tip(*tooltip).y, -0.3f, tooltip_tolerance);
    EXPECT_EQ(tooltip->children.size(), 3u);
}

TEST_F(widget_tooltip, show_slides_and_fades_in_over_15_steps_and_hide_out)
{
    auto* tooltip = tooltip_around(0.3f, 0.05f, 0);
    EXPECT_EQ(tooltip->fade, 0);
    EXPECT_EQ(content->alpha, 0);

    tooltip->show();
    EXPECT_TRUE(tooltip->visible);
    // It starts 0.1 above its place and slides down onto the point.
    EXPECT_NEAR(tip(*tooltip).y, -0.3f, tooltip_tolerance);
    steps(tooltip, 1);
    EXPECT_GT(tip(*tooltip).y, -0.3f + 0.09f);
    EXPECT_GT(tooltip->fade, 0);
    steps(tooltip, 5);
    // A second show does not start the animation again.
    const uint8_t reached = tooltip->fade;
    tooltip->show();
    EXPECT_EQ(tooltip->counter, 6u);
    steps(tooltip, 9);
    EXPECT_GT(tooltip->fade, reached);
    EXPECT_EQ(tooltip->fade, 255);
    EXPECT_EQ(content->alpha, 255);
    EXPECT_EQ(tooltip->body->alpha, 255);
    EXPECT_EQ(tooltip->pointer->color.a, 255);
    EXPECT_FALSE(tooltip->animating);
    EXPECT_NEAR(tooltip->offset, 0.0f, tooltip_tolerance);
    EXPECT_NEAR(tip(*tooltip).y, -0.3f, tooltip_tolerance);

    // The slide-out keeps it visible while it fades to nothing, 0.1 away.
    tooltip->hide(false);
    steps(tooltip, 15);
    EXPECT_EQ(tooltip->fade, 0);
    EXPECT_EQ(content->alpha, 0);
    EXPECT_TRUE(tooltip->visible);
    EXPECT_NEAR(tip(*tooltip).y, -0.2f, tooltip_tolerance);
}

// At a slow frame rate the interface still takes one step a frame; the fade keeps its time.
TEST_F(widget_tooltip, a_slow_step_moves_the_fade_on_by_the_steps_it_stands_for)
{
    auto* tooltip = tooltip_around(0.3f, 0.05f, 0);
    ctx.step_ms = 140;
    tooltip->show();
    steps(tooltip, 1);
    EXPECT_EQ(tooltip->counter, 9u);
    EXPECT_TRUE(tooltip->animating);
    steps(tooltip, 1);
    EXPECT_EQ(tooltip->counter, 15u);
    EXPECT_EQ(tooltip->fade, 255);
    EXPECT_FALSE(tooltip->animating);
    tooltip->hide(false);
    steps(tooltip, 2);
    EXPECT_EQ(tooltip->fade, 0) << "gone within a quarter second, not two";
    ctx.step_ms = 16;
}

TEST_F(widget_tooltip, an_immediate_hide_keeps_the_fade_for_the_next_show)
{
    auto* tooltip = tooltip_around(0.2f, 0.05f, 2);
    tooltip->show();
    steps(tooltip, 7);
    const uint8_t reached = tooltip->fade;
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 255);

    tooltip->hide(true);
    EXPECT_FALSE(tooltip->visible);
    EXPECT_EQ(tooltip->fade, reached);
    // Hidden already: a second hide changes nothing.
    tooltip->hide(false);
    EXPECT_FALSE(tooltip->visible);

    tooltip->show();
    EXPECT_EQ(tooltip->fade_from, reached);
    steps(tooltip, 1);
    EXPECT_GE(tooltip->fade, reached);
    steps(tooltip, 14);
    EXPECT_EQ(tooltip->fade, 255);

    // Alpha 0 from outside ends everything at once; the fade starts over.
    tooltip->show();
    tooltip->hide(false);
    steps(tooltip, 3);
    tooltip->set_alpha(ctx, 0);
    EXPECT_FALSE(tooltip->animating);
    EXPECT_EQ(tooltip->fade, 0);
    EXPECT_FALSE(tooltip->visible);
}

TEST_F(widget_tooltip, the_combined_alpha_fades_the_pointer_by_the_colour_alpha)
{
    auto* tooltip = made(new c_ui_element_capsule_tooltip(0.0f, 0.0f, 0.2f, 0.1f, mm_color8{10, 20, 30, 128}, 1));
    tooltip->show();
    steps(tooltip, 15);
    EXPECT_EQ(tooltip->fade, 128);
    tooltip->set_alpha(ctx, 255);
    EXPECT_EQ(tooltip->body->alpha, 128);
    // 128 / 255 of the colour's 128.
    EXPECT_EQ(tooltip->pointer->color.a, 64);
    // Without content the tooltip keeps its own size.
    EXPECT_FLOAT_EQ(tooltip->width, 0.2f);
    EXPECT_FLOAT_EQ(tooltip->height, 0.1f);
}

TEST_F(widget_tooltip, the_highlight_arrow_sits_beside_the_point_and_its_copies_glide_towards_it)
{
    auto* arrow = made(new c_ui_element_highlight_arrow(0.0f, 0.0f));
    ASSERT_EQ(arrow->children.size(), 4u);
    EXPECT_FALSE(arrow->visible);

    arrow->place(0.5f, -0.1f, 2);
    EXPECT_TRUE(arrow->visible);
    EXPECT_NEAR(arrow->x, 0.52f, tooltip_tolerance);
    EXPECT_NEAR(arrow->y, 0.005f, tooltip_tolerance);
    for (c_ui_element_rotation_image* copy : arrow->arrows)
        EXPECT_NEAR(copy->angle, 3.1415927f * 0.5f, tooltip_tolerance);

    // Side 2 glides leftwards from one arrow length away; the fourth copy stays put.
    arrow->update(platform, ctx);
    EXPECT_NEAR(arrow->arrows[0]->x, 0.21f - 0.21f / 120.0f, tooltip_tolerance);
    EXPECT_EQ(arrow->arrows[0]->alpha, 2);
    EXPECT_NEAR(arrow->arrows[1]->x, 0.21f - 0.21f / 120.0f * 41.0f, tooltip_tolerance);
    EXPECT_EQ(arrow->arrows[3]->x, 0.0f);
    EXPECT_EQ(arrow->arrows[3]->alpha, 255);
    for (int i = 0; i < 39; ++i)
        arrow->update(platform, ctx);
    // The third copy wrapped round to the start of its glide.
    EXPECT_EQ(arrow->phases[2], 0u);
    EXPECT_EQ(arrow->arrows[2]->alpha, 0);
    EXPECT_NEAR(arrow->arrows[2]->x, 0.21f, tooltip_tolerance);

    struct place_case
    {
        uint32_t side;
        float x, y;
    };
    const place_case cases[] = {{0, 0.5f - 0.105f, -0.12f}, {1, 0.5f - 0.105f, 0.13f}, {3, 0.5f - 0.21f - 0.02f, 0.005f}};
    for (const place_case& c : cases)
    {
        SCOPED_TRACE(c.side);
        arrow->place(0.5f, -0.1f, c.side);
        EXPECT_NEAR(arrow->x, c.x, tooltip_tolerance);
        EXPECT_NEAR(arrow->y, c.y, tooltip_tolerance);
    }
}

} // namespace
