/*
 * Drags and sets single and two-handled sliders and reads back handle positions, values and
 * labels. A handle's position divided by the room it has, the track's width less its own, gives a
 * fraction; the fraction is scaled to the range and snapped to the step to give the value. Setting
 * a value goes the other way and stops at the ends. The tests place handles through drag() or the
 * setters, and run step() where a colour or scroll has to settle.
 */
#include "support/widget_root_fixture.h"

#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider_min_max.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

class sliders : public widget_root_test
{
protected:
    // A slider 1.0 x 0.1 at (0.5, 1.0) of the screen.
    c_ui_element_slider* slider(float min, float max, float step, const char* format = "%.0f")
    {
        return screen->add_child(ui.ctx, new c_ui_element_slider(0.5f, 1.0f, 1.0f, 0.1f, 6, min, max, step,
                                                                 mm_string(format)));
    }

    // Drags the handle's x to `to` as the pointer would.
    void drag(c_ui_element_drag_button* handle, float to)
    {
        // The cursor has to be over the handle before the button goes down, or the press would not
        // reach it. The move itself is given to the handle as a distance from its present x, so
        // `to` is a position on the track, wherever the handle was left before.
        const mm_vec2 at = corner(*handle);
        const mm_platform_cursor c = cursor_at(at.x + handle->width * 0.5f, at.y + handle->height * 0.5f);
        ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, c, 0, 1);
        ASSERT_TRUE(handle->is_pressed);
        handle->on_mouse_move(ui.ctx, 0.0f, 0.0f, to - handle->x, 0.0f, 0);
        ui.on_mouse_button(platform, c, 0, 0);
    }
};

} // namespace

TEST_F(sliders, a_dragged_handle_gives_the_fraction_and_the_snapped_value)
{
    c_ui_element_slider* s = slider(0.0f, 10.0f, 1.0f);
    ASSERT_FLOAT_EQ(s->handle->width, 0.1f);
    struct drag_case
    {
        float x;
        float fraction;
        float value;
        const char* label;
    };
    // The handle is 0.1 wide on a track of 1.0, so x runs from 0 to 0.9 and the fraction is x /
    // 0.9. At 0.47 that is 0.5222, or 5.22 of 10, which snaps to 5. Positions outside the track
    // stop at 0 or 0.9. The cases share one slider, so each drag starts where the last one ended.
    const drag_case cases[] = {{0.45f, 0.5f, 5.0f, "5"},  {0.47f, 0.5222222f, 5.0f, "5"},
                               {-0.3f, 0.0f, 0.0f, "0"},  {2.0f, 1.0f, 10.0f, "10"},
                               {0.9f, 1.0f, 10.0f, "10"}, {0.0f, 0.0f, 0.0f, "0"}};
    for (const drag_case& c : cases)
    {
        SCOPED_TRACE(c.x);
        drag(s->handle, c.x);
        EXPECT_NEAR(s->fraction, c.fraction, 1e-5f);
        EXPECT_GE(s->handle->x, 0.0f);
        EXPECT_LE(s->handle->x, 0.9f + 1e-6f);
        EXPECT_EQ(s->get_value(), c.value);
        EXPECT_STREQ(s->value_text->text.c_str(), c.label);
    }
}

TEST_F(sliders, steps_snap_to_the_nearest_and_set_value_stops_at_the_ends)
{
    c_ui_element_slider* quarter = slider(0.0f, 1.0f, 0.25f, "%.2f");
    // Writing the fraction directly tests the snapping alone. 0.37 / 0.25 = 1.48 rounds to one
    // step, 0.38 / 0.25 = 1.52 to two.
    quarter->fraction = 0.37f;
    EXPECT_EQ(quarter->get_value(), 0.25f);
    quarter->fraction = 0.38f;
    EXPECT_EQ(quarter->get_value(), 0.5f);

    // A step of 0 turns snapping off, so 0.123 of the range 0 to 10 reads as 1.23.
    c_ui_element_slider* continuous = slider(0.0f, 10.0f, 0.0f, "%.2f");
    continuous->fraction = 0.123f;
    EXPECT_NEAR(continuous->get_value(), 1.23f, 1e-5f);
    continuous->set_value(ui.ctx, -4.0f);
    EXPECT_EQ(continuous->handle->x, 0.0f);
    EXPECT_EQ(continuous->get_value(), 0.0f);
    continuous->set_value(ui.ctx, 40.0f);
    EXPECT_FLOAT_EQ(continuous->handle->x, 0.9f);
    EXPECT_EQ(continuous->get_value(), 10.0f);
    EXPECT_STREQ(continuous->value_text->text.c_str(), "10.00");
    // NaN compares false with both ends, so a plain range check would let it through; the handle
    // must go to the start instead.
    continuous->set_value(ui.ctx, std::nanf(""));
    EXPECT_EQ(continuous->handle->x, 0.0f);
}

