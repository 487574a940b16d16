/*
 * Checks the key table and the capture overlay together, driven by clicks, keys, mouse buttons and
 * pad buttons. A click on a box selects its row, and the box's callback starts a capture on the
 * selected row; the overlay then takes input until it binds, cancels or refuses. A refused input
 * leaves the capture open with a red message, and giving the same input again moves the binding
 * over from its old action. On completion the rows are refreshed from the bindings. The last tests
 * cover rows that cannot be captured, pad navigation and the axis rows with their meter.
 */
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/input/input_binding_names.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_key_target.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_keybinder.h"

#include "support/widget_root_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using settings_view = c_ui_main_menu_settings_view;

// The colour of the overlay's first line after a refusal, compared channel by channel in
// line1_red().
constexpr mm_color8 binder_red{220, 0, 0, 255};

// Counts on from key_a, so 'g' gives key_a + 6. Meant for lower-case letters only.
uint32_t letter(char c)
{
    return uint32_t(key_a) + uint32_t(c - 'a');
}

// The key binder of the controls tab on a real root with the game's font, built from a
// binding table of its own, with the capture overlay on top and the row buttons wired as
// the settings screen wires them.
class key_binder : public widget_root_test
{
protected:
    void SetUp() override
    {
        widget_root_test::SetUp();
        localisation_register_builtin_texts(files);
        bindings.refresh_display_texts();
        binder = screen->add_child(ui.ctx, new settings_view::keybinder(0.1f, -0.1f, 2.3f, 1.5f, 0));
        // The rows point at the actions inside bindings, and row_of() relies on that. The table
        // has to be built before the loop below can wire its boxes.
        binder->table->build(ui.ctx, pads, bindings);
        binder->lay_out(ui.ctx);
        // At 1000 by 1000 the overlay covers the whole screen, so during a capture a click cannot
        // reach the boxes beneath.
        target = screen->add_child(ui.ctx, new settings_view::key_target(0.0f, 0.0f, 1000.0f, 1000.0f, 4));
        target->bindings = &bindings;
        // The callbacks capture nothing and get back to the fixture through the user pointer,
        // which is why completion_data and each user_data are set to this.
        target->completion = [](mm_ui_context& ctx, void* user) {
            static_cast<key_binder*>(user)->binder->table->refresh_rows(ctx);
        };
        target->completion_data = this;
        for (settings_view::key_table::action* row : binder->table->rows)
        {
            auto* keys = dynamic_cast<settings_view::key_table::key_action*>(row);
            // Rows of other types have no key boxes to wire.
            if (keys == nullptr)
                continue;
            keys->keyboard_box->click_callback = [](mm_ui_context&, void* user) {
                auto* self = static_cast<key_binder*>(user);
                // The callback reads the table's selected row and not a row of its own, so the
                // click must have selected the row before this runs. The 0 asks for a keyboard
                // capture, the 1 further down for a gamepad capture.
                self->target->begin_capture(self->binder->table->selected, 0);
            };
            keys->keyboard_box->user_data = this;
            // Some rows, such as those of the editor camera, have no gamepad box.
            if (keys->gamepad_box != nullptr)
            {
                keys->gamepad_box->click_callback = [](mm_ui_context&, void* user) {
                    auto* self = static_cast<key_binder*>(user);
                    self->target->begin_capture(self->binder->table->selected, 1);
                };
                keys->gamepad_box->user_data = this;
            }
        }
        step();
    }

    // Finds an action by name. An unknown name fails the test, and action 0 is returned only
    // because a reference has to refer to something.
    c_input_action& input(const char* name)
    {
        for (c_input_action& a : bindings.actions)
            if (a.name.equals_c_string(name))
                return a;
        ADD_FAILURE() << name;
        return bindings.actions[0];
    }

