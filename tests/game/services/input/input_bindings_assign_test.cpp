/*
 * Fills an action table with values a fresh one does not hold, copies it with assign and compares
 * the two tables field by field. change_every_field edits the source and expect_same does the
 * comparing; the test then checks that the copy survives a later change of the source and an
 * assignment to itself. A field added to c_input_action needs a line in both helpers, or a copy
 * that drops it goes unnoticed.
 */
#include "game/services/input/c_input_bindings.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

namespace
{

using input_bindings_assign = test_localisation;

// Every field set away from what a fresh table holds, so a field the copy skips shows.
void change_every_field(c_input_action& action, uint32_t n)
{
    action.name.assign_c_string("edited");
    action.id = 1000 + n;
    // Adding 1 before taking the remainder gives a different category for each value from 0 to 8:
    // 3 becomes 4 and 8 becomes 0.
    action.category = (action.category + 1) % 9;
    action.display_text.assign_c_string("edited text");
    // Gives 7, 8 and 9 in turn, so neighbouring actions differ and a copy into the wrong entry
    // shows in the key as well as in the id.
    action.key = 7 + n % 3;
    action.default_key = 11;
    action.mouse_button = 2;
    action.default_mouse_button = 3;
    action.gamepad_button = 4;
    action.default_gamepad_button = 5;
    action.pad_index = 6;
    action.default_pad_index = 7;
    action.axis = 3;
    action.default_axis = 2;
    // The flags are flipped rather than set, because a fixed value could equal what some action
    // already holds.
    action.invert = !action.invert;
    action.default_invert = !action.default_invert;
    action.is_axis = !action.is_axis;
    action.gamepad_bindable = !action.gamepad_bindable;
}

void expect_same(const c_input_action& a, const c_input_action& b, uint32_t i)
{
    EXPECT_TRUE(a.name == b.name) << i;
    EXPECT_EQ(a.id, b.id) << i;
    EXPECT_EQ(a.category, b.category) << i;
    EXPECT_TRUE(a.display_text == b.display_text) << i;
    EXPECT_EQ(a.key, b.key) << i;
    EXPECT_EQ(a.default_key, b.default_key) << i;
    EXPECT_EQ(a.mouse_button, b.mouse_button) << i;
    EXPECT_EQ(a.default_mouse_button, b.default_mouse_button) << i;
    EXPECT_EQ(a.gamepad_button, b.gamepad_button) << i;
    EXPECT_EQ(a.default_gamepad_button, b.default_gamepad_button) << i;
    EXPECT_EQ(a.pad_index, b.pad_index) << i;
    EXPECT_EQ(a.default_pad_index, b.default_pad_index) << i;
    EXPECT_EQ(a.axis, b.axis) << i;
    EXPECT_EQ(a.default_axis, b.default_axis) << i;
    EXPECT_EQ(a.invert, b.invert) << i;
    EXPECT_EQ(a.default_invert, b.default_invert) << i;
    EXPECT_EQ(a.is_axis, b.is_axis) << i;
    EXPECT_EQ(a.gamepad_bindable, b.gamepad_bindable) << i;
}

} // namespace

TEST_F(input_bindings_assign, copies_every_field_of_all_actions)
{
    c_input_bindings source;
    for (uint32_t i = 0; i < input_action_count; ++i)
        change_every_field(source.actions[i], i);
    c_input_bindings target;
    target.assign(source);
    for (uint32_t i = 0; i < input_action_count; ++i)
        expect_same(target.actions[i], source.actions[i], i);

    // The copy owns its texts: changing the source afterwards leaves it alone.
    source.actions[0].display_text.assign_c_string("later");
    EXPECT_TRUE(target.actions[0].display_text.equals_c_string("edited text"));

    // Assigning a table to itself keeps it.
    target.assign(target);
    EXPECT_TRUE(target.actions[134].name.equals_c_string("edited"));
}
