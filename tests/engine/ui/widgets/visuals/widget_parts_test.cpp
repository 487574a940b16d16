/*
 * Checks the state that widgets keep, such as alpha, visibility, texture ranges, text layout and
 * the places of their parts, without drawing anything. Widgets are created and then passed through
 * made, which gives them the parts and textures the tests look at. After that a test calls a
 * setter, update or hit_test and reads the fields directly. A few tests write a field themselves,
 * either to set up a case or to leave a mark that shows whether the widget did its work again.
 */
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_grid.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "support/widget_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// Counts its update steps.
class step_counter : public c_ui_element_composite_ext
{
public:
    step_counter() : c_ui_element_composite_ext(0.0f, 0.0f, 0.1f, 0.1f, 0, mm_color8{}) {}
    // Does nothing but count, so a total of 0 proves that the parent never passed its update on.
    void update(mm_platform&, mm_ui_context&) override { ++steps; }
    uint32_t steps = 0;
};

class widget_parts : public widget_context_test
{
protected:
    // The height of one line of the font at this glyph scale and spacing 1.
    float line_height(float scale) const { return float(ctx.font.get()->line_height) * scale; }
};

TEST_F(widget_parts, a_backdrop_fades_in_and_out_in_15_steps_without_updating_its_children)
{
    // Made with shown false, so it starts invisible. The colour's own alpha of 160 plays no part
    // in the fade, which runs up to 255.
    auto* backdrop = made(new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, 4, mm_color8{0, 0, 0, 160},
                                                      false));
    auto* child = backdrop->add_child(ctx, new step_counter);
    ASSERT_NE(backdrop->rectangle, nullptr);
    // The rectangle is what the pointer meets, and its handler hands the event to the backdrop.
    EXPECT_EQ(backdrop->rectangle->handler, backdrop);
    EXPECT_FALSE(backdrop->visible);

    backdrop->shown = 1;
    // One step more than the fade needs. Step 1 gives 17, step 15 gives 255, and step 16 must stay
    // at 255, since another 17 would pass the largest alpha.
    for (uint32_t step = 1; step <= 16; ++step)
    {
        backdrop->update(platform, ctx);
        EXPECT_EQ(backdrop->rectangle->alpha, std::min(step, 15u) * 17) << "step " << step;
        EXPECT_TRUE(backdrop->visible);
    }
    // Turns the fade round from full alpha: 255 - 15 x 17 = 0, and at 0 the backdrop is invisible
    // again.
    backdrop->shown = 0;
    for (uint32_t step = 1; step <= 15; ++step)
        backdrop->update(platform, ctx);
    EXPECT_EQ(backdrop->rectangle->alpha, 0);
    EXPECT_FALSE(backdrop->visible);
    // Still 0 after 31 updates of the parent.
    EXPECT_EQ(child->steps, 0u);

    // Made shown, it starts and stays at full alpha.
    auto* shown = made(new c_ui_element_background(0.0f, 0.0f, 4.0f, 2.0f, 4, mm_color8{0, 0, 0, 160}, true));
    EXPECT_EQ(shown->rectangle->alpha, 255);
    shown->update(platform, ctx);
    EXPECT_EQ(shown->rectangle->alpha, 255);
    EXPECT_TRUE(shown->visible);
}

TEST_F(widget_parts, hit_tests_of_the_backdrop_and_the_clip_container_at_their_edges)
{
    // With its corner at (0, 0) this box spans 0 to 2 across and 0 to 1 up, the same as the clip
    // container's, so one table of points serves both.
    auto* backdrop = made(new c_ui_element_background(0.0f, 0.0f, 2.0f, 1.0f, 6, mm_color8{}, true));
    auto* clip = made(new c_ui_element_clip_container(0.0f, 0.0f, 2.0f, 1.0f, 6, mm_color8{}));
    // A child as large as the clip container that takes every point of its own box,
    // edges included, and one that reaches beyond it.
    auto* inner = clip->add_child(ctx, new c_ui_element_background(0.0f, 0.0f, 2.0f, 1.0f, 6, mm_color8{}, true));
    struct point_case
    {
        float x, y;
        bool backdrop_hit;
    };
    // Points exactly on an edge of the backdrop, such as (0, 0.5) or (1, 1), count as outside,
    // while (0.01, 0.99) just within a corner is a hit.
    const point_case cases[] = {{1.0f, 0.5f, true},   {0.0f, 0.5f, false}, {2.0f, 0.5f, false},
                                {1.0f, 0.0f, false},  {1.0f, 1.0f, false}, {-0.01f, 0.5f, false},
                                {1.0f, 1.01f, false}, {0.01f, 0.99f, true}};
    for (const point_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(backdrop->hit_test(c.x, c.y), c.backdrop_hit ? backdrop : nullptr);
        // The clip container passes exactly the points the backdrop takes here (its child's
        // answer), and refuses all beyond its box.
        EXPECT_EQ(clip->hit_test(c.x, c.y), c.backdrop_hit ? inner : nullptr);
    }
    // A child reaching beyond the box is cut there; on the box's edge the child decides.
    inner->width = 3.0f;
    // The child now spans -0.5 to 2.5, so both edges of the container, x = 0 and x = 2, lie well
    // inside it.
    inner->x = -0.5f;
    EXPECT_EQ(clip->hit_test(2.0f, 0.5f), inner);
    // The child covers 2.1 as well; it is the container's box, ending at 2, that refuses the
    // point.
    EXPECT_EQ(clip->hit_test(2.1f, 0.5f), nullptr);
    EXPECT_EQ(clip->hit_test(0.0f, 0.5f), inner);
    EXPECT_EQ(clip->hit_test(-0.1f, 0.5f), nullptr);
}