    // Matches rows by the address of their action, not by name or position, so it holds however
    // the table orders its rows. Gives null, with a failure, if no row is bound to the action.
    settings_view::key_table::action* row_of(const char* name)
    {
        const c_input_action* wanted = &input(name);
        for (settings_view::key_table::action* row : binder->table->rows)
            if (row->bound_action == wanted)
                return row;
        ADD_FAILURE() << name;
        return nullptr;
    }

    // Null if the row is of another type, such as one without key boxes.
    settings_view::key_table::key_action* key_row(const char* name)
    {
        return dynamic_cast<settings_view::key_table::key_action*>(row_of(name));
    }

    void click_on(const mm_ui_element& e)
    {
        const mm_vec2 at = corner(e);
        click_at(at.x + e.width * 0.5f, at.y + e.height * 0.5f);
        step();
    }

    // Keys go to the captured element, as the owner routes them.
    void key(uint32_t code, uint32_t action)
    {
        // With nothing captured the key is dropped, so a tap after the end of a capture does not
        // reach the overlay.
        if (ui.ctx.captured != nullptr)
            ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, e_key_code(code), action);
    }
    void tap(uint32_t code)
    {
        // Both halves are needed: the overlay binds on the release, not on the press.
        key(code, 1);
        key(code, 0);
        step();
    }
    void mouse(uint32_t button, uint32_t action)
    {
        // Action 1 is the press and 0 the release, as for keys and pad buttons.
        ui.on_mouse_button(platform, cursor(0.0f, 0.0f), button, action);
    }
    void pad_button(uint32_t pad, uint32_t button, uint32_t action)
    {
        ui.on_gamepad_button(platform, 0, pad, button, action);
    }

    std::string line1() const { return std::string(target->line1->text.c_str()); }
    bool line1_red() const
    {
        const mm_color8 c = target->line1->color;
        return c.r == binder_red.r && c.g == binder_red.g && c.b == binder_red.b && c.a == binder_red.a;
    }

    // Clicks the keyboard box of a row, which starts a keyboard capture on it.
    void capture_keys_of(const char* name)
    {
        click_on(*key_row(name)->keyboard_box);
        // Mode 0 is no capture, 1 a keyboard capture, which also takes mouse buttons, and 2 a
        // gamepad capture.
        ASSERT_EQ(target->mode, 1u);
        ASSERT_EQ(target->row, row_of(name));
    }

    c_input_bindings bindings;
    mm_platform_pad pads[platform_pad_count];
    settings_view::keybinder* binder = nullptr;
    settings_view::key_target* target = nullptr;
};

} // namespace

TEST_F(key_binder, the_table_groups_every_action_under_its_category)
{
    EXPECT_EQ(binder->table->rows.size(), input_action_count);
    EXPECT_EQ(binder->table->headings.size(), 27u);
    // Rows follow the table order within a category, and categories run 0 to 8.
    uint32_t last_category = 0;
    for (settings_view::key_table::action* row : binder->table->rows)
    {
        // Never falling from one row to the next is enough to show that each category's rows stand
        // together.
        EXPECT_GE(row->bound_action->category, last_category);
        last_category = row->bound_action->category;
    }
    // The table is taller than the binder that shows it, and narrower by 0.04: 2.3 gives 2.26.
    EXPECT_GT(binder->table->height, binder->height);
    EXPECT_NEAR(binder->table->width, 2.3f - 0.04f, 1e-6f);
    // Unbound keyboard text is grey, bound text light.
    EXPECT_EQ(key_row("action_walk")->keyboard_text->color.r, 82);
    EXPECT_EQ(key_row("action_up")->keyboard_text->color.r, 230);
}

TEST_F(key_binder, clicking_a_box_selects_its_row_and_starts_the_capture)
{
    capture_keys_of("action_up");
    EXPECT_EQ(binder->table->selected, row_of("action_up"));
    EXPECT_EQ(row_of("action_up")->capturing, 1);
    // Being captured brings the overlay the keys, as key() shows.
    EXPECT_EQ(ui.ctx.captured, target);
    EXPECT_EQ(ui.ctx.modal, target);
    EXPECT_NE(line1().find("FORWARD"), std::string::npos) << line1();
    // The outline pulses while the row is captured.
    step();
    EXPECT_GT(row_of("action_up")->pulse, 0.0f);
}

