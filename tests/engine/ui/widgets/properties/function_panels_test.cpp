/*
 * Builds numeric and boolean function panels through the properties builder and checks what they
 * hold and how their formula rows commit. For the layout, dump() turns the drawer's list into
 * lines of text, and panel() puts together the lines expected for an input count from the
 * reference card tables. For the commits, tests write into the edit box, run frames, and then read
 * the bound string and the status line. The loops build their panels into one builder, so they
 * clear it before building the next.
 */
#include "support/properties_builder_fixture.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_collapsible_section.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_divider.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_infix_expression.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_label.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using lines = std::vector<std::string>;

// Packed as math_color8_to_u32 packs them, the form in which color_of() returns a status line's
// colour.
constexpr uint32_t panel_red = 0xff0000dcu;
constexpr uint32_t panel_grey = 0xff4f5152u;

// The reference card's sections after the variables, as the panels list them.
const lines numeric_card = {
    "section #37 folded",
    "  <2>pi | Pi (3.14159)",
    "  <2>pi2 | Pi * 2 (6.28318)",
    "section #38 folded",
    "  <3>+ | #39",
    "  <3>- | #40",
    "  <3>* | #41",
    "  <3>/ | #42",
    "  <3>% | #43",
    "  <3>^ | #44",
    "section #45 folded",
    "  <1>sin<0>(<2>x<0>) | #46",
    "  <1>cos<0>(<2>x<0>) | #47",
    "  <1>tan<0>(<2>x<0>) | #48",
    "  <1>asin<0>(<2>x<0>) | #49",
    "  <1>acos<0>(<2>x<0>) | #50",
    "  <1>atan<0>(<2>x<0>) | #51",
    "  <1>atan2<0>(<2>y<0>,<2>x<0>) | #52",
    "section #1391 folded",
    "  <1>max<0>(<2>x<0>,<2>y<0>) | #53",
    "  <1>min<0>(<2>x<0>,<2>y<0>) | #54",
    "  <1>ceil<0>(<2>x<0>) | #55",
    "  <1>floor<0>(<2>x<0>) | #56",
    "  <1>round<0>(<2>x<0>,<2>y<0>) | #57",
    "  <1>abs<0>(<2>x<0>) | #58",
    "  <1>sgn<0>(<2>x<0>) | #59",
    "  <1>sqrt<0>(<2>x<0>) | #60",
    "  <1>len<0>(<2>x<0>,<2>y<0>) | #61",
    "  <1>len2<0>(<2>x<0>,<2>y<0>) | #62",
    "  <1>lerp<0>(<2>x<0>,<2>y<0>,<2>z<0>) | #63",
    "  <1>clamp<0>(<2>x<0>,<2>y<0>,<2>z<0>) | #64",
    "section #65 folded",
    "  <2>x <3>* <2>3.6 | #66",
    "  <2>x <3>* <2>2.236936 | #67",
    "  <2>x <3>* <2>1.943844 | #68",
    "  <2>x <3>* <2>pi2 | #69",
    "  <2>x <3>* <0>(<2>pi<3>/<2>180<0>) | #70",
    "  <2>x <3>* <0>(<2>180<3>/<2>pi<0>) | #71",
};

// Where the operator itself is a bar, as in `<3>| | #75`, the first bar is the label and the
// second is the separator that dump() writes. The titles #37 and #38 are shared with the numeric
// card.
const lines bool_card = {
    "section #37 folded",
    "  <2>true | #72",
    "  <2>false | #73",
    "section #38 folded",
    "  <3>& | #74",
    "  <3>| | #75",
    "  <3>^ | #76",
    "  <3>! | #77",
};

const lines all_variables = {"  <2>x | #29", "  <2>y | #30", "  <2>z | #31", "  <2>w | #32",
                             "  <2>a | #33", "  <2>b | #34", "  <2>c | #35", "  <2>d | #36"};

