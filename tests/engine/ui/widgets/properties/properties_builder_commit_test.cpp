/*
 * Commits picker and flag rows of the properties builder and checks the direction of the data: the
 * value of the control goes into the bound variable, over whatever other code put there. The tests
 * bind local variables, fill the pickers with options, move a control or a variable, run frame()
 * and read the variable back. Callback counters show when a row reports its commit, which differs
 * between selector and dropdown rows. The last test measures how a long label changes the row's
 * height and the picker's place.
 */
#include "support/properties_builder_fixture.h"

#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_flag.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// One picker row of the commit table: what the player does to its control, what other
// code writes into its variable, and whether variable and control agree.
struct bound_row
{
    std::string name;
    std::function<void()> pick_another;
    std::function<void()> write_outside;
    std::function<bool()> agrees;
};

template <class T>
std::string shown(const T& v)
{
    // Other types go through std::to_string, so a bool option reads `0` or `1` and an unsigned
    // char reads as a number, not as a character.
    if constexpr (std::is_same_v<T, mm_string>)
        return v.c_str();
    else
        return std::to_string(v);
}

class properties_commit : public properties_builder_test
{
protected:
    // A selector row over the options, set to the variable's value as panel code does.
    template <class T>
    c_ui_element_selector<T>* selector(const char* label, T* value, std::initializer_list<T> options)
    {
        c_ui_element_selector<T>* picker = builder.add_selector(ui.ctx, mm_string(label), value);
        for (const T& o : options)
            picker->add_option(ui.ctx, o, mm_string(shown(o).c_str()));
        // Set after the options are in, because the picker can only show a value that one of them
        // holds.
        picker->set_value(*value, true);
        return picker;
    }

    template <class T>
    c_ui_element_dropdown_list<T>* dropdown(const char* label, T* value, std::initializer_list<T> options)
    {
        c_ui_element_dropdown_list<T>* picker = builder.add_dropdown_list(ui.ctx, mm_string(label), value);
        for (const T& o : options)
            picker->add_option(ui.ctx, o, mm_string(shown(o).c_str()));
        picker->set_value(ui.ctx, *value);
        return picker;
    }

    template <class T>
    static bound_row row_of(const char* name, c_ui_element_selector<T>* picker, T* value, T outside)
    {
        // The closures copy the pointers, so picker and variable have to outlive the table.
        // Stepping by one index needs a start value that is not the last option.
        return {name, [picker] { picker->set_index(picker->index + 1); }, [value, outside] { *value = outside; },
                [picker, value] { return *value == picker->get_value(); }};
    }

    template <class T>
    bound_row row_of(const char* name, c_ui_element_dropdown_list<T>* picker, T* value, T outside)
    {
        mm_ui_context* ctx = &ui.ctx;
        return {name, [picker, ctx] { picker->select_index(*ctx, picker->selected_index + 1); },
                [value, outside] { *value = outside; }, [picker, value] { return *value == picker->get_value(); }};
    }

    static void count_call(mm_ui_context&, void* counter) { ++*static_cast<int*>(counter); }

    // The row that the last row operation added.
    template <class R>
    R* last_row()
    {
        // Has to run before another row is added, and gives null when the last row is of another
        // type. An empty builder has no last row to dereference.
        return dynamic_cast<R*>(*builder.rows.back());
    }
};

} // namespace

