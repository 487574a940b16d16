/*
 * Builds panels with the properties builder and checks where the elements go, which of them commit
 * and how the drawer slides. Rows are added at `current`, which is the open section or the drawer
 * as root, while `rows` separately keeps the ones that a commit visits. show_drawer() and clear()
 * set where the drawer heads, and frames then move it there step by step, so positions are read
 * after enough frames have run. The bound variables belong to the fixture or to the test.
 */
#include "support/properties_builder_fixture.h"

#include "engine/ui/c_editable_float.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/properties/c_ui_properties_collapsible_section.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_checkbox.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_label.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include <gtest/gtest.h>

namespace
{

class properties_panel : public properties_builder_test
{
protected:
    c_ui_element_scroll_container* list() const { return builder.drawer->scroll_container; }

    // The list's items, as the elements they are.
    template <class E>
    E* item(uint32_t i) const
    {
        // Gives null for an element of another type, so the tests check the sections and headings
        // before reading them.
        return dynamic_cast<E*>(list()->items.get(i));
    }

    // The row that the last row operation added.
    c_ui_properties_element* last_row() const { return *builder.rows.back(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Targets for the checkbox rows, which are given their addresses.
    bool a = false;
    bool b = false;
    bool c = false;
};

} // namespace

TEST_F(properties_panel, the_drawer_sits_on_the_root_and_rows_go_to_its_list)
{
    ASSERT_NE(builder.drawer, nullptr);
    EXPECT_EQ(builder.drawer->parent, &ui);
    EXPECT_EQ(builder.root, builder.drawer);
    EXPECT_EQ(builder.current, builder.root);
    EXPECT_FLOAT_EQ(builder.drawer->width, 0.84f);
    EXPECT_FLOAT_EQ(builder.drawer->height, 1.72f);
    EXPECT_EQ(builder.drawer->anchor, 3u);
    // The drawer starts one full width, 0.84, to the left of its place, so it is out of view until
    // show_drawer().
    EXPECT_FLOAT_EQ(builder.drawer->slide_offset, -0.84f);
}

TEST_F(properties_panel, rows_fill_the_open_section_until_current_is_root_again)
{
    builder.begin_section(ui.ctx, mm_string("Engine"));
    builder.add_checkbox(ui.ctx, mm_string("Starter"), &a);
    c_ui_properties_element* first = last_row();
    // Engine is still open here, yet the new section goes into the drawer's list beside it, not
    // inside it.
    builder.begin_section(ui.ctx, mm_string("Fuel"));
    builder.add_checkbox(ui.ctx, mm_string("Pump"), &b);
    c_ui_properties_element* second = last_row();
    // Setting `current` back to the root ends the section, so the next row lands in the list
    // itself.
    builder.current = builder.root;
    builder.add_checkbox(ui.ctx, mm_string("Lights"), &c);
    c_ui_properties_element* last = last_row();
    builder.show_drawer(true);
    frames(30);

    ASSERT_EQ(list()->items.size(), 3u);
    auto* engine = item<c_ui_properties_collapsible_section>(0);
    auto* fuel = item<c_ui_properties_collapsible_section>(1);
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(list()->items.get(2), last);
    EXPECT_EQ(first->parent, engine);
    EXPECT_EQ(second->parent, fuel);
    EXPECT_EQ(last->parent, list());

    // Both sections are still folded: only their headers show, and the last row lies below them.
    for (c_ui_properties_collapsible_section* section : {engine, fuel})
    {
        EXPECT_TRUE(section->folded);
        EXPECT_FLOAT_EQ(section->openness.get(), 0.0f);
        EXPECT_FLOAT_EQ(section->height, section->header->height);
        EXPECT_FLOAT_EQ(section->width, list()->width - 0.04f);
    }
    // y grows upwards: the bottom edge of an item lies above the top edge of the one after it.
    EXPECT_GT(corner(*engine).y, corner(*fuel).y + fuel->height);
    EXPECT_GT(corner(*fuel).y, corner(*last).y + last->height);

    // Only rows are committed, in the order they were added.
    ASSERT_EQ(builder.rows.size(), 3u);
    EXPECT_EQ(builder.rows.get(0), first);
    EXPECT_EQ(builder.rows.get(1), second);
    EXPECT_EQ(builder.rows.get(2), last);
}

TEST_F(properties_panel, headings_go_to_the_drawer_and_leave_the_open_section_open)
{
    builder.begin_section(ui.ctx, mm_string("Fuel"));
    c_ui_properties_container_base* section = builder.current;
    builder.add_heading(ui.ctx, mm_string("Pump"));
    builder.add_root_heading(ui.ctx, mm_string("Tank"));
    // Both headings went into the drawer's list, yet the builder still adds rows to Fuel. The
    // checkbox added next therefore belongs to the section although the headings were added in
    // between.
    EXPECT_EQ(builder.current, section);
    builder.add_checkbox(ui.ctx, mm_string("Running"), &a);

    ASSERT_EQ(list()->items.size(), 3u);
    auto* accented = item<c_ui_element_heading>(1);
    auto* plain = item<c_ui_element_heading>(2);
    ASSERT_NE(accented, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<c_ui_properties_container_base*>(last_row()->parent), section);
    // Headings have nothing to commit, so the checkbox is the one row.
    EXPECT_EQ(builder.rows.size(), 1u);

    EXPECT_STREQ(accented->text_element->text.c_str(), "PUMP");
    EXPECT_EQ(math_color8_to_u32(accented->text_element->color), math_color8_to_u32(mm_color8{64, 145, 180, 255}));
    EXPECT_EQ(math_color8_to_u32(plain->text_element->color), math_color8_to_u32(mm_color8{192, 120, 86, 255}));
    EXPECT_FLOAT_EQ(accented->bottom_margin, 0.05f);
    EXPECT_FLOAT_EQ(accented->glyph_scale, 0.0005f);
}

TEST_F(properties_panel, after_clear_nothing_commits_and_the_drawer_slides_out)
{
    unsigned int mode = 1;
    c_ui_element_selector<unsigned int>* picker = builder.add_selector(ui.ctx, mm_string("Mode"), &mode);
    picker->add_option(ui.ctx, 1u, mm_string("one"));
    picker->add_option(ui.ctx, 2u, mm_string("two"));
    picker->set_value(mode, true);
    // Any non-null pointer does here; it is there to show that clear() resets it.
    builder.subject = this;
    builder.show_drawer(true);
    frames(40);
    EXPECT_NEAR(builder.drawer->x, 0.0f, 1e-3f);

    // The player's last pick never reaches the variable once the panel is cleared.
    picker->set_index(1);
    builder.clear(ui.ctx);
    builder.commit_all(platform, ui.ctx, nullptr);
    EXPECT_EQ(mode, 1u);
    EXPECT_EQ(builder.rows.size(), 0u);
    // Capacity 0 as well as size 0: clear() gives the array's storage back and does not just empty
    // it.
    EXPECT_EQ(builder.rows.get_capacity(), 0u);
    EXPECT_EQ(list()->items.size(), 0u);
    EXPECT_EQ(builder.subject, nullptr);
    EXPECT_EQ(builder.current, builder.root);

    frame();
    // One frame covers a fifth of the way: from 0 towards -0.84 that is -0.168. At this rate forty
    // frames would leave about 0.00013 of the distance, well inside the tolerance of 0.001.
    EXPECT_NEAR(builder.drawer->x, -0.84f * 0.2f, 1e-4f);
    frames(60);
    EXPECT_NEAR(builder.drawer->x, -0.84f, 1e-3f);
}

TEST_F(properties_panel, showing_a_shown_drawer_slides_it_in_again_and_hiding_keeps_its_rows)
{
    builder.add_checkbox(ui.ctx, mm_string("Starter"), &a);
    builder.show_drawer(true);
    frames(40);
    ASSERT_NEAR(builder.drawer->x, 0.0f, 1e-3f);

    builder.show_drawer(true);
    // The offset jumps back at once, before a frame has run; x follows in the next one, where a
    // fifth of the way in leaves -0.84 * 0.8 = -0.672.
    EXPECT_FLOAT_EQ(builder.drawer->slide_offset, -0.84f);
    frame();
    EXPECT_NEAR(builder.drawer->x, -0.84f * 0.8f, 1e-5f);
    frames(40);
    EXPECT_NEAR(builder.drawer->x, 0.0f, 1e-3f);

    builder.show_drawer(false);
    frames(40);
    EXPECT_NEAR(builder.drawer->x, -0.84f, 1e-3f);
    // Unlike clear(), hiding leaves the elements and the rows in place, so the same panel can be
    // shown again.
    EXPECT_EQ(list()->items.size(), 1u);
    EXPECT_EQ(builder.rows.size(), 1u);
}

TEST_F(properties_panel, each_row_operation_binds_its_row_and_commits_through_it)
{
    // Values other than zero or empty, as for the name and the floats, would give away a control
    // that started blank and wrote that back.
    struct
    {
        bool on = false;
        mm_string name{"pump"};
        float power = 0.5f;
        float hue = 0.25f;
        c_editable_float amount = c_editable_float::construct_from_value(2.0f);
        c_editable_float level = c_editable_float::construct_from_value(40.0f);
        uint32_t flags = 0;
        mm_string sound{"audio/sounds/horn.ogg"};
    } object;
    builder.add_checkbox(ui.ctx, mm_string("On"), &object.on);
    builder.add_text_string(ui.ctx, mm_string("Name"), &object.name);
    builder.add_slider(ui.ctx, mm_string("Power"), mm_string("%.0f%%"), 0.0f, 100.0f, 1.0f, &object.power, 0.01f);
    builder.add_slider_hue(ui.ctx, mm_string("#1495"), 1.0f, &object.hue, 1.0f);
    builder.add_text_float(ui.ctx, mm_string("Amount"), &object.amount);
    builder.add_slider_display_f32(ui.ctx, mm_string("Level"), mm_string("%.0f"), 0.0f, 100.0f, 10.0f,
                                   &object.level, 1.0f);
    c_ui_properties_element_text_label* label =
        builder.add_text_label(ui.ctx, mm_string("<2>x"), mm_string("Input 1"));
    builder.add_flag(ui.ctx, mm_string("Locked"), &object.flags, 0);
    builder.add_audio_play_once(ui.ctx, mm_string("Horn"), &object.sound, nullptr, nullptr);
    // Nine operations, one row each. The label was the seventh call, so it is row 6.
    ASSERT_EQ(builder.rows.size(), 9u);
    EXPECT_EQ(builder.rows.get(6), label);

    // The controls start from the variables, so the first commit changes nothing.
    frame();
    EXPECT_FALSE(object.on);
    EXPECT_STREQ(object.name.c_str(), "pump");
    EXPECT_FLOAT_EQ(object.power, 0.5f);
    EXPECT_FLOAT_EQ(object.hue, 0.25f);
    EXPECT_FLOAT_EQ(object.amount.value, 2.0f);
    EXPECT_FLOAT_EQ(object.level.value, 40.0f);
    EXPECT_EQ(object.flags, 0u);
}