TEST_F(widget_parts, alpha_hides_shapes_but_only_fades_labels_and_turned_images)
{
    // For these widgets alpha 0 also clears visible, and a later alpha above 0 has to set it
    // again, or a widget faded out once would never return.
    std::vector<c_ui_element_composite_ext*> hiding = {
        made(new c_ui_element_rectangle(0, 0, 1, 1, 0, mm_color8{255, 0, 0, 255})),
        made(new c_ui_element_circle(0, 0, 1, 0, mm_color8{255, 0, 0, 255}, 0, 0)),
        made(new c_ui_element_icon(0, 0, 1, 0, mm_string("solid"), mm_color8{}, mm_color8{}, 0)),
        made(new c_ui_element_icon_rectangle(0, 0, 1, 0, mm_string("solid"), mm_color8{})),
        made(new c_ui_element_capsule(0, 0, 1, 0.5f, 0, mm_color8{}, mm_string("main_ui_circle"))),
        made(new c_ui_element_grid(0, 0, 1, 1, 0, 16, 16, mm_color8{255, 255, 255, 32}))};
    for (c_ui_element_composite_ext* widget : hiding)
    {
        widget->set_alpha(ctx, 0);
        EXPECT_FALSE(widget->visible);
        widget->set_alpha(ctx, 255);
        EXPECT_TRUE(widget->visible);
    }
    // These stay visible at alpha 0, so their visible flag does not tell whether anything can be
    // seen of them.
    std::vector<c_ui_element_composite_ext*> fading = {
        made(new c_ui_element_text(0, 0, 1, 1, 0, mm_string("a"), 4, mm_color8{}, 0.001f, 1.0f, false)),
        made(new c_ui_element_rotation_image(0, 0, 1, 0, mm_color8{}, mm_string("solid")))};
    for (c_ui_element_composite_ext* widget : fading)
    {
        widget->set_alpha(ctx, 0);
        EXPECT_TRUE(widget->visible);
    }
}

TEST_F(widget_parts, circles_draw_a_half_of_their_sprite_and_no_colour_in_style_2)
{
    struct circle_case
    {
        uint32_t style, portion;
        float left, right;
        bool coloured;
    };
    // Portion 0 takes the whole sprite, 1 its left half (u from 0 to 0.5) and 2 its right half
    // (0.5 to 1). Style 2 is the one that drops the colour it was given.
    const circle_case cases[] = {
        {0, 0, 0.0f, 1.0f, true}, {1, 0, 0.0f, 1.0f, true}, {2, 0, 0.0f, 1.0f, false}, {0, 1, 0.0f, 0.5f, true},
        {1, 2, 0.5f, 1.0f, true}};
    for (const circle_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", portion " << c.portion);
        auto* circle = made(new c_ui_element_circle(0, 0, 0.5f, 0, mm_color8{10, 20, 30, 255}, c.style, c.portion));
        // The box keeps the full diameter for a half circle too; just the range of the sprite is
        // halved.
        EXPECT_EQ(circle->width, 0.5f);
        EXPECT_EQ(circle->height, 0.5f);
        EXPECT_EQ(circle->uv_rect[0], c.left);
        EXPECT_EQ(circle->uv_rect[1], c.right);
        EXPECT_EQ(circle->uv_rect[2], 0.0f);
        EXPECT_EQ(circle->uv_rect[3], 1.0f);
        // Packed to 0, the colour has no alpha either.
        EXPECT_EQ(math_color8_to_u32(circle->color), c.coloured ? math_color8_to_u32({10, 20, 30, 255}) : 0u);
    }
}