TEST_F(key_binder, f1_is_reserved_and_binds_nothing)
{
    capture_keys_of("action_up");
    tap(key_f1);
    // The old key stays, and the capture remains open so that another key can be tried.
    EXPECT_EQ(input("action_up").key, letter('w'));
    EXPECT_EQ(target->mode, 1u);
    EXPECT_TRUE(line1_red());
    EXPECT_NE(line1().find("f1"), std::string::npos) << line1();
}

TEST_F(key_binder, a_key_of_the_same_category_is_refused_once_then_moved)
{
    capture_keys_of("action_up");
    // S belongs to action_down, in the same category, so the first tap only names the conflict and
    // changes neither action.
    tap(letter('s'));
    EXPECT_EQ(target->mode, 1u);
    EXPECT_TRUE(line1_red());
    EXPECT_NE(line1().find("BACKWARD"), std::string::npos) << line1();
    EXPECT_EQ(input("action_up").key, letter('w'));

    // The second tap of the same key confirms the move. action_down is left with neither key nor
    // mouse button, as a key belongs to one action within a category.
    tap(letter('s'));
    EXPECT_EQ(target->mode, 0u);
    EXPECT_EQ(input("action_up").key, letter('s'));
    EXPECT_EQ(input("action_down").key, input_key_none);
    EXPECT_EQ(input("action_down").mouse_button, input_mouse_button_none);
    // The completion refreshed the rows.
    EXPECT_STREQ(key_row("action_up")->keyboard_text->text.c_str(), input_key_name(letter('s')).c_str());
    EXPECT_EQ(key_row("action_down")->keyboard_text->color.r, 82);
}

TEST_F(key_binder, only_the_last_refused_key_counts)
{
    capture_keys_of("action_up");
    tap(letter('s'));
    tap(letter('a'));
    EXPECT_NE(line1().find("LEFT"), std::string::npos) << line1();
    // S was refused before, but A was refused after it and took its place. This third tap
    // therefore counts as a first one: it is refused again, and action_down keeps S.
    tap(letter('s'));
    EXPECT_EQ(target->mode, 1u);
    EXPECT_NE(line1().find("BACKWARD"), std::string::npos) << line1();
    EXPECT_EQ(input("action_down").key, letter('s'));
}

TEST_F(key_binder, conflicts_are_looked_for_only_inside_the_category)
{
    capture_keys_of("action_up");
    tap(letter('g'));
    EXPECT_EQ(input("action_up").key, letter('g'));

    // action_up already holds G, but the editor action is in another category. The key binds at
    // the first tap and both actions keep it.
    target->begin_capture(row_of("action_editor_camera_forward"), 0);
    step();
    tap(letter('g'));
    EXPECT_EQ(target->mode, 0u);
    EXPECT_EQ(input("action_editor_camera_forward").key, letter('g'));
    EXPECT_EQ(input("action_up").key, letter('g'));
}

TEST_F(key_binder, a_mouse_button_replaces_the_key_and_a_key_the_mouse_button)
{
    capture_keys_of("action_walk");
    mouse(4, 1);
    step();
    mouse(4, 0);
    step();
    EXPECT_EQ(input("action_walk").mouse_button, 4u);
    EXPECT_EQ(input("action_walk").key, input_key_none);

    // The use action starts on a mouse button. Binding a key clears that button, as an action
    // holds either a key or a mouse button, not both.
    capture_keys_of("action_equipment_use");
    tap(letter('g'));
    EXPECT_EQ(input("action_equipment_use").key, letter('g'));
    EXPECT_EQ(input("action_equipment_use").mouse_button, input_mouse_button_none);
}

