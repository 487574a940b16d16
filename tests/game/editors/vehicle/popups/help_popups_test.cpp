/*
 * Checks which help popups the vehicle editor opens for a given mode, view, held keys, placement
 * list, clipboard and link state. The tests write those editor fields directly, call
 * update_help_popups and read the open popups back as a set of numbers, where popup n is
 * help_popups[n - 1]. Blocks in a separate vehicle group supply the addresses for the placement
 * list, so the edited vehicle gains no components from them. The rebinding test changes an action
 * in the bindings from input_get_bindings, and the tear-down puts its key back.
 */
#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/services/input/c_input_action.h"
#include "game/services/input/c_input_bindings.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// The editor on a bench with the new one-block vehicle, and a row of blocks whose
// components stand in for placements.
class vehicle_help_popups : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}));
        c_scene_vehicle_body* body = row.add_body(1);
        // Five blocks, the largest count that a test asks of place, which indexes this body's
        // components without a bounds check.
        for (int32_t x = 0; x < 5; ++x)
            test_place_block(scene().components, *body, "01_block", {x, 0, 0});
    }
    void TearDown() override
    {
        // Emptied before the row is cleared, because its entries hold pointers to the row's body.
        editor->placement_list.clear();
        row.clear(deferred);
        // Stays null unless a test found an action to rebind, so the other tests leave the
        // bindings alone.
        if (rebound != nullptr)
            rebound->key = kept_key;
        vehicle_editor_test::TearDown();
    }

    // The popups shown now, numbered from 1.
    std::set<int> shown()
    {
        std::set<int> open;
        for (uint32_t i = 0; i < c_game_state_vehicle_editor::help_popup_count; ++i)
            if (editor->help_popups[i]->open != 0)
                open.insert(int(i) + 1);
        return open;
    }
    void place(uint32_t count)
    {
        // Starts from an empty list, so the count is the exact size and not an addition to the
        // previous case.
        editor->placement_list.clear();
        for (uint32_t i = 0; i < count; ++i)
        {
            const c_scene_vehicle_component_base* block = row.bodies.get(0)->components.get(i);
            editor->placement_list.push_back({{block->voxel_position, block->body}, block->definition});
        }
    }

    c_scene_vehicle_group row;
    c_input_action* rebound = nullptr;
    uint32_t kept_key = 0;
};

