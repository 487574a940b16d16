/*
 * Drives property panel widgets with simulated pointer input and checks the layout, colours and
 * state that result. A test adds its widget to the root's screen, sends a click or a cursor move,
 * and calls step() to advance one frame. Clicks take effect at once, for example on folded,
 * checked or index, while eased sizes, offsets and state colours are read only after a step. The
 * root, its context and the screen come from the fixture, so hover and issued commands carry over
 * from one action to the next within a test.
 */
#include "support/widget_root_fixture.h"

#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "engine/ui/widgets/properties/c_ui_properties_collapsible_section.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_divider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

// Minus half pi in radians, the arrow's angle at openness 1. The angle scales with openness, so
// half open is about -0.785.
constexpr float quarter_turn = -1.5707964f;

// Packs the four channels into one integer, so a single EXPECT_EQ compares a whole colour, alpha
// included.
uint32_t rgba(mm_color8 c)
{
    return math_color8_to_u32(c);
}

class property_layout : public widget_root_test
{
protected:
    // Aims at the middle of the element. Cursor y grows downwards from the corner, so half the
    // height is added, although widgets below their parent's top have a negative y.
    void hover(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        ui.on_cursor_move(platform, cursor_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f), 0.0f, 0.0f, 0);
    }
    void click(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
    }
    // Adds a section at its folded height of 0.075, the base from which the tests compute heights
    // and row positions.
    c_ui_properties_collapsible_section* section(float w)
    {
        auto* s = new c_ui_properties_collapsible_section(mm_string("Engine"));
        s->x = 0.2f;
        s->y = -0.2f;
        s->width = w;
        s->height = 0.075f;
        return screen->add_child(ui.ctx, s);
    }
};

} // namespace

TEST_F(property_layout, a_section_unfolds_over_ten_steps_and_reverses_from_where_it_is)
{
    c_ui_properties_collapsible_section* s = section(0.8f);
    step();
    EXPECT_FLOAT_EQ(s->height, 0.075f);
    click(*s->header);
    EXPECT_FALSE(s->folded);
    // The step that takes the new target, the blend's ten, and the snap onto the target.
    for (int i = 0; i < 12; ++i)
    {
        step();
        // Height and arrow angle must both follow the same openness on each frame. With no rows,
        // half open gives 0.075 + 0.025 = 0.1 and fully open gives 0.125.
        EXPECT_FLOAT_EQ(s->height, 0.075f + 0.05f * s->openness.get());
        EXPECT_FLOAT_EQ(s->arrow->angle, s->openness.get() * quarter_turn);
    }
    EXPECT_FLOAT_EQ(s->openness.get(), 1.0f);
    EXPECT_TRUE(s->underline->visible);

    // Folded again and, half-way, unfolded again: it turns back from where it was.
    click(*s->header);
    for (int i = 0; i < 5; ++i)
        step();
    // The reversal means something only if the fold is caught part-way, so these are ASSERTs that
    // stop the test at either end of the range.
    const float mid = s->openness.get();
    ASSERT_GT(mid, 0.0f);
    ASSERT_LT(mid, 1.0f);
    click(*s->header);
    // Tracks the minimum, because the final value alone would not show a blend that first ran down
    // to 0. The margin of 0.15 leaves room for a little more folding before the new target takes
    // hold.
    float lowest = mid;
    for (int i = 0; i < 12; ++i)
    {
        step();
        lowest = std::min(lowest, s->openness.get());
    }
    EXPECT_GT(lowest, mid - 0.15f);
    EXPECT_FLOAT_EQ(s->openness.get(), 1.0f);
}

TEST_F(property_layout, section_rows_stack_under_the_header_and_a_folded_section_hides_them)
{
    c_ui_properties_collapsible_section* s = section(0.8f);
    auto* first = new c_ui_properties_element_divider;
    auto* second = new c_ui_properties_element_divider;
    s->add_row(ui.ctx, first);
    s->add_row(ui.ctx, second);
    // The row takes the section's width as soon as it is added, before any step.
    EXPECT_FLOAT_EQ(first->width, 0.8f);
    step();
    // Rows are placed even while folded. The first starts at -0.125, below the 0.075 header and a
    // 0.05 gap; the second follows one row height and a 0.025 gap lower, at -0.225.
    EXPECT_FLOAT_EQ(first->y, -0.075f - 0.05f);
    EXPECT_FLOAT_EQ(second->y, -0.075f - 0.05f - 0.075f - 0.025f);
    EXPECT_FLOAT_EQ(s->height, 0.075f);
    // Folded, the clip keeps the rows from being hit.
    const mm_vec2 at = corner(*first);
    // hit_test takes coordinates relative to the section, so its own corner is subtracted. The
    // point is half-way across the 0.8 width and 0.03 below the top of the first row.
    EXPECT_EQ(s->hit_test(at.x - corner(*s).x + 0.4f, at.y - corner(*s).y + 0.03f), nullptr);
    s->clear(ui.ctx);
    EXPECT_EQ(s->rows.size(), 2u);
}

