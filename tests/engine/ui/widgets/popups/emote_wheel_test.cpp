/*
 * Checks the emote wheel: its labels' places and names, their fade together with the backdrop, and
 * a reopening in the middle of closing. The fixture adds a hidden wheel to the screen, and the
 * tests call set_open and then step the root to move the blends on. One test instead writes the
 * fade and calls update_highlight itself, to look at a single moment.
 */
#include "engine/ui/mm_ui_services.h"
#include "engine/ui/widgets/popups/c_ui_emote_wheel.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "support/widget_root_fixture.h"

#include <string>

namespace
{

// Texts "emote <id>", so that the labels show which ids they asked for.
class numbered_texts : public mm_ui_services
{
public:
    mm_string get_text(uint32_t id) const override { return mm_string(("emote " + std::to_string(id)).c_str()); }
    bool get_action_binding_text(const mm_string&, mm_string&) const override { return false; }
    bool is_action_pad_button(const mm_string&, int32_t, uint32_t) const override { return false; }
};

class emote_wheel : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        // Must come before the wheel is made: the labels already hold their texts when SetUp ends,
        // with no step taken.
        ui_services_register(&texts);
        wheel = screen->add_child(ui.ctx, new c_ui_emote_wheel);
        wheel->set_visible(false);
    }

    void TearDown() override
    {
        // The base is torn down first, so that the texts stay registered while it runs.
        widget_root_test::TearDown();
        ui_services_register(nullptr);
    }

    numbered_texts texts;
    c_ui_emote_wheel* wheel = nullptr;
};

TEST_F(emote_wheel, labels_sit_on_a_circle_with_their_localised_names)
{
    for (uint32_t i = 0; i < c_ui_emote_wheel::segment_count; ++i)
        EXPECT_TRUE(wheel->labels[i]->text == mm_string(("emote " + std::to_string(1167 + i)).c_str()));
    // Both points lie 0.6 from the centre. Label 0 is 20 degrees off the vertical (0.6 x sin 20 =
    // 0.205, 0.6 x cos 20 = 0.564) and label 4 is straight below.
    EXPECT_NEAR(wheel->labels[0]->x, 0.205f, 0.0005f);
    EXPECT_NEAR(wheel->labels[0]->y, 0.564f, 0.0005f);
    EXPECT_NEAR(wheel->labels[4]->x, 0.0f, 0.0005f);
    EXPECT_NEAR(wheel->labels[4]->y, -0.6f, 0.0005f);
    EXPECT_FALSE(wheel->visible);
}

TEST_F(emote_wheel, opening_fades_every_label_up_to_200_without_a_highlight)
{
    // A leftover selection, which opening has to reset to -1.
    wheel->selected = 3;
    wheel->set_open(true);
    EXPECT_TRUE(wheel->visible);
    EXPECT_EQ(wheel->selected, -1);
    uint8_t last = 0;
    for (int i = 0; i < 25; ++i)
    {
        step();
        for (c_ui_element_text* label : wheel->labels)
        {
            EXPECT_EQ(label->color.r, 200);
            EXPECT_EQ(label->color.a, wheel->labels[0]->color.a);
        }
        // Equal is allowed, as alpha is a whole number and may stand still for a step.
        EXPECT_GE(wheel->labels[0]->color.a, last);
        last = wheel->labels[0]->color.a;
    }
    EXPECT_EQ(last, 200);
    EXPECT_EQ(wheel->backdrop->rectangle->color.a, 100);

    // Halfway through a fade: the selected label at full brightness, the rest dimmer.
    wheel->selected = 2;
    // Written directly, with no step that would move it on. Alphas truncate: 255 x 0.5 = 127.5
    // gives 127, and 200 x 0.5 gives 100.
    wheel->fade.current = 0.5f;
    wheel->update_highlight(ui.ctx);
    for (uint32_t i = 0; i < c_ui_emote_wheel::segment_count; ++i)
    {
        EXPECT_EQ(wheel->labels[i]->color.a, i == 2 ? 127 : 100) << i;
        EXPECT_EQ(wheel->labels[i]->color.r, i == 2 ? 255 : 200) << i;
    }
}

TEST_F(emote_wheel, closing_hides_it_when_the_backdrop_is_gone_unless_reopened_first)
{
    wheel->set_open(true);
    for (int i = 0; i < 25; ++i)
        step();
    wheel->set_open(false);
    // Few enough steps to stop in the middle of the fade, which the two assertions below make sure
    // of.
    for (int i = 0; i < 8; ++i)
        step();
    const float fade_when_reopened = wheel->fade.get();
    ASSERT_GT(fade_when_reopened, 0.0f);
    ASSERT_LT(fade_when_reopened, 1.0f);
    wheel->set_open(true);
    step();
    step();
    // The hide that the earlier close was heading for must not happen after the reopening.
    EXPECT_TRUE(wheel->visible);
    EXPECT_GE(wheel->fade.get(), fade_when_reopened); // back up from where it was, not from 0
    for (int i = 0; i < 25; ++i)
        step();
    EXPECT_EQ(wheel->labels[0]->color.a, 200);

    wheel->set_open(false);
    int steps = 0;
    // The limit keeps a wheel that never hides from hanging the test.
    while (wheel->visible && steps < 100)
    {
        step();
        ++steps;
    }
    EXPECT_FALSE(wheel->visible);
    // The wheel may hide only once nothing of it can be seen, so backdrop and labels must both
    // have reached 0.
    EXPECT_EQ(wheel->backdrop_color.alpha.get(), 0);
    EXPECT_EQ(wheel->labels[0]->color.a, 0);
    EXPECT_LE(steps, 23);
}

} // namespace