// A panel as its head, the first `variables` input rows and its card.
lines panel(const lines& head, size_t variables, const lines& card)
{
    lines out = head;
    out.push_back("divider");
    out.push_back("section #28 folded");
    // `variables` must not exceed the eight entries of all_variables, or the range runs past its
    // end; the case with nine inputs passes 8.
    out.insert(out.end(), all_variables.begin(), all_variables.begin() + long(variables));
    out.insert(out.end(), card.begin(), card.end());
    return out;
}

class function_panels : public properties_builder_test
{
protected:
    // What the drawer holds, top to bottom, with each section's rows under it.
    lines dump() const
    {
        lines out;
        for (c_ui_element_composite_ext* item : builder.drawer->scroll_container->items)
        {
            // The boolean row type is tried first because it also passes the cast to the plain
            // formula type, as formula_row() relies on; the other way round it would be listed as
            // `formula`.
            if (auto* bool_formula = dynamic_cast<c_ui_properties_element_text_infix_expression_bool*>(item))
                out.push_back(std::string("bool formula ") + bool_formula->label.c_str());
            else if (auto* formula = dynamic_cast<c_ui_properties_element_text_infix_expression*>(item))
                out.push_back(std::string("formula ") + formula->label.c_str());
            else if (dynamic_cast<c_ui_properties_element_divider*>(item) != nullptr)
                out.push_back("divider");
            else if (auto* section = dynamic_cast<c_ui_properties_collapsible_section*>(item))
            {
                out.push_back(std::string("section ") + section->title.c_str() + (section->folded ? " folded" : ""));
                for (c_ui_element_composite_ext* row : section->rows)
                {
                    auto* label = dynamic_cast<c_ui_properties_element_text_label*>(row);
                    out.push_back(label == nullptr ? "  ?"
                                                   : std::string("  ") + label->label.c_str() + " | " +
                                                         label->value_text.c_str());
                }
            }
            else
                out.push_back("?");
        }
        return out;
    }

    // The formula is the first row a panel adds, ahead of the labels of its card. The cast gives
    // null for a panel without a formula row, whose row 0 is a label.
    c_ui_properties_element_text_infix_expression* formula_row() const
    {
        return dynamic_cast<c_ui_properties_element_text_infix_expression*>(builder.rows.get(0));
    }

    static uint32_t color_of(const c_ui_element_text& text) { return math_color8_to_u32(text.color); }
};

} // namespace

TEST_F(function_panels, list_the_formula_row_and_the_reference_card_for_each_input_count)
{
    struct panel_case
    {
        bool boolean;
        uint32_t input_count;
        lines expected;
    };
    // A formula row appears for 1, 2, 3 and 8 numeric inputs and for 4 and 8 boolean ones; the
    // other counts listed here get the card alone. The variables shown need not match the count:
    // nine inputs list 8, and three boolean inputs list 4.
    const panel_case cases[] = {
        {false, 0, panel({}, 0, numeric_card)},
        {false, 1, panel({"formula f(x)"}, 1, numeric_card)},
        {false, 2, panel({"formula f(x,y)"}, 2, numeric_card)},
        {false, 3, panel({"formula f(x,y,z)"}, 3, numeric_card)},
        {false, 8, panel({"formula f(x,y,z,w,a,b,c,d)"}, 8, numeric_card)},
        {false, 9, panel({}, 8, numeric_card)},
        {true, 3, panel({}, 4, bool_card)},
        {true, 4, panel({"bool formula f(x,y,z,w)"}, 4, bool_card)},
        {true, 6, panel({}, 6, bool_card)},
        {true, 8, panel({"bool formula f(x,y,z,w,a,b,c,d)"}, 8, bool_card)},
    };
    for (const panel_case& c : cases)
    {
        SCOPED_TRACE((c.boolean ? "boolean, " : "numeric, ") + std::to_string(c.input_count) + " inputs");
        builder.clear(ui.ctx);
        mm_string formula;
        if (c.boolean)
            builder.add_function_bool_panel(ui.ctx, c.input_count, &formula);
        else
            EXPECT_EQ(builder.add_function_panel(ui.ctx, c.input_count, &formula), builder.root);
        EXPECT_EQ(dump(), c.expected);
        // The builder is back at its root, so rows added next would not land in the card's last
        // section.
        EXPECT_EQ(builder.current, builder.root);

        // Only the formula and the reference rows are rows; the divider and the sections
        // are not committed.
        uint32_t labels = 0;
        for (c_ui_properties_element* row : builder.rows)
            labels += dynamic_cast<c_ui_properties_element_text_label*>(row) != nullptr ? 1 : 0;
        const bool has_formula = c.expected.front().find("formula") != std::string::npos;
        EXPECT_EQ(builder.rows.size(), labels + (has_formula ? 1u : 0u));
        // Taking the formula, the divider and the section titles off the listing leaves the
        // labels. Titles number 6 for numeric panels (#28 and five in the card) and 3 for boolean
        // ones. For three numeric inputs there are 44 lines, and 44 - 1 - 1 - 6 = 36: three
        // variables and 33 card rows.
        EXPECT_EQ(labels, c.expected.size() - (has_formula ? 1u : 0u) - 1u - (c.boolean ? 3u : 6u));
    }
}