TEST_F(property_layout, a_heading_shows_its_title_in_capitals_above_a_line)
{
    auto* heading = screen->add_child(ui.ctx, new c_ui_element_heading(0.8f, mm_string("Engine settings é"), 0.0005f,
                                                                       0.0f));
    // Only the displayed copy is capitalised, and the é passes through unchanged; title keeps the
    // text as given.
    EXPECT_STREQ(heading->text_element->text.c_str(), "ENGINE SETTINGS é");
    EXPECT_STREQ(heading->title.c_str(), "Engine settings é");
    const float title = heading->text_element->height;
    ASSERT_GT(title, 0.0f);
    EXPECT_FLOAT_EQ(heading->underline->y, -(title + 0.025f));
    EXPECT_FLOAT_EQ(heading->height, title + 0.025f);

    auto* margin = screen->add_child(ui.ctx, new c_ui_element_heading(0.8f, mm_string("x"), 0.0005f, 0.1f));
    // The last constructor argument adds half its value to the height: 0.1 gives 0.05 on top of
    // the title and its 0.025 gap.
    EXPECT_FLOAT_EQ(margin->height, margin->text_element->height + 0.025f + 0.05f);
}

TEST_F(property_layout, a_checkbox_tick_grows_by_a_fifth_of_what_remains)
{
    auto* box = screen->add_child(ui.ctx, new c_ui_element_checkbox(0.5f, -0.5f, 0.1f, 0, false));
    click(*box->button);
    EXPECT_TRUE(box->checked);
    step();
    // The tick heads for 0.15, one and a half times the box size. From 0 the first step covers a
    // fifth of that, 0.03; the second adds a fifth of the remaining 0.12 and reaches 0.054.
    EXPECT_FLOAT_EQ(box->tick->width, 0.3f * 0.1f);
    step();
    EXPECT_FLOAT_EQ(box->tick->width, 0.03f + (0.15f - 0.03f) * 0.2f);

    // Disabled: idle frame whatever the pointer does, and a grey tick.
    const uint32_t grey = rgba({82, 81, 79, 255});
    hover(*box->button);
    step();
    EXPECT_EQ(rgba(box->frame->color), rgba({64, 145, 180, 255}));
    box->set_enabled(ui.ctx, false);
    step();
    EXPECT_EQ(rgba(box->frame->color), grey);
    EXPECT_EQ(rgba(box->tick->color), grey);
    // A click on a disabled box must leave the tick set, although the same click toggled it
    // earlier.
    click(*box->button);
    EXPECT_TRUE(box->checked);
}

TEST_F(property_layout, the_text_icon_button_follows_its_state_colours)
{
    auto* button = screen->add_child(ui.ctx, new c_ui_element_text_icon_button(0.5f, -0.5f, 0.8f, 0.14f, 0,
                                                                               mm_string("Edit Script"),
                                                                               mm_string("lua"), 136));
    EXPECT_EQ(button->text_icon->icon_scale, 1.5f);
    // Four fifths of the button's height times the icon scale: 0.14 * 0.8 * 1.5 = 0.168.
    EXPECT_FLOAT_EQ(button->text_icon->icon->width, 0.14f * 0.8f * 1.5f);
    struct state_case
    {
        const char* name;
        mm_color8 pill;
        mm_color8 icon;
        mm_color8 outline;
    };
    const mm_color8 blue{64, 145, 180, 255};
    const mm_color8 accent{192, 120, 86, 255};
    const mm_color8 light{230, 230, 230, 255};
    // The order matters, since each case starts from the pointer and button state the previous one
    // left: the press needs the hover, and the release needs the press.
    const state_case cases[] = {{"normal", blue, light, {}},
                                {"hovered", blue, accent, accent},
                                {"pressed", accent, blue, {}},
                                {"disabled", {64, 145, 180, 80}, {230, 230, 230, 80}, {}}};
    const mm_vec2 at = corner(*button->button);
    const mm_platform_cursor on = cursor_at(at.x + 0.4f, at.y + 0.07f);
    for (const state_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        if (name == "hovered")
            ui.on_cursor_move(platform, on, 0.0f, 0.0f, 0);
        if (name == "pressed")
            ui.on_mouse_button(platform, on, 0, 1);
        if (name == "disabled")
        {
            // Releasing over the button completes the click, so it must come before the disabling.
            // It accounts for the single command counted at the end.
            ui.on_mouse_button(platform, on, 0, 0);
            button->set_enabled(ui.ctx, false);
            // Leaving and coming back gives the disabled button a fresh pointer entry, which must
            // not bring back the accent colours.
            ui.on_cursor_move(platform, cursor_at(0.1f, 0.1f), 0.0f, 0.0f, 0);
            ui.on_cursor_move(platform, on, 0.0f, 0.0f, 0);
        }
        step();
        EXPECT_EQ(rgba(button->text_icon->capsule->color), rgba(c.pill));
        EXPECT_EQ(rgba(button->text_icon->icon->color), rgba(c.icon));
        EXPECT_EQ(rgba(button->text_icon->label->color), rgba(c.icon));
        EXPECT_EQ(rgba(button->outline->color), rgba(c.outline));
    }
    EXPECT_EQ(ui.commands.size(), 1u);
}

