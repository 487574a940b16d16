/*
 * Checks the colour picker on a real widget root: its recent colours, swatch highlighting, box
 * sizes, section layout and commands. The sliders drive the colour: a test moves them or calls
 * set_color, and the next step() rebuilds the current colour from them and updates the highlighted
 * swatches. For that reason most tests need a step between a change and its check. Colours are
 * packed with alpha in the highest byte and red in the lowest, so red 0x30, green 0x20 and blue
 * 0x10 make 0xff102030.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/overlays/c_ui_color_picker.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A picker on a real root with the game's font and the built-in texts, its three preset
// boxes filled with a few opaque colours.
class color_picker : public widget_root_test
{
protected:
    // The three presets differ from one another and from the custom colours below, so a
    // highlighted colour points to a single swatch.
    static constexpr uint32_t skin = 0xff5a7ab4;
    static constexpr uint32_t hair = 0xff10204a;
    static constexpr uint32_t cloth = 0xff3c3c3c;

    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        // The 5 is the command of the Cancel button, which the last test reads back.
        picker = screen->add_child(ui.ctx, new c_ui_color_picker(0.1f, -0.1f, 5));
        picker->preset_box_1->add_palette_color(ui.ctx, skin);
        picker->preset_box_2->add_palette_color(ui.ctx, hair);
        picker->preset_box_3->add_palette_color(ui.ctx, cloth);
    }

    // Applies a colour as the owner does on Apply: shown, one update step, recorded.
    void apply(uint32_t colour)
    {
        picker->set_color(ui.ctx, colour, false);
        step();
        picker->add_recent_color(ui.ctx);
    }

    // Returns the colours in swatch order, so comparing the result also checks the order shown.
    static std::vector<uint32_t> colours_of(const c_ui_color_picker::paint_box& box)
    {
        std::vector<uint32_t> out;
        for (const c_ui_color_picker::paint_button* swatch : box.swatches)
            out.push_back(swatch->color);
        return out;
    }

    // The colours whose swatch shows as on, over the four boxes.
    std::vector<uint32_t> highlighted() const
    {
        std::vector<uint32_t> out;
        for (c_ui_color_picker::paint_box* box :
             {picker->preset_box_1, picker->preset_box_2, picker->preset_box_3, picker->recent_box})
            for (c_ui_color_picker::paint_button* swatch : box->swatches)
                if (swatch->ring->is_toggled())
                    out.push_back(swatch->color);
        return out;
    }

    // Moves a slider's handle as a drag would, to the fraction of a channel value.
    static void drag(c_ui_element_named_slider* slider, float channel)
    {
        // Writes the fraction directly, so the picker learns of it in its next step. A channel of
        // 60 gives 60 / 255, about 0.235.
        slider->slider->fraction = channel / 255.0f;
    }

    c_ui_color_picker* picker = nullptr;
};

// Covers the three rules of the recent list together: a limit of eight, no presets, and no colour
// listed twice.
TEST_F(color_picker, keeps_the_last_eight_custom_colours_newest_first_and_never_a_preset)
{
    std::vector<uint32_t> expected;
    // Nine colours with red from 20 to 180, one more than the list holds. Multiplying by 20 stays
    // below 256, so nothing spills into the green byte.
    for (uint32_t i = 1; i <= 9; ++i)
    {
        apply(0xff000000u | i * 20u);
        expected.insert(expected.begin(), 0xff000000u | i * 20u);
    }
    // The newest is in front, so cutting to eight drops the oldest, the one with red 20.
    expected.resize(8);
    std::vector<uint32_t> recorded;
    for (uint32_t colour : picker->recent_colors)
        recorded.push_back(colour);
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(colours_of(*picker->recent_box), expected);

    // A preset colour is never recorded; a custom colour applied again moves to the front.
    apply(hair);
    apply(skin);
    EXPECT_EQ(colours_of(*picker->recent_box), expected);
    apply(0xff000000u | 3u * 20u);
    std::vector<uint32_t> moved = expected;
    // The reds now run 180, 160, 140, 120, 100, 80, 60, 40, which puts the 60 applied again at
    // index 6. It leaves that place and returns at the front, so the length stays eight.
    moved.erase(moved.begin() + 6);
    moved.insert(moved.begin(), 0xff000000u | 3u * 20u);
    EXPECT_EQ(colours_of(*picker->recent_box), moved);
    EXPECT_EQ(picker->recent_box->toggle_group.members.size(), 8u) << "old swatches left the group";
}

// The match runs over the presets and the recent colours together, so at most one of these
// swatches is on even though they sit in different boxes.
TEST_F(color_picker, a_slider_value_equal_to_a_swatch_highlights_it_and_any_other_clears_all)
{
    // Puts a custom colour among the recent ones, to be matched by the second set of slider
    // values.
    apply(0xff102030);
    drag(picker->red_slider, 0x3c);
    drag(picker->green_slider, 0x3c);
    drag(picker->blue_slider, 0x3c);
    step();
    EXPECT_EQ(picker->current_color, cloth);
    // The recent swatch is not in this result, so a match in one box also turns off the swatch of
    // another.
    EXPECT_EQ(highlighted(), std::vector<uint32_t>{cloth});
    EXPECT_EQ(math_color8_to_u32(picker->new_swatch->color), cloth);

    drag(picker->red_slider, 0x30);
    drag(picker->green_slider, 0x20);
    drag(picker->blue_slider, 0x10);
    step();
    EXPECT_EQ(picker->current_color, 0xff102030u);
    EXPECT_EQ(highlighted(), std::vector<uint32_t>{0xff102030u});

    // One unit away in one channel is enough to lose the match; there is no search for the nearest
    // colour.
    drag(picker->blue_slider, 0x11);
    step();
    EXPECT_TRUE(highlighted().empty());
    EXPECT_EQ(picker->preset_box_3->selected_color, cloth) << "an unmatched colour leaves the selection";
}

// The extra pitch disappears at the limit: 7 and 8 swatches both give eight pitches, 8 * 0.075 +
// 0.03 = 0.63 wide. From the ninth on, the box grows in height.
TEST_F(color_picker, a_box_is_one_pitch_wider_than_its_swatches_up_to_eight)
{
    const float p = 0.075f;
    const struct
    {
        uint32_t swatches;
        float pitches_wide;
        float rows;
    } cases[] = {{1, 2, 1}, {3, 4, 1}, {7, 8, 1}, {8, 8, 1}, {9, 8, 2}, {17, 8, 3}};
    for (const auto& c : cases)
    {
        c_ui_color_picker::paint_box* box = picker->recent_box;
        // The same box is used again for each case, so the sizes must shrink and grow with its
        // content and not add up.
        box->clear(ui.ctx);
        for (uint32_t i = 0; i < c.swatches; ++i)
            box->add_palette_color(ui.ctx, 0xff000000u | i);
        EXPECT_NEAR(box->width, c.pitches_wide * p + 0.03f, 1e-5f) << c.swatches;
        EXPECT_NEAR(box->height, c.rows * p + 0.05f, 1e-5f) << c.swatches;
        const c_ui_color_picker::paint_button* last = box->swatches.get(c.swatches - 1);
        // The column is the index modulo 8 and the row is the whole-number quotient, counted
        // downwards. The ninth swatch has index 8 and so lies at x 0, y -0.075.
        EXPECT_NEAR(last->x, float((c.swatches - 1) % 8) * p, 1e-5f);
        EXPECT_NEAR(last->y, -float((c.swatches - 1) / 8) * p, 1e-5f);
        EXPECT_TRUE(box->swatches.get(0)->ring->is_toggled()) << "the first swatch starts selected";
    }
}

// Hidden sections take up no room, so the rest moves up: without bit 1 the sliders and the preview
// sit 0.1 higher than with every bit set.
TEST_F(color_picker, sections_stack_from_the_top_and_the_panel_ends_below_the_buttons)
{
    // The preview lies 0.425 below the red slider when sliders are shown, as in -0.02 - 0.425 =
    // -0.445. The panel ends 0.535 below the preview, 0.445 + 0.535 = 0.98. The red position in
    // the last row is not checked, because that mask hides the sliders.
    const struct
    {
        uint32_t mask;
        float red_y;
        float preview_y;
        float panel_height;
    } cases[] = {
        {16, -0.02f, -0.445f, 0.98f},
        {0xffffffff, -0.495f, -0.92f, 1.455f},
        {0xffffffff & ~1u, -0.395f, -0.82f, 1.355f},
        {1, 0.0f, -0.12f, 0.655f},
    };
    for (const auto& c : cases)
    {
        // Writing the mask is followed by set_sections, which turns it into visibility and
        // positions. Bit 1 stands for the first preset box, 8 for the recent colours and 16 for
        // the sliders.
        picker->section_mask = c.mask;
        picker->set_sections(ui.ctx);
        const bool sliders = (c.mask & 16) != 0;
        EXPECT_EQ(picker->red_slider->visible != 0, sliders) << c.mask;
        EXPECT_EQ(picker->preset_box_1->visible != 0, (c.mask & 1) != 0) << c.mask;
        EXPECT_EQ(picker->recent_box->visible != 0, (c.mask & 8) != 0) << c.mask;
        if (sliders)
        {
            EXPECT_NEAR(picker->red_slider->y, c.red_y, 1e-5f) << c.mask;
            EXPECT_NEAR(picker->green_slider->y, c.red_y - 0.15f, 1e-5f) << c.mask;
            EXPECT_NEAR(picker->blue_slider->y, c.red_y - 0.3f, 1e-5f) << c.mask;
        }
        EXPECT_NEAR(picker->preview_ring->y, c.preview_y, 1e-5f) << c.mask;
        EXPECT_NEAR(picker->new_swatch->y, c.preview_y - 0.015f, 1e-5f) << c.mask;
        EXPECT_NEAR(picker->apply_button->y, c.preview_y - 0.335f, 1e-5f) << c.mask;
        EXPECT_NEAR(picker->panel->height, c.panel_height, 1e-5f) << c.mask;
        // The panel reaches 0.2 below the top of the Apply button. The small addition absorbs
        // rounding, since the two sides are equal on paper.
        EXPECT_LT(picker->panel->height, -picker->apply_button->y + 0.2f + 1e-5f);
        EXPECT_GT(picker->panel->height, -picker->apply_button->y + picker->apply_button->height);
        EXPECT_FLOAT_EQ(picker->width, 0.7f);
        EXPECT_FLOAT_EQ(picker->height, 1.25f) << "the picker's own box keeps its size";
    }
}

// The sliders hold red, green and blue but no alpha, so the colour rebuilt from them in a step
// comes out with alpha 0xff.
TEST_F(color_picker, a_colour_with_alpha_shows_until_the_next_step_makes_it_opaque)
{
    // Passing true makes this the replaced colour as well, which is why both swatches show it.
    picker->set_color(ui.ctx, 0x80402010, true);
    EXPECT_EQ(picker->current_color, 0x80402010u);
    EXPECT_EQ(picker->previous_color, 0x80402010u);
    EXPECT_EQ(math_color8_to_u32(picker->new_swatch->color), 0x80402010u);
    EXPECT_EQ(math_color8_to_u32(picker->old_swatch->color), 0x80402010u);
    // Green is the second byte from the bottom, 0x20, and the slider reports it on the scale of 0
    // to 255 as 32.
    EXPECT_FLOAT_EQ(picker->green_slider->slider->get_value(), 32.0f);
    step();
    EXPECT_EQ(picker->current_color, 0xff402010u);
    EXPECT_EQ(math_color8_to_u32(picker->new_swatch->color), 0xff402010u);
    EXPECT_EQ(picker->previous_color, 0x80402010u) << "the replaced colour stays as given";
}

TEST_F(color_picker, a_clicked_swatch_becomes_the_colour_and_apply_and_cancel_push_their_commands)
{
    // Starts from black as both the current and the replaced colour, so the click has to change
    // the first and leave the second.
    picker->set_color(ui.ctx, 0xff000000, true);
    step();
    c_ui_color_picker::paint_button* swatch = picker->preset_box_2->swatches.get(0);
    const mm_vec2 at = corner(*swatch);
    click_at(at.x + swatch->width * 0.5f, at.y + swatch->height * 0.5f);
    // The click selects the swatch; the current colour is read after this step.
    step();
    EXPECT_EQ(picker->current_color, hair);
    EXPECT_EQ(picker->previous_color, 0xff000000u);
    EXPECT_EQ(highlighted(), std::vector<uint32_t>{hair});

    // The apply code is set on the picker and can differ from one opening to the next, while the
    // cancel code came with the constructor.
    picker->set_apply_command(21);
    // Apply is clicked before Cancel and both codes stay queued in that order, 21 and then 5.
    // Neither code is acted on here.
    for (c_ui_element_point_button* button : {picker->apply_button, picker->cancel_button})
    {
        const mm_vec2 b = corner(*button);
        click_at(b.x + button->width * 0.5f, b.y + button->height * 0.5f);
    }
    ASSERT_EQ(ui.commands.size(), 2u);
    EXPECT_EQ(ui.commands.get(0), 21);
    EXPECT_EQ(ui.commands.get(1), 5);
}

} // namespace
