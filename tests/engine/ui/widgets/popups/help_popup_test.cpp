/*
 * Checks hints stacked in a container: their places, the order and length of their blends,
 * reopening, and the alpha of their parts. A test asks for a state with set_popup_open and then
 * steps the root, which is where the blends run. A closed hint stays in the stack until its blends
 * have stopped, and only then do the hints above it slide down. Closing rolls the pill up before
 * fading it, so a test that looks at a moment in between has to step up to it.
 */
#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "support/widget_root_fixture.h"

namespace
{

class help_popups : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        hints = screen->add_child(ui.ctx, new c_ui_help_popup_container(0.01f, 0.14f, 0.8f, 0.4f));
    }

    c_ui_help_popup* hint(const char* text, bool slow = false)
    {
        return hints->add_popup(ui.ctx, mm_string(text), slow);
    }

    // Steps until the hint stops animating; the number of steps taken.
    int settle(c_ui_help_popup* popup, bool keep_open)
    {
        int steps = 0;
        // Tests at the end because a request starts no blend by itself: before the first step a
        // resting hint is not animating yet, and the loop would end at once. The limit of 500
        // stops a hint that never settles.
        do
        {
            popup->owner->set_popup_open(ui.ctx, popup, keep_open);
            step();
            ++steps;
        } while (popup->is_animating() && steps < 500);
        return steps;
    }

    c_ui_help_popup_container* hints = nullptr;
};

TEST_F(help_popups, hints_opened_together_stack_bottom_up_and_slide_down_after_one_has_closed)
{
    c_ui_help_popup* a = hint("Hold [shift] to snap");
    c_ui_help_popup* b = hint("Rotate with [ctrl]");
    c_ui_help_popup* c = hint("Press [del] to remove the selected part");
    for (auto* p : {a, b, c})
        hints->set_popup_open(ui.ctx, p, true);
    // The places are worked out in a step, not by set_popup_open.
    step();
    const float h = a->size;
    EXPECT_FLOAT_EQ(a->y, 0.0f);
    // Each hint lies its height plus 0.01 above the one below. A height of 0.07 would give 0, 0.08
    // and 0.16.
    EXPECT_FLOAT_EQ(b->y, h + 0.01f);
    EXPECT_FLOAT_EQ(c->y, 2.0f * h + 0.02f);

    for (int i = 0; i < 80; ++i)
        step();
    ASSERT_FALSE(a->is_animating());
    EXPECT_GT(a->width, 0.2f); // unrolled to show its text

    // Closing the lowest: it rolls up and fades in place, the others wait.
    hints->set_popup_open(ui.ctx, a, false);
    int steps = 0;
    bool rolled_up_before_fading = false;
    // The check for step 0 lets the loop begin, as the hint is still at rest when it has just been
    // asked to close.
    while ((a->is_animating() || steps == 0) && steps < 200)
    {
        step();
        ++steps;
        // By the time the fade heads for 0, the width must be back to the bare pill, equal to
        // size, and the text gone.
        if (a->fade.target == 0.0f && !rolled_up_before_fading)
            rolled_up_before_fading = a->width == a->size && a->text_fade.get() == 0.0f;
        // Checked only while it animates: in the step its blends stop it leaves the stack, and the
        // others are free to move.
        if (a->is_animating())
        {
            EXPECT_FLOAT_EQ(a->y, 0.0f);
            EXPECT_FLOAT_EQ(b->y, h + 0.01f) << "step " << steps;
        }
    }
    EXPECT_TRUE(rolled_up_before_fading);
    EXPECT_EQ(hints->stack.size(), 2u); // dropped in the step its blends stopped
    for (int i = 0; i < 25; ++i)
        step();
    EXPECT_FLOAT_EQ(b->y, 0.0f);
    EXPECT_FLOAT_EQ(c->y, h + 0.01f);
    // The gap above the topmost hint counts too, so two hints make two gaps.
    EXPECT_FLOAT_EQ(hints->get_stack_height(), 2.0f * (h + 0.01f));
}

// The interface takes one step a frame however long the frame: a hint shows its text after
// the same time at 7 frames a second as at 60.
TEST_F(help_popups, a_hint_unrolls_its_text_in_the_same_time_at_any_frame_rate)
{
    uint32_t shown_after[2] = {};
    // About 60 and 7 frames a second.
    const uint32_t frames_ms[2] = {17, 140};
    for (uint32_t f = 0; f < 2; ++f)
    {
        c_ui_help_popup* popup = hint(f == 0 ? "Press [lmb] to place object" : "Press [enter] to cancel");
        step();
        hints->set_popup_open(ui.ctx, popup, true);
        uint32_t elapsed = 0;
        while (!(popup->text_fade.get() == 1.0f && !popup->is_animating()) && elapsed < 20000)
        {
            // The clock is moved by hand and the root updated directly, because the length of the
            // frame is what varies here.
            g_test_ui_now_ms += frames_ms[f];
            elapsed += frames_ms[f];
            ui.update(platform);
        }
        shown_after[f] = elapsed;
        EXPECT_GT(popup->width, 0.2f) << "unrolled";
    }
    // Time is counted in whole frames, so the slow run may end up to one frame of 140 ms late; a
    // tenth of the fast time comes on top. For 680 ms that allows 140 + 68 = 208 ms.
    EXPECT_NEAR(double(shown_after[1]), double(shown_after[0]), 140.0 + 0.1 * shown_after[0]);
}