TEST_F(sliders, an_empty_range_or_track_keeps_the_handle_at_the_minimum)
{
    c_ui_element_slider* flat = slider(3.0f, 3.0f, 1.0f);
    // With equal ends the fraction would be 0 / 0; it has to come out as 0, and a drag cannot
    // change the value.
    flat->set_value(ui.ctx, 3.0f);
    EXPECT_EQ(flat->handle->x, 0.0f);
    EXPECT_EQ(flat->fraction, 0.0f);
    EXPECT_EQ(flat->get_value(), 3.0f);
    drag(flat->handle, 0.4f);
    EXPECT_EQ(flat->get_value(), 3.0f);

    // As wide as its handle: no room to move.
    auto* narrow = screen->add_child(ui.ctx, new c_ui_element_slider(0.5f, 0.5f, 0.1f, 0.1f, 6, 0.0f, 10.0f, 1.0f,
                                                                     mm_string("%.0f")));
    // The handle's room is 0.1 - 0.1 = 0, so the 5 cannot be held and the value reads back as the
    // minimum.
    narrow->set_value(ui.ctx, 5.0f);
    EXPECT_EQ(narrow->handle->x, 0.0f);
    EXPECT_EQ(narrow->fraction, 0.0f);
    EXPECT_EQ(narrow->get_value(), 0.0f);
}

TEST_F(sliders, a_wheel_over_the_track_does_not_scroll_a_surrounding_list)
{
    auto* list = screen->add_child(ui.ctx, new c_ui_element_scroll_container(0.5f, 0.5f, 1.2f, 0.5f, 6, 0.025f));
    c_ui_element_slider* first = nullptr;
    for (int i = 0; i < 8; ++i)
    {
        auto* s = list->add_item(ui.ctx, new c_ui_element_slider(0.0f, 0.0f, 1.0f, 0.1f, 0, 0.0f, 1.0f, 0.0f,
                                                                 mm_string("%.2f")));
        if (first == nullptr)
            first = s;
    }
    // Eight sliders of 0.1 need at least 0.8 in a list 0.5 high. Without room to scroll, the zero
    // checked below would prove nothing.
    ASSERT_GT(list->max_scroll(), 0.0f);
    // Over the track's right part, away from the handle.
    const mm_vec2 at = corner(*first);
    // The point is 0.8 along a slider 1.0 wide. The later one, at 1.15, is past the slider's right
    // edge but still inside the list.
    ui.on_cursor_move(platform, cursor_at(at.x + 0.8f, at.y + 0.05f), 0.0f, 0.0f, -2);
    step();
    EXPECT_EQ(list->target_scroll, 0.0f);
    // The same wheel over the list's gap scrolls it.
    ui.on_cursor_move(platform, cursor_at(at.x + 1.15f, at.y + 0.05f), 0.0f, 0.0f, -2);
    EXPECT_GT(list->target_scroll, 0.0f);
}

TEST_F(sliders, crossed_range_handles_report_low_above_high_with_the_bar_over_both)
{
    auto* range = screen->add_child(ui.ctx, new c_ui_element_slider_min_max(0.5f, 1.0f, 1.0f, 0.075f, 6, 0.0f, 24.0f,
                                                                            1.0f, mm_string("%.0f"), true, false));
    // The handles are 0.075 wide and have 0.925 of room. Low at 0.8 gives 24 * 0.8 / 0.925 =
    // 20.76, so 21; high at 0.1 gives 2.59, so 3. The values are not swapped to put them in order.
    drag(range->low_handle, 0.8f);
    drag(range->high_handle, 0.1f);
    float low = 0.0f;
    float high = 0.0f;
    range->get_values(low, high);
    EXPECT_GT(low, high);
    EXPECT_EQ(low, std::floor(24.0f * 0.8f / 0.925f + 0.5f));
    // The bar joins the handles' centres whichever is on the left: 0.8 - 0.1 = 0.7 wide, from 0.1
    // + 0.0375.
    EXPECT_FLOAT_EQ(range->range_bar->width, 0.7f);
    EXPECT_FLOAT_EQ(range->range_bar->x, 0.1f + 0.075f / 2.0f);
    EXPECT_STREQ(range->low_text->text.c_str(), "21");
    EXPECT_STREQ(range->high_text->text.c_str(), "3");

    // One disabled handle is enough to halve the bar's alpha. set_alpha is called again after each
    // change so that the bar takes it up.
    range->high_handle->set_enabled(ui.ctx, false);
    range->set_alpha(ui.ctx, 255);
    EXPECT_EQ(range->range_bar->alpha, 128);
    range->high_handle->set_enabled(ui.ctx, true);
    range->set_alpha(ui.ctx, 255);
    EXPECT_EQ(range->range_bar->alpha, 255);
}