TEST_F(function_panels, a_formula_is_written_every_frame_and_checked_once_per_change)
{
    struct formula_case
    {
        bool boolean;
        const char* text;
        bool valid;
    };
    const formula_case cases[] = {
        {false, "x+", false},
        {false, "x+y", true},
        {false, "sin(x)*pi2", true},
        {true, "x&", false},
        {true, "x|!y", true},
    };
    for (const formula_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The previous row still points at a `formula` that has gone out of scope, so it has to be
        // cleared before the next commit.
        builder.clear(ui.ctx);
        mm_string formula;
        if (c.boolean)
            builder.add_function_bool_panel(ui.ctx, 4, &formula);
        else
            builder.add_function_panel(ui.ctx, 3, &formula);
        c_ui_properties_element_text_infix_expression* row = formula_row();
        ASSERT_NE(row, nullptr);
        row->edit_box->content->set_text(ui.ctx, mm_string(c.text));
        frame();
        // The text reaches the variable even when it is not a valid formula; the check changes the
        // status line and not what is written.
        EXPECT_STREQ(formula.c_str(), c.text);
        if (c.valid)
        {
            EXPECT_STREQ(row->status_text->text.c_str(), "#27");
            EXPECT_EQ(color_of(*row->status_text), panel_grey);
        }
        else
        {
            // The wording of an error is left open: any text but the valid one will do, as long as
            // it is not empty and is red.
            EXPECT_STRNE(row->status_text->text.c_str(), "#27");
            EXPECT_FALSE(row->status_text->text.empty());
            EXPECT_EQ(color_of(*row->status_text), panel_red);
        }
    }
}

TEST_F(function_panels, an_unchanged_formula_is_not_checked_again)
{
    // The edit box takes its text from the variable when the panel is built, so the first frame
    // checks `x+y` without anything typed.
    mm_string formula("x+y");
    builder.add_function_panel(ui.ctx, 2, &formula);
    c_ui_properties_element_text_infix_expression* row = formula_row();
    frame();
    ASSERT_STREQ(row->status_text->text.c_str(), "#27");

    // A check would overwrite the status line: it survives while the text stays.
    row->status_text->text = mm_string("scribbled");
    frame();
    frame();
    EXPECT_STREQ(row->status_text->text.c_str(), "scribbled");

    // A change is checked once, at the next commit.
    row->edit_box->content->set_text(ui.ctx, mm_string("x+"));
    frame();
    EXPECT_EQ(color_of(*row->status_text), panel_red);
    row->status_text->text = mm_string("scribbled");
    frame();
    EXPECT_STREQ(row->status_text->text.c_str(), "scribbled");
    EXPECT_STREQ(formula.c_str(), "x+");

    // Outside writes to the formula are overwritten by the edit box.
    formula = mm_string("y");
    frame();
    EXPECT_STREQ(formula.c_str(), "x+");
}