TEST_F(widget_parts, an_icon_insets_its_sprite_and_follows_its_size)
{
    auto* icon = made(new c_ui_element_icon(0, 0, 0.1f, 0, mm_string("solid"), mm_color8{255, 255, 255, 255},
                                            mm_color8{200, 0, 0, 255}, 0));
    // The inset is 0.3 of the size on each side: 0.03 for 0.1, which leaves 0.04 for the sprite,
    // and 0.15 for 0.5 further down.
    EXPECT_FLOAT_EQ(icon->inset, 0.03f);
    ASSERT_NE(icon->background, nullptr);
    EXPECT_EQ(icon->background->handler, icon);
    EXPECT_EQ(icon->background->width, 0.1f);
    // The left end of the sprite's range stands for the picture here: the same value after
    // set_sprite with an unknown name shows that the old picture was kept.
    EXPECT_EQ(icon->uv_rect[0], 48.0f / 128.0f);
    icon->set_size(ctx, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(icon->inset, 0.15f);
    // The disc is a widget of its own, so set_size has to pass the new size on to it.
    EXPECT_EQ(icon->background->width, 0.5f);

    // A name without a sprite keeps the picture; colours reach the backdrop.
    icon->set_sprite(ctx, mm_string("no_such"));
    EXPECT_EQ(icon->uv_rect[0], 48.0f / 128.0f);
    icon->set_colors(ctx, mm_color8{1, 1, 1, 255}, mm_color8{2, 2, 2, 255});
    EXPECT_EQ(math_color8_to_u32(icon->background->color), math_color8_to_u32({2, 2, 2, 255}));

    auto* rectangle = made(new c_ui_element_icon_rectangle(0, 0, 0.2f, 0, mm_string(""), mm_color8{}));
    EXPECT_EQ(rectangle->texture, nullptr);
}

TEST_F(widget_parts, a_fitting_label_takes_the_height_of_its_lines)
{
    const float scale = 0.002f;
    // Wide enough for one word, too narrow for two.
    auto* probe = made(new c_ui_element_text(0, 0, 10.0f, 1.0f, 4, mm_string("wwww"), 4, mm_color8{}, scale, 1.0f,
                                             true));
    // The width of one word as this font draws it; the boxes below are multiples of it, so the
    // wrapping does not depend on the font.
    const float word = probe->layout.measured_width;
    ASSERT_GT(word, 0.0f);
    // Made 1.0 high, the label takes the height of its single line instead.
    EXPECT_FLOAT_EQ(probe->height, line_height(scale));

    auto* label = made(new c_ui_element_text(0, 0, word * 1.5f, 5.0f, 4, mm_string("wwww wwww wwww"), 4,
                                             mm_color8{}, scale, 1.2f, true));
    // Three lines: two line steps of 1.2 lines and the last line.
    EXPECT_FLOAT_EQ(label->height, (2.0f * 1.2f + 1.0f) * line_height(scale));
    // The layout's box has to follow the fitted height, or the text would be placed in the old box
    // of 5.0.
    EXPECT_EQ(label->layout.box_height, label->height);
    // Writing the field alone lays nothing out; refresh_text wraps the text again and fits the
    // height, here from three lines back to one.
    label->text = mm_string("wwww");
    label->refresh_text(ctx);
    EXPECT_FLOAT_EQ(label->height, line_height(scale));

    // Without fitting, a new width wraps the text again inside the same box.
    auto* fixed = made(new c_ui_element_text(0, 0, word * 4.0f, 1.0f, 4, mm_string("wwww wwww wwww"), 4,
                                             mm_color8{}, scale, 1.0f, false));
    // Four words wide is room enough for three words and their spaces, so the text starts out as
    // one line.
    EXPECT_FLOAT_EQ(fixed->layout.measured_height, line_height(scale));
    fixed->set_size(ctx, word * 1.5f, 1.0f);
    EXPECT_FLOAT_EQ(fixed->layout.measured_height, 3.0f * line_height(scale));
    // The measured height grew to three lines, but without fitting the box keeps the height it was
    // given.
    EXPECT_EQ(fixed->height, 1.0f);

    // An empty text has no glyphs to draw.
    auto* empty = made(new c_ui_element_text(0, 0, 1.0f, 1.0f, 4, mm_string(""), 4, mm_color8{}, scale, 1.0f, false));
    EXPECT_EQ(empty->layout.geometry, nullptr);
}

TEST_F(widget_parts, a_text_icon_lays_out_its_parts_by_its_height)
{
    auto* chip = made(new c_ui_element_text_icon(0, 0, 0.6f, 0.1f, 0, mm_string("solid"), mm_string("chip"), 0,
                                                 mm_color8{42, 41, 39, 255}, mm_color8{230, 230, 230, 255}, 0.0005f,
                                                 0.8f, 5));
    ASSERT_NE(chip->label, nullptr);
    EXPECT_FLOAT_EQ(chip->capsule->width, 0.6f);
    // The parts are placed by the chip's height h = 0.1: the holder sits h / 10 in from the left
    // and the top, with y negative downwards, and is 0.8 h wide and high.
    EXPECT_FLOAT_EQ(chip->icon_holder->x, 0.01f);
    EXPECT_FLOAT_EQ(chip->icon_holder->y, -0.01f);
    EXPECT_FLOAT_EQ(chip->icon_holder->width, 0.08f);
    EXPECT_FLOAT_EQ(chip->icon_holder->height, 0.08f);
    // The icon lives in the holder and reports to it, so its place and its events go through the
    // holder rather than the chip.
    EXPECT_EQ(chip->icon->parent, chip->icon_holder);
    EXPECT_EQ(chip->icon->handler, chip->icon_holder);
    EXPECT_FLOAT_EQ(chip->icon->width, 0.08f);
    // The label starts one height in, past the icon, and ends half a height before the right edge:
    // 0.6 - 0.1 - 0.05 = 0.45.
    EXPECT_FLOAT_EQ(chip->label->x, 0.1f);
    EXPECT_FLOAT_EQ(chip->label->width, 0.45f);
    // Style 0: the sprite in the pill's colour on a disc of the accent colour.
    EXPECT_EQ(math_color8_to_u32(chip->icon->color), math_color8_to_u32({42, 41, 39, 255}));
    EXPECT_EQ(math_color8_to_u32(chip->icon->background_color), math_color8_to_u32({230, 230, 230, 255}));

    // Twice the height doubles the insets and the icon, and the label gets 1.0 - 0.2 - 0.1 = 0.7.
    // A part that kept its old size would fail here.
    chip->set_size(ctx, 1.0f, 0.2f);
    EXPECT_FLOAT_EQ(chip->capsule->height, 0.2f);
    EXPECT_FLOAT_EQ(chip->icon_holder->x, 0.02f);
    EXPECT_FLOAT_EQ(chip->icon->width, 0.16f);
    EXPECT_FLOAT_EQ(chip->label->x, 0.2f);
    EXPECT_FLOAT_EQ(chip->label->width, 0.7f);

    // The same text lays nothing out again (the mark stays); another one does.
    ASSERT_NE(chip->label->layout.geometry, nullptr);
    // No real layout measures a negative width, so -1 survives exactly as long as the text is not
    // laid out again.
    chip->label->layout.measured_width = -1.0f;
    chip->set_text(ctx, mm_string("chip"));
    EXPECT_EQ(chip->label->layout.measured_width, -1.0f);
    chip->set_text(ctx, mm_string("other"));
    EXPECT_TRUE(chip->label->text.equals(mm_string("other")));
    EXPECT_GT(chip->label->layout.measured_width, 0.0f);

    // Alpha 0 hides the chip and leaves its parts; any other alpha shows it again.
    chip->set_alpha(ctx, 128);
    // The 0 is not handed down: the parts keep the 128 set just before, and the chip's own visible
    // flag does the hiding.
    chip->set_alpha(ctx, 0);
    EXPECT_FALSE(chip->visible);
    EXPECT_EQ(chip->capsule->alpha, 128);
    EXPECT_EQ(chip->label->alpha, 128);
    chip->set_alpha(ctx, 255);
    EXPECT_TRUE(chip->visible);
    // An alpha above 0 does reach the parts, replacing their 128.
    EXPECT_EQ(chip->icon->alpha, 255);
}

TEST_F(widget_parts, a_grid_holds_its_repeating_texture_until_released)
{
    auto* grid = made(new c_ui_element_grid(0, 0, 2, 2, 4, 8, 8, mm_color8{255, 255, 255, 32}));
    // The texture is looked at below, so the test stops here if the grid has none.
    ASSERT_NE(grid->texture, nullptr);
    EXPECT_EQ(grid->texture->source.root, mm_file_root_rom);
    EXPECT_TRUE(grid->texture->source.path.equals(mm_string("graphics/ui/grid_d.txtr")));
    EXPECT_EQ(grid->texture->wrap, 0u);
    // The grid holds the one reference there is, so its release gives back the last one.
    EXPECT_EQ(grid->texture->reference_count, 1);
    grid->release(ctx);
    // Checks the grid's own pointer and not the texture, which may no longer exist once its last
    // reference is gone.
    EXPECT_EQ(grid->texture, nullptr);
}

} // namespace