TEST_F(help_popups, a_hint_reopened_while_rolling_up_unrolls_again_in_place)
{
    // Stays open underneath, so that the hint under test has a place other than 0 to keep.
    c_ui_help_popup* below = hint("below");
    c_ui_help_popup* a = hint("a hint that rolls up");
    hints->set_popup_open(ui.ctx, below, true);
    hints->set_popup_open(ui.ctx, a, true);
    for (int i = 0; i < 80; ++i)
        step();
    const float open_width = a->width;
    const float y = a->y;

    hints->set_popup_open(ui.ctx, a, false);
    // The roll-up need not begin with the request, so step until the width is heading for the bare
    // pill.
    while (a->width_blend.target != a->size)
        step();
    step();
    step();
    ASSERT_LT(a->width, open_width);
    hints->set_popup_open(ui.ctx, a, true);
    // Still in the stack while closing, so reopening must not add it a second time.
    EXPECT_EQ(hints->stack.size(), 2u);
    settle(a, true);
    EXPECT_FLOAT_EQ(a->width, open_width);
    EXPECT_FLOAT_EQ(a->y, y);
    EXPECT_EQ(hints->stack.size(), 2u);
}

TEST_F(help_popups, a_slow_hint_takes_twice_the_steps)
{
    for (bool slow : {false, true})
    {
        c_ui_help_popup* p = hint("timed", slow);
        const float steps = slow ? 30.0f : 15.0f;
        EXPECT_FLOAT_EQ(p->fade.duration, steps);
        EXPECT_FLOAT_EQ(p->width_blend.duration, steps);
        EXPECT_EQ(p->width_blend.curve, slow ? blend_curve_bounce : blend_curve_sine);
        // The text's own fade is the same for both kinds; slow doubles only the pill's fade and
        // its width.
        EXPECT_FLOAT_EQ(p->text_fade.duration, 10.0f);

        // The step that opens it, the held first step, steps 1 to n and the closing update.
        hints->set_popup_open(ui.ctx, p, true);
        int fade_steps = 0;
        do
        {
            step();
            ++fade_steps;
        } while (p->fade.is_blending());
        // 18 steps for a normal hint and 33 for a slow one.
        EXPECT_EQ(fade_steps, int(steps) + 3);
        settle(p, true);
        hints->set_popup_open(ui.ctx, p, false);
        settle(p, false);
    }
}

TEST_F(help_popups, a_hint_of_another_container_or_none_changes_nothing)
{
    c_ui_help_popup_container other(0.0f, 0.0f, 1.0f, 1.0f);
    // This container is not under the root, so the test has to init it and release it itself.
    other.init(ui.ctx);
    c_ui_help_popup* foreign = other.add_popup(ui.ctx, mm_string("elsewhere"), false);
    hints->set_popup_open(ui.ctx, foreign, true);
    hints->set_popup_open(ui.ctx, nullptr, true);
    EXPECT_EQ(foreign->open, 0);
    EXPECT_TRUE(hints->stack.empty());
    other.release(ui.ctx);

    // Open, closed and open again in one frame: stacked once.
    c_ui_help_popup* p = hint("flicker");
    hints->set_popup_open(ui.ctx, p, true);
    hints->set_popup_open(ui.ctx, p, false);
    hints->set_popup_open(ui.ctx, p, true);
    EXPECT_EQ(hints->stack.size(), 1u);
}

TEST_F(help_popups, parts_and_text_fade_with_truncation_at_each_step)
{
    c_ui_help_popup* p = hint("alpha");
    // own is the alpha handed to set_alpha. Body and icon get own x fade, and the text is scaled
    // by text_fade as well. In the third case 255 x 0.5 = 127.5 gives 127, and half of that, 63.5,
    // gives 63.
    struct
    {
        float fade, text_fade;
        uint8_t own, part, text;
    } cases[] = {
        {1.0f, 1.0f, 255, 255, 255},
        {0.5f, 1.0f, 255, 127, 127},
        {0.5f, 0.5f, 255, 127, 63},
        // trunc(0.5 x 255) = 127; 127 / 255 x 128 / 255 x 255 = 63.75
        {0.5f, 1.0f, 128, 63, 63},
        {0.0f, 1.0f, 255, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Set directly, and no step follows, so the blends cannot move before the alphas are read.
        p->fade.current = c.fade;
        p->text_fade.current = c.text_fade;
        p->set_alpha(ui.ctx, c.own);
        EXPECT_EQ(p->body->alpha, c.part) << c.fade << " " << c.text_fade << " " << int(c.own);
        EXPECT_EQ(p->icon->alpha, c.part);
        EXPECT_EQ(p->text_element->alpha, c.text);
    }
}

TEST_F(help_popups, set_text_replaces_the_shown_text)
{
    c_ui_help_popup* p = hint("short");
    const float before = p->text_element->layout.measured_width;
    p->set_text(ui.ctx, mm_string("a much longer hint than before"));
    EXPECT_TRUE(p->text_element->text == mm_string("a much longer hint than before"));
    // The new text is measured within set_text, with no step in between.
    EXPECT_GT(p->text_element->layout.measured_width, before);
}

} // namespace