TEST_F(properties_commit, every_picker_row_writes_its_control_over_the_variable)
{
    // Each start value is one of its picker's options and never the last, so pick_another has
    // somewhere to go.
    struct
    {
        int i = -3;
        unsigned int u = 2;
        unsigned char c = 1;
        bool b = false;
        mm_string s{"horn"};
        int di = 10;
        unsigned int du = 30;
        unsigned char dc = 7;
    } object;

    std::vector<bound_row> table;
    // The value written from outside is no option of the picker, except for the bool row. There
    // the pick has already made the variable true, so false still differs from it.
    table.push_back(row_of("selector int", selector("Mode", &object.i, {-3, 0, 4}), &object.i, 99));
    table.push_back(row_of("selector unsigned int", selector("Channel", &object.u, {1u, 2u, 3u}), &object.u, 77u));
    table.push_back(row_of("selector unsigned char", selector("Page", &object.c, {uint8_t(1), uint8_t(2)}),
                           &object.c, uint8_t(200)));
    table.push_back(row_of("selector bool", selector("Enabled", &object.b, {false, true}), &object.b, false));
    table.push_back(row_of("selector string", selector("Sound", &object.s, {mm_string("horn"), mm_string("bell")}),
                           &object.s, mm_string("siren")));
    table.push_back(row_of("dropdown int", dropdown("Read Channel", &object.di, {-1, 10, 20}), &object.di, -5));
    table.push_back(row_of("dropdown unsigned int", dropdown("Type", &object.du, {10u, 30u, 50u}), &object.du, 0u));
    table.push_back(row_of("dropdown unsigned char", dropdown("Data", &object.dc, {uint8_t(7), uint8_t(8)}),
                           &object.dc, uint8_t(9)));
    ASSERT_EQ(builder.rows.size(), table.size());

    frame();
    for (const bound_row& r : table)
        EXPECT_TRUE(r.agrees()) << r.name << " after the first commit";

    // The player picks another option: the commit carries it into the variable.
    for (const bound_row& r : table)
        r.pick_another();
    frame();
    for (const bound_row& r : table)
        EXPECT_TRUE(r.agrees()) << r.name << " after a pick";
    // agrees() would also hold if the controls had gone back to the variables, so three results
    // are checked by value: -3 steps to 0, horn to bell and 30 to 50.
    EXPECT_EQ(object.i, 0);
    EXPECT_STREQ(object.s.c_str(), "bell");
    EXPECT_EQ(object.du, 50u);

    // Other code writes the variable while the panel is shown: the control wins.
    for (const bound_row& r : table)
    {
        r.write_outside();
        // Shows that the outside write really parted the two, so the agreement after the frame is
        // the commit's work.
        EXPECT_FALSE(r.agrees()) << r.name;
    }
    frame();
    for (const bound_row& r : table)
        EXPECT_TRUE(r.agrees()) << r.name << " after an outside write";
}

TEST_F(properties_commit, selector_rows_report_every_commit_and_dropdown_rows_each_change)
{
    unsigned int gear = 1;
    unsigned int channel = 4;
    int selector_calls = 0;
    int dropdown_calls = 0;
    selector("Gear", &gear, {1u, 2u});
    auto* gear_row = last_row<c_ui_properties_element_selector<unsigned int>>();
    gear_row->on_change = &count_call;
    gear_row->user_data = &selector_calls;
    c_ui_element_dropdown_list<unsigned int>* channels = builder.add_dropdown_list_with_callback(
        ui.ctx, mm_string("Read Channel"), &channel, &count_call, &dropdown_calls);
    for (unsigned int c : {3u, 4u, 5u})
        channels->add_option(ui.ctx, c, mm_string(shown(c).c_str()));
    channels->set_value(ui.ctx, channel);

    for (int i = 0; i < 3; ++i)
        frame();
    // Three commits with nothing changed: the selector row reports each one, while the dropdown
    // row finds 4 in both places and stays quiet.
    EXPECT_EQ(selector_calls, 3);
    EXPECT_EQ(dropdown_calls, 0);

    channels->select_index(ui.ctx, 2);
    frame();
    frame();
    EXPECT_EQ(channel, 5u);
    // The first frame writes 5 over 4 and reports it; the second finds them equal.
    EXPECT_EQ(dropdown_calls, 1);

    // An outside write is put back, and that is a change too.
    channel = 3;
    frame();
    EXPECT_EQ(channel, 5u);
    EXPECT_EQ(dropdown_calls, 2);
    // One call for each of the 3 + 2 + 1 frames so far.
    EXPECT_EQ(selector_calls, 6);
}

