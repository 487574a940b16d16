/*
 * Drives option selectors, alone and inside captioned pickers, by clicking their arrows and by
 * direct calls. An arrow click moves the selector's index and is told to its handler; the tests
 * hang their widgets under a fresh noting_handler, whose notes show who reported what. Arrow
 * states and the sliding strip catch up in an update, so step() has to run before a changed arrow
 * is read or clicked, while set_value and set_index move the strip at once.
 */
#include "support/widget_root_fixture.h"
#include "tests/engine/ui/widgets/noting_handler.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_clip_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_dropdown_list.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_selector.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// A value of two fields, equal when both are.
struct screen_size
{
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const screen_size&) const = default;
};

class selector : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        owner = screen->add_child(ui.ctx, new noting_handler);
    }

    // Options go in by the order of values, so values[i] has index i. They share one caption
    // because the tests tell them apart by value or index.
    template <class T>
    c_ui_element_selector<T>* make(const std::vector<T>& values)
    {
        auto* s = owner->add_child(ui.ctx, new c_ui_element_selector<T>(0.5f, -0.5f, 0.8f, 0.1f, 0, 9));
        for (const T& v : values)
            s->add_option(ui.ctx, v, mm_string("option"));
        return s;
    }

    // The element only gives the place to aim at: the click goes in by position, so a disabled
    // arrow can refuse it.
    void click(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
    }

    noting_handler* owner = nullptr;
};

// set_value finds the first option equal to the value, leaves the selection for a value no
// option holds, and get_value gives the selected value back.
template <class T>
void check_values(c_ui_element_selector<T>& s, const T& second, const T& missing)
{
    // The caller must pass the value of option 1 as second. The value passed as missing must match
    // no option, or option 1 itself, since the index has to stay at 1.
    s.set_value(second, true);
    EXPECT_EQ(s.index, 1u);
    EXPECT_TRUE(s.get_value() == second);
    s.set_value(missing, true);
    EXPECT_EQ(s.index, 1u);
}

} // namespace

TEST_F(selector, every_value_type_selects_by_equal_value)
{
    {
        SCOPED_TRACE("unsigned int");
        // Options 1 and 2 both hold 7, so index 1 shows that the first match wins.
        check_values(*make<unsigned int>({4, 7, 7}), 7u, 5u);
    }
    {
        SCOPED_TRACE("float");
        check_values(*make<float>({0.25f, 0.5f, 1.0f}), 0.5f, 0.75f);
        // Compared as numbers: -0 is 0, NaN matches nothing.
        auto* zero = make<float>({1.0f, 0.0f});
        // Option 1 holds 0.0, which equals -0.0, so index 1 is selected; the NaN then leaves it
        // there.
        check_values(*zero, -0.0f, std::nanf(""));
    }
    {
        SCOPED_TRACE("bool");
        // Both bool values are options, so none can be missing; true is passed twice and selects
        // index 1 again.
        check_values(*make<bool>({false, true}), true, true);
    }
    {
        SCOPED_TRACE("mm_string");
        // Different string objects with the same bytes are equal.
        auto* s = make<mm_string>({mm_string("low"), mm_string("high")});
        // "High" differs from option 1 only in case, so it must not match.
        check_values(*s, mm_string(std::string("hi").append("gh").c_str()), mm_string("High"));
    }
    {
        SCOPED_TRACE("two fields");
        auto* s = make<screen_size>({{1280, 720}, {1920, 1080}, {1920, 1200}});
        // The missing value has the two fields of option 1 swapped, which fails if they are
        // compared out of order.
        check_values(*s, screen_size{1920, 1080}, screen_size{1080, 1920});
        // Shares its width with option 1, so only the height leads to index 2.
        s->set_value(screen_size{1920, 1200}, true);
        EXPECT_EQ(s->index, 2u);
    }
    // Without options, the value type's default.
    EXPECT_EQ(make<unsigned int>({})->get_value(), 0u);
    EXPECT_TRUE(make<mm_string>({})->get_value().empty());
    EXPECT_TRUE(make<screen_size>({})->get_value() == screen_size{});
}

TEST_F(selector, with_no_or_one_option_both_arrows_are_disabled_after_one_update)
{
    for (const std::vector<unsigned int>& values : {std::vector<unsigned int>{}, std::vector<unsigned int>{3}})
    {
        auto* s = make<unsigned int>(values);
        // The arrows get their state in the update; without it the checks would read the state
        // they were built with.
        step();
        EXPECT_FALSE(s->left_arrow->enabled);
        EXPECT_FALSE(s->right_arrow->enabled);
    }
}

TEST_F(selector, every_arrow_click_reaches_the_handler_even_at_an_end)
{
    auto* s = make<unsigned int>({1, 2});
    // At index 0 this update leaves only the right arrow enabled. After the click to index 1, the
    // next update swaps the two, which is why the second right click below is lost and the left
    // one counts.
    step();
    click(*s->right_arrow);
    step();
    // The disabled arrows take no click; the handler hears every click that happened.
    click(*s->right_arrow);
    click(*s->left_arrow);
    EXPECT_EQ(s->index, 0u);
    std::vector<c_ui_element_composite_ext*> senders;
    // The handler may note other kinds of events too, so only clicks are counted: one right and
    // one left.
    for (const noting_handler::note& n : owner->notes)
        if (n.kind == "click")
            senders.push_back(n.sender);
    EXPECT_EQ(senders, std::vector<c_ui_element_composite_ext*>(2, s));
    // A click the index cannot follow is still told: at index 0 a left click.
    owner->notes.clear();
    // Calls the selector directly, because a click by position would stop at the disabled arrow.
    s->on_child_click(ui.ctx, s->left_arrow, 0);
    ASSERT_EQ(owner->notes.size(), 1u);
    EXPECT_EQ(owner->notes[0].sender, s);
}

