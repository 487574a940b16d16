#include "engine/ui/widgets/containers/c_ui_element_view_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

#include "support/ui_root_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A panel that notes every effective alpha it is handed, with a 1 x 1 backdrop centred in
// it that takes clicks.
class noting_panel : public c_ui_element_view_container
{
public:
    std::vector<uint8_t> applied;
    c_ui_element_background* backdrop = nullptr;

    void init(mm_ui_context& ctx) override
    {
        c_ui_element_view_container::init(ctx);
        backdrop = add_child(
            ctx, new c_ui_element_background(0.0f, 0.0f, 1.0f, 1.0f, 4, mm_color8{0, 0, 0, 128}, true));
    }
    void apply_alpha(mm_ui_context&, uint8_t value) override { applied.push_back(value); }
};

// A panel in the middle of the root, hidden by 0.14 below its place.
class view_container : public test_ui_root
{
protected:
    void SetUp() override
    {
        test_ui_root::SetUp();
        panel = new noting_panel;
        panel->has_background = true;
        panel->background_size = {0.5f, 0.5f};
        panel->hidden_offset = {0.0f, -0.14f};
        ui.add_leaf_child(ui.ctx, panel);
    }

    // The effective alpha after the given number of update steps.
    uint8_t alpha_after(uint32_t steps)
    {
        for (uint32_t i = 0; i < steps; ++i)
            step();
        return panel->applied.back();
    }

    // Whether the cursor over a point given from the root's centre finds the backdrop.
    bool hits(float dx, float dy)
    {
        ui.on_cursor_move(platform, cursor_at(ui.width * 0.5f + dx, ui.height * 0.5f + dy), 0.0f, 0.0f, 0);
        return ui.ctx.hovered == panel->backdrop;
    }

    noting_panel* panel = nullptr;
};

} // namespace

TEST_F(view_container, an_animated_show_fades_in_and_settles_just_below_full_alpha)
{
    panel->set_shown(false, true);
    EXPECT_FALSE(panel->visible);
    panel->set_shown(true, false);
    EXPECT_TRUE(panel->visible);
    struct point
    {
        uint32_t step;
        uint8_t alpha;
    };
    uint32_t done = 0;
    for (const point p : {point{1, 51}, point{2, 91}, point{3, 124}, point{10, 227}, point{20, 252}, point{60, 254},
                          point{300, 254}})
    {
        EXPECT_EQ(alpha_after(p.step - done), p.alpha) << "after " << p.step << " steps";
        done = p.step;
    }
    // The background shows the same alpha.
    EXPECT_EQ(panel->background_rectangle->alpha, 254);
    EXPECT_NEAR(panel->offset.y, 0.0f, 1e-6f);
}

TEST_F(view_container, an_animated_hide_reaches_zero_after_25_steps_and_the_panel_stays_visible)
{
    panel->set_shown(true, true);
    panel->set_shown(false, false);
    EXPECT_EQ(alpha_after(24), 1);
    EXPECT_EQ(alpha_after(1), 0);
    EXPECT_TRUE(panel->visible);
    EXPECT_NEAR(panel->offset.y, -0.14f, 1e-3f);
    // An immediate hide then hides it and puts it at the hidden place.
    panel->set_shown(false, true);
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(panel->fade, 0.0f);
    EXPECT_FLOAT_EQ(panel->offset.y, -0.14f);
}

TEST_F(view_container, effective_alpha_combines_fade_alpha_and_background_switch)
{
    struct alpha_case
    {
        bool has_background;
        uint8_t alpha;
        uint8_t effective;
        uint8_t background;
    };
    for (const alpha_case c : {alpha_case{true, 255, 255, 255}, alpha_case{true, 128, 128, 128},
                               alpha_case{true, 0, 0, 0}, alpha_case{false, 200, 200, 0}})
    {
        SCOPED_TRACE(testing::Message() << "alpha " << int(c.alpha) << (c.has_background ? "" : " no background"));
        panel->set_shown(false, true);
        panel->set_shown(true, true);
        panel->has_background = c.has_background;
        panel->set_alpha(ui.ctx, c.alpha);
        EXPECT_EQ(panel->applied.back(), c.effective);
        EXPECT_EQ(panel->background_rectangle->alpha, c.background);
    }
}

TEST_F(view_container, the_first_drawing_hands_the_alpha_on_and_only_immediate_changes_ask_again)
{
    panel->set_shown(true, true);
    EXPECT_FALSE(panel->alpha_applied);
    panel->render(platform, ui.ctx, ui.camera, 0.0f, 0.0f);
    ASSERT_EQ(panel->applied.size(), 1u);
    panel->render(platform, ui.ctx, ui.camera, 0.0f, 0.0f);
    EXPECT_EQ(panel->applied.size(), 1u);
    // Showing again, or hiding at once what is hidden, leaves the flag alone.
    panel->set_shown(true, true);
    panel->set_shown(true, false);
    EXPECT_TRUE(panel->alpha_applied);
    panel->set_shown(false, true);
    EXPECT_FALSE(panel->alpha_applied);
    panel->render(platform, ui.ctx, ui.camera, 0.0f, 0.0f);
    panel->set_shown(false, true);
    EXPECT_TRUE(panel->alpha_applied);
}

TEST_F(view_container, clicks_follow_the_sliding_content_and_stop_when_it_fades_out)
{
    // Not shown yet: nothing is hit, though the panel is visible.
    EXPECT_FALSE(hits(0.0f, 0.0f));
    panel->set_shown(false, true);
    panel->set_shown(true, false);
    step();
    // Slid 0.112 down: the backdrop spans -0.612 to 0.388 about the centre.
    EXPECT_TRUE(hits(0.0f, -0.6f));
    EXPECT_FALSE(hits(0.0f, 0.45f));
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_TRUE(hits(0.0f, 0.45f));
    panel->set_shown(false, false);
    EXPECT_FALSE(hits(0.0f, 0.0f));
    step();
    EXPECT_FALSE(hits(0.0f, 0.0f));
    EXPECT_TRUE(panel->visible);
}