TEST_F(key_binder, a_click_anywhere_during_keyboard_capture_binds_that_button)
{
    capture_keys_of("action_walk");
    // The click lands on another row's box, which the overlay covers. The left button is
    // the use action's: refused once, taken by the second click.
    click_on(*key_row("action_sprint")->keyboard_box);
    EXPECT_EQ(target->mode, 1u);
    EXPECT_TRUE(line1_red());
    EXPECT_EQ(input("action_walk").mouse_button, input_mouse_button_none);
    // Still the walk row: the box under the cursor never saw the click, or the sprint row would
    // now be selected.
    EXPECT_EQ(binder->table->selected, row_of("action_walk"));
    click_on(*key_row("action_sprint")->keyboard_box);
    EXPECT_EQ(target->mode, 0u);
    // The left button is number 0, a real binding, so an unbound action needs the separate value
    // input_mouse_button_none.
    EXPECT_EQ(input("action_walk").mouse_button, 0u);
    EXPECT_EQ(input("action_equipment_use").mouse_button, input_mouse_button_none);
    EXPECT_EQ(input("action_sprint").key, uint32_t(key_left_shift));
}

TEST_F(key_binder, a_key_binds_on_release_and_escape_cancels)
{
    capture_keys_of("action_walk");
    key(letter('g'), 1);
    step();
    // The press alone binds nothing, even after a frame has passed.
    EXPECT_EQ(input("action_walk").key, input_key_none);
    EXPECT_EQ(target->mode, 1u);
    key(letter('g'), 0);
    EXPECT_EQ(input("action_walk").key, letter('g'));

    capture_keys_of("action_walk");
    tap(key_escape);
    EXPECT_EQ(target->mode, 0u);
    EXPECT_EQ(row_of("action_walk")->capturing, 0);
    // Escape ends the capture without becoming the binding, and G from the first capture is kept.
    EXPECT_EQ(input("action_walk").key, letter('g'));
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_NE(ui.ctx.captured, target);
}

TEST_F(key_binder, gamepad_capture_takes_only_pad_buttons)
{
    click_on(*key_row("action_walk")->gamepad_box);
    ASSERT_EQ(target->mode, 2u);
    // A letter and a left click, which would both count in a keyboard capture, are ignored here:
    // the mode stays 2 and the action stays unbound.
    tap(letter('g'));
    mouse(0, 1);
    mouse(0, 0);
    step();
    EXPECT_EQ(target->mode, 2u);
    EXPECT_EQ(input("action_walk").key, input_key_none);
    EXPECT_EQ(input("action_walk").mouse_button, input_mouse_button_none);

    // Button 4 of the sprint action is refused once, then moved.
    pad_button(0, 4, 1);
    pad_button(0, 4, 0);
    EXPECT_TRUE(line1_red());
    EXPECT_EQ(target->mode, 2u);
    step();
    pad_button(0, 4, 1);
    pad_button(0, 4, 0);
    EXPECT_EQ(target->mode, 0u);
    EXPECT_EQ(input("action_walk").gamepad_button, 4u);
    // A gamepad binding is a button together with the pad it was pressed on. Both are set for the
    // new owner, and both are cleared for sprint below.
    EXPECT_EQ(input("action_walk").pad_index, 0);
    EXPECT_EQ(input("action_sprint").gamepad_button, input_gamepad_button_none);
    EXPECT_EQ(input("action_sprint").pad_index, input_pad_none);
}

TEST_F(key_binder, rows_without_a_capture)
{
    settings_view::key_table::key_action* editor = key_row("action_editor_camera_forward");
    EXPECT_EQ(editor->gamepad_box, nullptr);
    EXPECT_EQ(editor->gamepad_clear, nullptr);
    // Neither call may start a capture: the editor row has no gamepad side, and the axis row has
    // no key to bind.
    target->begin_capture(editor, 1);
    target->begin_capture(row_of("action_axis_move_x"), 0);
    step();
    EXPECT_EQ(target->mode, 0u);
    EXPECT_NE(ui.ctx.captured, target);
}

