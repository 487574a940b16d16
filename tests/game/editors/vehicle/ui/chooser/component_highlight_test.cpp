/*
 * Steps two highlights, a frame outline and a sliding bar for the hotbar, through fading in and
 * out. The tests set the shown flag directly and let the steps move the blends, then combine them
 * with an alpha handed down by the parent. Both widgets sit on one root and are stepped together.
 */
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_highlight.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

class component_highlight_test : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        build_ui_sprite_registry(files, ui.ctx);
        frame = screen->add_child(ui.ctx, new c_ui_component_highlight(0.13f, 0.13f));
        under_slot = screen->add_child(ui.ctx, new c_ui_component_highlight_hotbar(0.14f));
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }

    c_ui_component_highlight* frame = nullptr;
    c_ui_component_highlight_hotbar* under_slot = nullptr;
};

// Both start clear, fade in over ten steps while shown (the bar sliding up into its clip
// box) at the alpha their parent gives, and fade out again when no longer shown.
TEST_F(component_highlight_test, the_highlights_fade_in_while_shown_at_their_parents_alpha)
{
    EXPECT_EQ(frame->outline->alpha, 0);
    EXPECT_EQ(under_slot->bar->alpha, 0);
    // Hidden means shifted down by exactly one bar height; y 0 is the fully raised position.
    EXPECT_FLOAT_EQ(under_slot->bar->y, -c_ui_component_highlight_hotbar::bar_height);

    frame->shown = 1;
    under_slot->shown = 1;
    // Three of the ten steps leave the fade and the slide partway, so neither end value may show
    // yet.
    steps(3);
    EXPECT_GT(frame->outline->alpha, 0);
    EXPECT_LT(frame->outline->alpha, 255);
    EXPECT_LT(under_slot->bar->y, 0.0f);
    EXPECT_GT(under_slot->bar->y, -c_ui_component_highlight_hotbar::bar_height);
    // Thirteen steps in total are past the end of the blend, which must stop at its end value and
    // not run beyond it.
    steps(10);
    EXPECT_EQ(frame->outline->alpha, 255);
    EXPECT_EQ(under_slot->bar->alpha, 255);
    EXPECT_FLOAT_EQ(under_slot->bar->y, 0.0f);

    // No step runs between these calls and the checks. The parent's alpha scales the finished fade
    // immediately, so 255 becomes 100.
    frame->set_alpha(ui.ctx, 100);
    under_slot->set_alpha(ui.ctx, 100);
    EXPECT_EQ(frame->outline->alpha, 100) << "applied at once";
    EXPECT_EQ(under_slot->bar->alpha, 100);

    frame->shown = 0;
    under_slot->shown = 0;
    steps(12);
    EXPECT_EQ(frame->outline->alpha, 0);
    EXPECT_EQ(under_slot->bar->alpha, 0);
}

} // namespace