TEST_F(property_layout, a_selector_steps_between_its_ends_without_wrapping)
{
    auto* selector = screen->add_child(ui.ctx, new c_ui_element_selector<bool>(0.5f, -0.5f, 0.8f, 0.1f, 0, 9));
    step();
    // With no options there is nowhere to step to, so both arrows are off.
    EXPECT_FALSE(selector->left_arrow->enabled);
    EXPECT_FALSE(selector->right_arrow->enabled);
    selector->add_option(ui.ctx, false, mm_string("Off"));
    selector->add_option(ui.ctx, true, mm_string("On"));
    selector->add_option(ui.ctx, true, mm_string("Also on"));
    // Two options hold true, and the first match, index 1, is chosen. The scroll offset is already
    // at its target of -0.6 without a step.
    selector->set_value(true, true);
    EXPECT_EQ(selector->index, 1u);
    EXPECT_FLOAT_EQ(selector->scroll_offset, -0.6f);
    step();
    click(*selector->right_arrow);
    EXPECT_EQ(selector->index, 2u);
    EXPECT_FALSE(selector->right_arrow->enabled);
    // The right arrow is now disabled, so this click neither wraps to index 0 nor issues a second
    // command.
    click(*selector->right_arrow);
    EXPECT_EQ(selector->index, 2u);
    step();
    // Each index is worth -0.6 of offset. One step covers a fifth of the way from -0.6 to -1.2,
    // giving -0.72.
    EXPECT_NEAR(selector->scroll_offset, -0.6f + (-1.2f + 0.6f) * 0.2f, 1e-6f);
    EXPECT_EQ(ui.commands.size(), 1u);

    selector->set_enabled(ui.ctx, false);
    EXPECT_FALSE(selector->is_navigation_box());
    EXPECT_EQ(selector->labels.get(0)->alpha, 80);
    step();
    // Index 2 has options to its left, so it is the disabled selector that turns this arrow off.
    EXPECT_FALSE(selector->left_arrow->enabled);
}

TEST_F(property_layout, in_gamepad_mode_an_arrow_at_its_end_hands_the_hover_to_the_other)
{
    auto* selector = screen->add_child(ui.ctx, new c_ui_element_selector<bool>(0.5f, -0.5f, 0.8f, 0.1f, 0, 0));
    selector->add_option(ui.ctx, false, mm_string("Off"));
    selector->add_option(ui.ctx, true, mm_string("On"));
    step();
    ui.ctx.gamepad_mode = 1;
    ui.ctx.hovered = selector->right_arrow;
    // Calls the handler directly, without a pointer event. Index 1 is the last option, so the
    // right arrow has nothing left to do and the hover is requested for the left one.
    selector->on_child_click(ui.ctx, selector->right_arrow, 0);
    EXPECT_EQ(selector->index, 1u);
    EXPECT_EQ(ui.ctx.hover_request, selector->left_arrow);
    ui.ctx.hovered = selector->left_arrow;
    selector->on_child_click(ui.ctx, selector->left_arrow, 0);
    EXPECT_EQ(selector->index, 0u);
    EXPECT_EQ(ui.ctx.hover_request, selector->right_arrow);
    // Leaves no request pointing at an arrow when the test ends.
    ui.ctx.hover_request = nullptr;
}

TEST_F(property_layout, the_drawer_eases_in_while_shown_and_out_again)
{
    auto* drawer = screen->add_child(ui.ctx, new c_ui_component_properties_drawer(0.84f, 1.72f));
    EXPECT_FLOAT_EQ(drawer->slide_offset, -0.84f);
    drawer->shown = 1;
    step();
    // One step covers a fifth of the distance, from -0.84 to -0.672. After 200 more the remainder
    // is far below the tolerance, and a step outwards from 0 then gives -0.168.
    EXPECT_FLOAT_EQ(drawer->x, -0.84f * 0.8f);
    for (int i = 0; i < 200; ++i)
        step();
    EXPECT_NEAR(drawer->x, 0.0f, 1e-5f);
    drawer->shown = 0;
    step();
    EXPECT_NEAR(drawer->x, -0.84f * 0.2f, 1e-5f);
}