TEST_F(selector, the_strip_covers_a_fifth_of_the_rest_per_step_while_set_value_jumps)
{
    auto* s = make<unsigned int>({1, 2, 3});
    const float w = s->strip->width;
    // The strip is the 0.8 width less twice the 0.1 height.
    EXPECT_FLOAT_EQ(w, 0.6f);
    step();
    click(*s->right_arrow);
    click(*s->right_arrow);
    // Two clicks lead to index 2, so the target offset is -2w = -1.2. Each step covers a fifth of
    // what is left: -0.24, then -0.432, then -0.5856. Label i lies at i * w plus the offset.
    float expected = 0.0f;
    for (int i = 0; i < 5; ++i)
    {
        step();
        expected += (-2.0f * w - expected) * 0.2f;
        EXPECT_FLOAT_EQ(s->scroll_offset, expected);
        EXPECT_FLOAT_EQ(s->labels.get(1)->x, w + expected);
    }
    // The value 2 is option 1, so the offset jumps to -w and label 2 lands at 2w - w = w.
    s->set_value(2, true);
    EXPECT_FLOAT_EQ(s->scroll_offset, -w);
    EXPECT_FLOAT_EQ(s->labels.get(2)->x, w);
    s->set_index(0);
    EXPECT_FLOAT_EQ(s->scroll_offset, 0.0f);
    // Three options end at index 2; an index past them is ignored and the selection stays at 0.
    s->set_index(3);
    EXPECT_EQ(s->index, 0u);
}

TEST_F(selector, a_disabled_selector_dims_its_labels_and_alpha_0_hides_it)
{
    auto* s = make<unsigned int>({1, 2});
    s->set_alpha(ui.ctx, 200);
    s->set_enabled(ui.ctx, false);
    // Disabled labels take 80/255 of the selector's alpha: 80 * 200 / 255 = 62.7, cut to 62.
    EXPECT_EQ(s->labels.get(0)->alpha, uint8_t(std::trunc(80.0f / 255.0f * 200.0f / 255.0f * 255.0f)));
    EXPECT_FALSE(s->is_navigation_box());
    step();
    EXPECT_FALSE(s->right_arrow->enabled);
    s->set_enabled(ui.ctx, true);
    EXPECT_EQ(s->labels.get(0)->alpha, 200);
    step();
    EXPECT_TRUE(s->right_arrow->enabled);
    s->set_alpha(ui.ctx, 0);
    EXPECT_FALSE(s->visible);
    s->set_alpha(ui.ctx, 1);
    EXPECT_TRUE(s->visible);
}

TEST_F(selector, labelled_pickers_put_the_caption_over_the_picker_and_pass_clicks_up)
{
    auto* named = owner->add_child(
        ui.ctx, new c_ui_element_named_selector<bool>(0.2f, -0.2f, 1.0f, 0.2f, 0, mm_string("Show hints"), 12));
    auto* list = owner->add_child(ui.ctx, new c_ui_element_named_dropdown_list<unsigned int>(
                                              0.2f, -0.6f, 1.0f, 0.15f, 0, mm_string("Resolution"), 13));
    ASSERT_NE(named->picker, nullptr);
    ASSERT_NE(list->picker, nullptr);
    // Caption in the upper half, picker in the lower, both the full width.
    EXPECT_STREQ(named->label_text->text.c_str(), "Show hints");
    EXPECT_FLOAT_EQ(named->label_text->height, 0.1f);
    // The picker starts half the widget's height down: 0.2 gives -0.1 here, and 0.15 gives -0.075
    // for the list below.
    EXPECT_FLOAT_EQ(named->picker->y, -0.1f);
    EXPECT_FLOAT_EQ(named->picker->height, 0.1f);
    EXPECT_FLOAT_EQ(named->picker->width, 1.0f);
    EXPECT_EQ(named->picker->arrow_event_id, 12u);
    EXPECT_FLOAT_EQ(list->picker->y, -0.075f);
    EXPECT_EQ(list->picker->event_id, 13u);
    EXPECT_FLOAT_EQ(list->picker->max_list_height, 0.42f);
    EXPECT_EQ(named->picker->handler, named);

    named->picker->add_option(ui.ctx, false, mm_string("Off"));
    named->picker->add_option(ui.ctx, true, mm_string("On"));
    step();
    click(*named->picker->right_arrow);
    EXPECT_TRUE(named->picker->get_value());
    ASSERT_FALSE(owner->notes.empty());
    // The picker reports to the named widget, which passes the click on with itself as sender, so
    // the owner never deals with the inner picker. The command 12 is still queued just once.
    EXPECT_EQ(owner->notes.back().sender, named);
    EXPECT_EQ(ui.commands.size(), 1u);
    EXPECT_EQ(ui.commands.get(0), 12u);

    // Both widgets share the picker base, so one loop checks that alpha 0 hides them and that the
    // caption follows.
    for (c_ui_element_named_picker_base* p : {static_cast<c_ui_element_named_picker_base*>(named),
                                              static_cast<c_ui_element_named_picker_base*>(list)})
    {
        p->set_alpha(ui.ctx, 0);
        EXPECT_FALSE(p->visible);
        EXPECT_EQ(p->label_text->alpha, 0);
        p->set_alpha(ui.ctx, 90);
        EXPECT_TRUE(p->visible);
        EXPECT_EQ(p->label_text->alpha, 90);
    }
    EXPECT_EQ(named->picker->alpha, 90);
    EXPECT_EQ(list->picker->box->alpha, 90);
}