TEST_F(sliders, frozen_range_labels_keep_their_text_and_a_step_of_zero_does_not_snap)
{
    auto* frozen = screen->add_child(ui.ctx, new c_ui_element_slider_min_max(0.5f, 1.0f, 1.0f, 0.075f, 6, 0.0f, 24.0f,
                                                                             1.0f, mm_string("%.0f"), true, true));
    // The last constructor argument freezes the labels, so they keep a single space although the
    // values change.
    frozen->set_values(ui.ctx, 4.0f, 20.0f);
    EXPECT_STREQ(frozen->low_text->text.c_str(), " ");
    EXPECT_STREQ(frozen->high_text->text.c_str(), " ");

    auto* unsnapped = screen->add_child(ui.ctx, new c_ui_element_slider_min_max(
                                                    0.5f, 0.5f, 1.0f, 0.075f, 6, 0.0f, 1.0f, 0.0f,
                                                    mm_string("%.3f"), true, false));
    unsnapped->set_values(ui.ctx, 0.123f, 0.5f);
    float low = 0.0f;
    float high = 0.0f;
    // Dividing by a step of 0 and multiplying back would give NaN, which the check on high would
    // catch.
    unsnapped->get_values(low, high);
    EXPECT_NEAR(low, 0.123f, 1e-5f);
    EXPECT_FALSE(std::isnan(high));
    EXPECT_STREQ(unsnapped->low_text->text.c_str(), "0.123");
}

TEST_F(sliders, the_range_bar_colour_follows_the_handles)
{
    auto* range = screen->add_child(ui.ctx, new c_ui_element_slider_min_max(0.5f, 1.0f, 1.0f, 0.075f, 6, 0.0f, 24.0f,
                                                                            1.0f, mm_string("%.0f"), true, false));
    // The bar takes its colour in the update, so a step follows each change: idle, then hovered,
    // then pressed. The button stays down at the end.
    step();
    EXPECT_EQ(math_color8_to_u32(range->range_bar->color), math_color8_to_u32(mm_color8{255, 255, 255, 100}));
    const mm_vec2 at = corner(*range->low_handle);
    const mm_platform_cursor c = cursor_at(at.x + 0.03f, at.y + 0.03f);
    ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
    step();
    EXPECT_EQ(math_color8_to_u32(range->range_bar->color), math_color8_to_u32(mm_color8{64, 145, 180, 255}));
    ui.on_mouse_button(platform, c, 0, 1);
    step();
    EXPECT_EQ(math_color8_to_u32(range->range_bar->color), math_color8_to_u32(mm_color8{192, 120, 86, 255}));
}

TEST(slider_value_labels, print_m_as_a_letter_and_drop_a_trailing_percent)
{
    // "%m" prints the letter m, though some C libraries read it as a conversion of their own. "%%"
    // is taken as a pair first, so "%%m" gives "%m". A lone "%" at the end is dropped.
    const struct
    {
        const char* format;
        float value;
        const char* shown;
    } cases[] = {
        {"%.f%%", 20.0f, "20%"},         {"%.2f%m", 5.0f, "5.00m"}, {"%.2f%m/s", 1.0f, "1.00m/s"},
        {"%.2f%", 100.0f, "100.00"},     {"%1.1f sec", 0.183f, "0.2 sec"}, {"%%m %.0f", 3.0f, "%m 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ui_format_value(mm_string(c.format), c.value).c_str()), c.shown) << c.format;
}
