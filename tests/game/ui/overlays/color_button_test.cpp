/*
 * Puts one colour button on a real widget root and checks its colour, its outline when selected
 * and not, and the command pushed by a click. The fields are filled before the button joins the
 * screen, and the tests then read the result from its inner disc and ring.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "game/ui/overlays/c_ui_color_button.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

namespace
{

class color_button : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        auto* made = new c_ui_color_button(0.5f, -0.5f, 0.14f, 0.14f, 0, mm_color8{});
        made->color = 0xff203040;
        made->label = mm_string("Hat Color");
        made->command = 35;
        button = screen->add_child(ui.ctx, made);
    }

    c_ui_color_button* button = nullptr;
};

TEST_F(color_button, shows_its_colour_and_marks_the_edited_one_by_its_outline)
{
    EXPECT_EQ(math_color8_to_u32(button->disc->color), 0xff203040u);
    // The disc takes nine tenths of the button's width: 0.14 * 0.9 = 0.126.
    EXPECT_NEAR(button->disc->width, 0.126f, 1e-6f);
    ASSERT_NE(button->ring->tooltip, nullptr);
    EXPECT_FALSE(button->ring->tooltip->shown) << "the label shows only while hovered";

    // Selects first and deselects second, so the white outline has to be restored and is not just
    // the starting state.
    const struct
    {
        bool selected;
        uint32_t normal_outline;
    } cases[] = {{true, 0xff5678c0}, {false, 0xffffffff}};
    for (const auto& c : cases)
    {
        button->set_selected(ui.ctx, c.selected);
        // Selection changes entry 0 alone; the other two outlines stay the same in both cases.
        EXPECT_EQ(math_color8_to_u32(button->ring->outline_colors[0]), c.normal_outline);
        EXPECT_EQ(math_color8_to_u32(button->ring->outline_colors[1]), 0xffb49140u);
        EXPECT_EQ(math_color8_to_u32(button->ring->outline_colors[2]), 0xff5678c0u);
        for (uint32_t s = 0; s < 3; ++s)
        {
            // Icon and background are fully transparent in all three states, so the ring does not
            // cover the disc.
            EXPECT_EQ(button->ring->icon_colors[s].a, 0);
            EXPECT_EQ(button->ring->background_colors[s].a, 0);
        }
        EXPECT_EQ(math_color8_to_u32(button->ring->outline->color), c.normal_outline) << "applied at once";
    }

    button->set_color(0xff0000ff);
    EXPECT_EQ(math_color8_to_u32(button->disc->color), 0xff0000ffu);

    const mm_vec2 at = corner(*button);
    // Half of 0.14 on both axes, the middle of the button.
    click_at(at.x + 0.07f, at.y + 0.07f);
    ASSERT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 35);
}

} // namespace