TEST_F(vehicle_help_popups, each_hint_shows_while_it_applies_in_the_editing_view)
{
    struct hint_case
    {
        const char* name;
        int32_t mode;
        int32_t view;
        uint8_t control;
        uint8_t shift;
        uint8_t left_press;
        uint32_t placements;
        uint8_t clipboard;
        bool link_started;
        std::set<int> shown;
    };
    const int32_t editing = c_ui_vehicle_editor_interface::view_editing;
    // Stands for the node where a link began; the cases only need a non-null address, which being
    // static keeps valid.
    static const component_logic_node_definition some_port{};
    // Popup 2 needs a held press, more than four placements and Shift up: four placements, Shift
    // or no press each keep it closed. Control closes 1, 9 and 10. In selection mode Control is
    // decided before Shift: alone it closes 11, Shift alone closes 12, and both together give the
    // same set as Control alone. With something on the clipboard, 6 and 7 replace the whole
    // selection set.
    const hint_case cases[] = {
        {"build", mode_build, editing, 0, 0, 0, 0, 0, false, {3, 9}},
        {"build, Control", mode_build, editing, 1, 0, 0, 0, 0, false, {3}},
        {"drag of four", mode_build, editing, 0, 0, 1, 4, 0, false, {3, 9}},
        {"drag of five", mode_build, editing, 0, 0, 1, 5, 0, false, {2, 3, 9}},
        {"drag of five, Shift", mode_build, editing, 0, 1, 1, 5, 0, false, {3, 9}},
        {"five, no press", mode_build, editing, 0, 0, 0, 5, 0, false, {3, 9}},
        {"erase", mode_erase, editing, 0, 0, 0, 0, 0, false, {3}},
        {"paint", mode_paint, editing, 0, 0, 0, 0, 0, false, {3, 10}},
        {"paint, Control", mode_paint, editing, 1, 0, 0, 0, 0, false, {3}},
        {"logic, no nodes on the vehicle", mode_logic, editing, 0, 0, 0, 0, 0, false, {}},
        {"logic, link begun", mode_logic, editing, 0, 0, 0, 0, 0, true, {1}},
        {"logic, link begun, Control", mode_logic, editing, 1, 0, 0, 0, 0, true, {}},
        {"select, no properties on the vehicle", mode_select, editing, 0, 0, 0, 0, 0, false, {}},
        {"selection", mode_selection, editing, 0, 0, 0, 0, 0, false, {8, 11, 12}},
        {"selection, Control", mode_selection, editing, 1, 0, 0, 0, 0, false, {8, 12}},
        {"selection, Shift", mode_selection, editing, 0, 1, 0, 0, 0, false, {8, 11}},
        {"selection, both", mode_selection, editing, 1, 1, 0, 0, 0, false, {8, 12}},
        {"on the clipboard", mode_selection, editing, 0, 0, 0, 0, 1, false, {6, 7}},
        {"build in a file view", mode_build, 2, 0, 0, 0, 0, 0, false, {}},
        {"selection in a message", mode_selection, 10, 0, 0, 0, 0, 0, false, {}},
    };
    for (const hint_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each input is written for each row, so no row depends on the one before it.
        editor->mode = c.mode;
        editor->ui_root->view = c.view;
        editor->control_down = c.control;
        editor->shift_down = c.shift;
        editor->left_press_active = c.left_press;
        editor->clipboard_state = c.clipboard;
        editor->link_start_node = c.link_started ? &some_port : nullptr;
        place(c.placements);
        editor->update_help_popups(editor->ui.ctx);
        EXPECT_EQ(shown(), c.shown);
    }
    // The last rows leave a view other than editing, in which no popup opens, so the view must be
    // restored before the checks below.
    editor->link_start_node = nullptr;
    editor->ui_root->view = editing;
    editor->control_down = editor->shift_down = 0;

    // Logic nodes and properties on the vehicle: the logic and select modes get their hints.
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    // Logic mode without a link opened nothing in the table above, so popup 4 here comes from the
    // button's nodes.
    c_scene_vehicle_component_base* button = test_place_block(scene().components, body, "button_push", {0, 1, 0});
    ASSERT_NE(button, nullptr);
    editor->mode = mode_logic;
    editor->update_help_popups(editor->ui.ctx);
    EXPECT_EQ(shown(), (std::set<int>{4}));
    c_scene_vehicle_component_base* gyro = test_place_block(scene().components, body, "gyro", {0, 2, 0});
    ASSERT_NE(gyro, nullptr);
    // Popup 5 depends on a component with properties; without this check a changed definition
    // would look like a popup failure.
    ASSERT_TRUE(gyro->has_properties());
    editor->mode = mode_select;
    editor->update_help_popups(editor->ui.ctx);
    EXPECT_EQ(shown(), (std::set<int>{5}));
}

TEST_F(vehicle_help_popups, a_rebound_key_shows_in_its_hint_the_next_time_it_shows)
{
    for (c_input_action& action : input_get_bindings().actions)
        if (action.name == mm_string("action_editor_rotate_x"))
            rebound = &action;
    ASSERT_NE(rebound, nullptr);
    // Saved before the key is touched, since the tear-down writes this value back as soon as
    // rebound is set.
    kept_key = rebound->key;
    // Index 5 is popup 6, one of the two that open in selection mode with something on the
    // clipboard.
    c_ui_help_popup& rotate = *editor->help_popups[5];
    editor->mode = mode_selection;
    editor->clipboard_state = 1;
    editor->update_help_popups(editor->ui.ctx);
    const mm_string before = rotate.text;

    // Hidden while the key changes, then shown with the new one.
    editor->clipboard_state = 0;
    editor->update_help_popups(editor->ui.ctx);
    // Picks a key that differs from the current one whatever it is: 31 if it was 30, otherwise 30.
    rebound->key = kept_key == 30 ? 31 : 30;
    const std::string key = "[" + std::string(rebound->get_binding_text().c_str()) + "]";
    // An update while the popup is hidden keeps the old text; the new key is only written in when
    // the popup opens again.
    editor->update_help_popups(editor->ui.ctx);
    EXPECT_EQ(rotate.text, before);
    editor->clipboard_state = 1;
    editor->update_help_popups(editor->ui.ctx);
    EXPECT_NE(rotate.text, before);
    EXPECT_NE(std::string(rotate.text.c_str()).find(key), std::string::npos) << rotate.text.c_str();
}

} // namespace