TEST_F(key_binder, the_pad_moves_among_the_clear_buttons_and_passes_over_the_key_boxes)
{
    mm_ui_navigation_box_list boxes;
    ui.collect_navigation_boxes(platform, boxes);
    std::vector<const mm_ui_element*> targets;
    // Only the elements behind the boxes matter here, so their addresses are gathered for the
    // lookups below.
    for (const mm_ui_navigation_box* box : boxes)
        targets.push_back(box->element);
    const auto reached = [&](const mm_ui_element* e) {
        return std::find(targets.begin(), targets.end(), e) != targets.end();
    };
    settings_view::key_table::key_action* forward = key_row("action_up");
    EXPECT_TRUE(reached(forward->keyboard_clear));
    EXPECT_TRUE(reached(forward->gamepad_clear));
    // The boxes are left out of pad navigation but still answer to the mouse, as the capture tests
    // show.
    EXPECT_FALSE(reached(forward->keyboard_box));
    EXPECT_FALSE(reached(forward->gamepad_box));
}

TEST_F(key_binder, an_axis_row_without_pads_offers_only_none_and_draws_its_meter)
{
    auto* axis = dynamic_cast<settings_view::key_table::key_action_axis*>(row_of("action_axis_move_x"));
    ASSERT_NE(axis, nullptr);
    // Without a connected pad "none" is the single entry, and it reads back as a default
    // pad_axis_data.
    EXPECT_EQ(axis->selector->values.size(), 1u);
    EXPECT_EQ(axis->get_pad_axis(), settings_view::key_table::action::pad_axis_data{});

    // The fill starts at the track's middle: a positive value (after invert) reaches left
    // of it, a negative one right of it (its right edge |v| x 0.05 right of the middle).
    struct meter_case
    {
        float value;
        bool invert;
        float right_edge_from_middle;
        float fill;
    };
    // The first case inverts -1 to 1, so the fill is 0.05 wide and ends at the middle. 0.5 gives
    // half that width, ending there too. -0.5 is also 0.025 wide but ends 0.025 further right, so
    // it begins at the middle.
    const meter_case cases[] = {
        {-1.0f, true, 0.0f, 0.05f}, {0.5f, false, 0.0f, 0.025f}, {-0.5f, false, 0.025f, 0.025f}};
    c_input_action& move = input("action_axis_move_x");
    // The meter's base is the right end of the track, half a track length of 0.05 from its middle.
    const float middle = axis->meter_base_x() - 0.05f;
    for (const meter_case& c : cases)
    {
        move.invert = c.invert;
        pads[0].axes[0] = c.value;
        axis->update_meter(ui.ctx, pads);
        EXPECT_NEAR(axis->meter_fill->width, c.fill, 1e-6f) << c.value;
        EXPECT_NEAR(axis->meter_fill->x, middle + c.right_edge_from_middle, 1e-6f) << c.value;
    }
}

TEST_F(key_binder, a_connected_pad_adds_its_eight_axes)
{
    c_input_bindings other;
    mm_platform_pad connected[platform_pad_count];
    // Only pad 2 is present, so a pad's number has to come from its slot and not from its place
    // among the connected ones.
    connected[2].present = 1;
    other.actions[7].pad_index = 2;
    other.actions[7].axis = 5;
    auto* table = screen->add_child(ui.ctx, new settings_view::key_table(0.0f, 0.0f, 2.0f, 0.0f, 0));
    table->build(ui.ctx, connected, other);
    auto* axis = dynamic_cast<settings_view::key_table::key_action_axis*>(table->rows.get(0));
    ASSERT_NE(axis, nullptr);
    // "None" plus the eight axes of the one connected pad makes 9.
    EXPECT_EQ(axis->selector->values.size(), 9u);
    for (settings_view::key_table::action* row : table->rows)
        if (row->bound_action == &other.actions[7])
        {
            // The stored pad 2 and axis 5 must be what the row's selector shows after the build.
            EXPECT_EQ(row->get_pad_axis(), (settings_view::key_table::action::pad_axis_data{2, 5}));
        }
}