TEST_F(properties_commit, a_value_no_option_holds_becomes_the_first_option)
{
    int mode = 42;
    unsigned int type = 42;
    int changes = 0;
    selector("Mode", &mode, {5, 6});
    auto* types = builder.add_dropdown_list_with_callback(ui.ctx, mm_string("Type"), &type, &count_call, &changes);
    types->add_option(ui.ctx, 7u, mm_string("seven"));
    types->add_option(ui.ctx, 8u, mm_string("eight"));
    types->set_value(ui.ctx, type);

    frame();
    // 42 is no option, so the pickers stand on their first ones, and the commit writes 5 and 7.
    // For the dropdown row this counts as one change.
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(changes, 1);
}

TEST_F(properties_commit, picker_rows_without_options_leave_the_variable_alone)
{
    bool on = true;
    unsigned int type = 42;
    int calls = 0;
    builder.add_selector(ui.ctx, mm_string("Enabled"), &on);
    auto* on_row = last_row<c_ui_properties_element_selector<bool>>();
    on_row->on_change = &count_call;
    on_row->user_data = &calls;
    builder.add_dropdown_list_with_callback(ui.ctx, mm_string("Type"), &type, &count_call, &calls);

    frame();
    EXPECT_TRUE(on);
    EXPECT_EQ(type, 42u);
    // Both rows count into `calls`, so zero means that neither callback ran.
    EXPECT_EQ(calls, 0);
}

TEST_F(properties_commit, flag_rows_set_and_clear_their_bit_taken_modulo_32)
{
    // Bit 8 belongs to neither row, so it has to survive each commit. Row 31 drives 0x80000000; 33
    // modulo 32 is 1, so the other row drives 0x00000002. With both set that gives 0x80000102.
    uint32_t flags = 0x00000100u;
    c_ui_properties_element_flag* top = builder.add_flag(ui.ctx, mm_string("Locked"), &flags, 31);
    c_ui_properties_element_flag* wrapped = builder.add_flag(ui.ctx, mm_string("Visible"), &flags, 33);
    for (c_ui_properties_element_flag* row : {top, wrapped})
    {
        row->selector->add_option(ui.ctx, false, mm_string("#1156"));
        row->selector->add_option(ui.ctx, true, mm_string("#1157"));
        row->selector->set_value(false, true);
    }

    top->selector->set_value(true, true);
    wrapped->selector->set_value(true, true);
    frame();
    EXPECT_EQ(flags, 0x80000102u);

    top->selector->set_value(false, true);
    frame();
    EXPECT_EQ(flags, 0x00000102u);
    wrapped->selector->set_value(false, true);
    frame();
    EXPECT_EQ(flags, 0x00000100u);
}

TEST_F(properties_commit, a_wrapping_label_makes_its_row_taller_with_the_picker_centred)
{
    unsigned int a = 0;
    unsigned int b = 0;
    c_ui_element_selector<unsigned int>* plain = builder.add_selector(ui.ctx, mm_string("Mode"), &a);
    auto* plain_row = last_row<c_ui_properties_element_selector<unsigned int>>();
    c_ui_element_dropdown_list<unsigned int>* wrapped = builder.add_dropdown_list(
        ui.ctx, mm_string("A label far too long for the label column of a property row"), &b);
    auto* wrapped_row = last_row<c_ui_properties_element_dropdown_list<unsigned int>>();
    builder.show_drawer(true);
    frame();

    EXPECT_FLOAT_EQ(plain_row->height, 0.075f);
    EXPECT_GT(wrapped_row->height, 0.075f);
    // The row grows to the height of its wrapped label, while the picker keeps 0.075.
    EXPECT_FLOAT_EQ(wrapped_row->height, wrapped_row->label_text->height);
    using row_and_picker = std::pair<c_ui_element_composite_ext*, c_ui_element_composite_ext*>;
    for (const auto& [row, picker] : {row_and_picker{plain_row, plain}, row_and_picker{wrapped_row, wrapped}})
    {
        EXPECT_FLOAT_EQ(picker->height, 0.075f);
        EXPECT_NEAR(corner(*picker).y + picker->height * 0.5f, corner(*row).y + row->height * 0.5f, 1e-5f);
        // Both pickers start 0.305 from the row's left edge, so the taller label does not push its
        // picker sideways.
        EXPECT_NEAR(corner(*picker).x - corner(*row).x, 0.28f + 0.025f, 1e-5f);
    }
}
