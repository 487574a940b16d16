/*
 * Feeds mouse, key, text and pad input straight into the editor's handlers and reads the result
 * back from the editor's public state: camera targets, selection, view, components and queued
 * commands. Each test gets a fresh location under a camera that looks straight down, so a
 * component is aimed at by its x and z and ranked by its height. Apart from the script test, no
 * frame is run between the input and the checks, which is why the camera is checked by its target
 * values. Steps within one test build on each other, since held keys, the current view and the
 * selection carry over. The script test instead queues raw window events and replays them through
 * a small adapter.
 */
#include "engine/platform/mm_input_flush.h"
#include "engine/platform/mm_platform_input.h"
#include "engine/ui/ui_give_keyboard.h"
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_playlist_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "engine/ui/text/c_ui_element_editbox_adv.h"
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include <GLFW/glfw3.h>
#include "game/services/input/c_input_bindings.h"
#include "game/services/localisation/localisation_tsv.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/addons/addon_component_type.h"

#include "game/editors/mission/mission_camera_looking_down.h"
#include "game/editors/mission/mission_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Takes lowercase letters only, as an offset from key_a: 'f' gives key_a + 5.
constexpr e_key_code key_of(char letter)
{
    return e_key_code(key_a + (letter - 'a'));
}

class mission_editor_input : public mission_editor_fixture
{
protected:
    // The base SetUp has to run first, because the lines after it use the editor and platform. The
    // location is put into the playlist by hand, and both current_location and current_location_id
    // are set so that the two agree.
    void SetUp() override
    {
        mission_editor_fixture::SetUp();
        location = new c_playlist_location;
        location->id = editor->playlist.new_location_id();
        editor->playlist.locations.push_back_owned(location);
        editor->current_location = location;
        editor->current_location_id = location->id;
        editor->set_view(*platform, mission_editor_view_location, true);
        mission_camera_look_down_at(editor->camera, 40.0, 60.0);
    }

    // A fire (or another kind), 1 m across, standing at (40, height, 60) right under the
    // cursor.
    c_playlist_location_component* fire_at(double height, uint32_t kind = addon_component_type_fire)
    {
        // Elements 12, 13 and 14 of the transform are its x, y and z. The box reaches half a metre
        // each way, so a fire at height 10 spans 9.5 to 10.5 and components stacked 5 m apart
        // never overlap.
        auto* fire = new c_playlist_location_component;
        fire->id = editor->playlist.new_component_id();
        fire->component_type = kind;
        fire->spawn_bounds = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
        fire->spawn_transform.m[12] = 40.0f;
        fire->spawn_transform.m[13] = float(height);
        fire->spawn_transform.m[14] = 60.0f;
        location->components.push_back_owned(fire);
        return fire;
    }

    // Sends press and release together, so anything a test checks afterwards is the state after
    // the button has come up.
    void click(uint32_t button = 0)
    {
        editor->on_mouse_button(*platform, data, game_state_switch, game_to_logic, centre, button, 1);
        editor->on_mouse_button(*platform, data, game_state_switch, game_to_logic, centre, button, 0);
    }
    bool key(e_key_code code, uint32_t action = 1)
    {
        return editor->on_key(*platform, data, game_state_switch, game_to_logic, code, action);
    }
    // The cursor stays at centre whatever dx and dy say; the deltas are what pans or orbits.
    void move(float dx, float dy, int32_t wheel)
    {
        editor->on_mouse_move(*platform, data, game_state_switch, game_to_logic, centre, dx, dy, wheel);
    }
    // Returns 0 when nothing is selected, so a test can compare ids without checking the pointer
    // first.
    uint32_t selected_id() const
    {
        return editor->selected_component != nullptr ? editor->selected_component->id : 0;
    }

    // Borrowed: the playlist holds the location, and tests use this pointer to reach its
    // components.
    c_playlist_location* location = nullptr;
    // Left as constructed for every click and move. A test aims by moving the camera or the
    // components, not the cursor.
    mm_platform_cursor centre;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
};

TEST_F(mission_editor_input, the_wheel_zooms_within_its_range_and_panning_stays_in_bounds)
{
    // The distance is scaled once by 1 + 0.2 per wheel step, not by 1.2 for each step in turn:
    // three steps in from 100 give 100 / 1.6 = 62.5. The result is then held within 2 and 1000, so
    // 900 * 1.2 = 1080 becomes 1000 and 3 / 5 = 0.6 becomes 2.
    const struct
    {
        float from;
        int32_t wheel;
        float to;
    } zooms[] = {
        {120.0f, 1, 100.0f},  {100.0f, -1, 120.0f}, {100.0f, 0, 100.0f},  {100.0f, 3, 62.5f},
        {2.2f, 1, 2.0f},      {900.0f, -1, 1000.0f}, {1000.0f, -5, 1000.0f}, {3.0f, 20, 2.0f},
    };
    for (const auto& z : zooms)
    {
        editor->camera_distance.target = z.from;
        move(0.0f, 0.0f, z.wheel);
        EXPECT_NEAR(editor->camera_distance.target, z.to, 1e-4) << z.from << " by " << z.wheel;
    }

    // The camera 300 m over its centre: a drag of the whole window crosses far beyond 500 m.
    editor->camera_target.current = {40.0, 0.0, 60.0};
    // Current and target are set alike, so the pan starts from a centre at rest.
    editor->camera_target.target = {40.0, 0.0, 60.0};
    editor->pan_held = true;
    move(-10.0f, 0.0f, 0);
    EXPECT_DOUBLE_EQ(editor->camera_target.target.x, 500.0);
    // Two drags back, because the target now sits at the +500 edge and has 1000 m to cross to
    // reach the other one.
    move(10.0f, 0.0f, 0);
    move(10.0f, 0.0f, 0);
    EXPECT_DOUBLE_EQ(editor->camera_target.target.x, -500.0);
    // Seen from above, a vertical drag moves the centre along z, here from 60 to the edge.
    move(0.0f, 10.0f, 0);
    EXPECT_DOUBLE_EQ(editor->camera_target.target.z, 500.0);

    // Looking level, the up axis is y: down no further than -150, up no higher than 500.
    editor->camera.transform = mm_mat4_f64{};
    math_mat4_f64_translation(editor->camera.transform) = {0.0, 0.0, -300.0};
    editor->camera_target.current = {0.0, 0.0, 0.0};
    move(0.0f, -10.0f, 0);
    // The range is uneven here, -150 to 500, so the way back up is 650 m and again gets two drags.
    EXPECT_DOUBLE_EQ(editor->camera_target.target.y, -150.0);
    move(0.0f, 10.0f, 0);
    move(0.0f, 10.0f, 0);
    EXPECT_DOUBLE_EQ(editor->camera_target.target.y, 500.0);
    editor->pan_held = false;

    editor->orbit_held = true;
    // The starting angles are read first, so the checks measure only the change: 1.5 per unit of
    // drag, making 0.1 into +0.15 yaw and -0.2 into -0.3 pitch.
    const float yaw = editor->camera_yaw.target;
    const float pitch = editor->camera_pitch.target;
    move(0.1f, -0.2f, 0);
    EXPECT_NEAR(editor->camera_yaw.target, yaw + 0.15f, 1e-6);
    EXPECT_NEAR(editor->camera_pitch.target, pitch - 0.3f, 1e-6);

    // Outside the location views the camera stays.
    editor->home_view = mission_editor_view_overview;
    // Orbit is still held, so this drag would add 0.75 to the yaw if the home view did not stop
    // it.
    move(0.5f, 0.5f, 2);
    EXPECT_NEAR(editor->camera_yaw.target, yaw + 0.15f, 1e-6);
}

TEST_F(mission_editor_input, clicks_on_one_spot_cycle_through_stacked_components)
{
    // Created in neither rising nor falling order of height, so the expected sequence can only
    // come from sorting by distance to the camera, not from the order in the list.
    c_playlist_location_component* low = fire_at(0.0);
    c_playlist_location_component* high = fire_at(10.0);
    c_playlist_location_component* middle = fire_at(5.0);
    // Beside the cursor: never picked.
    fire_at(0.0)->spawn_transform.m[12] = 45.0f;

    // Highest first, as it is nearest to the camera; the fourth click wraps round to the top
    // again.
    const uint32_t expected[] = {high->id, middle->id, low->id, high->id};
    for (uint32_t id : expected)
    {
        click();
        EXPECT_EQ(selected_id(), id);
        EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_component_selected));
    }

    // A click past every box drops the selection.
    mission_camera_look_down_at(editor->camera, -40.0, 60.0);
    click();
    EXPECT_EQ(selected_id(), 0u);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_location));
    // With the selection already empty, another miss must leave the view as it is.
    click();
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_location));

    // Only the left button picks.
    mission_camera_look_down_at(editor->camera, 40.0, 60.0);
    click(1);
    click(2);
    EXPECT_EQ(selected_id(), 0u);
    EXPECT_FALSE(editor->orbit_held);
    EXPECT_FALSE(editor->pan_held);
}

TEST_F(mission_editor_input, keys_focus_end_placing_and_delete_at_once)
{
    c_playlist_location_component* fire = fire_at(10.0);
    // With nothing selected, F aims the camera at the placement point, even though a fire stands
    // in the location.
    editor->placement_point = {7.0, 8.0, 9.0};
    EXPECT_FALSE(key(key_of('f')));
    EXPECT_DOUBLE_EQ(editor->camera_target.target.x, 7.0);
    EXPECT_DOUBLE_EQ(editor->camera_target.target.z, 9.0);

    click();
    ASSERT_EQ(selected_id(), fire->id);
    // Now the selected fire wins over the placement point: y goes from 8 to 10 and z from 9 to 60.
    key(key_of('f'));
    EXPECT_DOUBLE_EQ(editor->camera_target.target.y, 10.0);
    EXPECT_DOUBLE_EQ(editor->camera_target.target.z, 60.0);

    key(key_right_shift);
    EXPECT_TRUE(editor->shift_held);
    // Right shift is released before left shift is tried; otherwise the flag could still be set
    // from the first key.
    key(key_right_shift, 0);
    key(key_left_shift);
    EXPECT_TRUE(editor->shift_held);
    key(key_left_shift, 0);
    EXPECT_FALSE(editor->shift_held);
    key(key_right_control);
    EXPECT_FALSE(editor->ctrl_held);

    // The selection has to be emptied along with the list, or selected_component would point at a
    // component that is no longer in it.
    key(key_delete);
    EXPECT_EQ(location->components.size(), 0u);
    EXPECT_EQ(editor->selected_component, nullptr);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_location));

    editor->set_view(*platform, mission_editor_view_place_component, true);
    // The release of Enter comes first, to show that only the press ends placing.
    key(key_enter, 0);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_place_component));
    key(key_enter);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_location));
}

TEST_F(mission_editor_input, shift_keeps_placing_all_but_vehicles)
{
    editor->placement_point = {3.0, 0.0, 4.0};
    const struct
    {
        uint32_t kind;
        bool shift;
        uint32_t view_after;
    } cases[] = {
        {addon_component_type_object, true, mission_editor_view_place_component},
        {addon_component_type_zone, true, mission_editor_view_place_component},
        {addon_component_type_object, false, mission_editor_view_location},
        {addon_component_type_vehicle, true, mission_editor_view_location},
    };
    for (const auto& c : cases)
    {
        editor->set_view(*platform, mission_editor_view_place_component, true);
        editor->placing_kind = c.kind;
        // The rows share one editor, so the unshifted row must send a release to end the shift
        // held since the rows before it.
        key(key_left_shift, c.shift ? 1 : 0);
        const uint32_t before = location->components.size();
        click();
        EXPECT_EQ(editor->current_view, c.view_after) << c.kind << (c.shift ? " with shift" : "");
        if (c.kind != addon_component_type_vehicle)
        {
            ASSERT_EQ(location->components.size(), before + 1) << c.kind;
            // The old count is the index of the new component, as additions go to the end of the
            // list.
            const c_playlist_location_component* made = location->components.get(before);
            EXPECT_EQ(made->component_type, c.kind);
            EXPECT_NEAR(made->get_local_transform().m[12], 3.0, 1e-5);
            EXPECT_NEAR(made->get_local_transform().m[14], 4.0, 1e-5);
        }
    }
}

TEST_F(mission_editor_input, parent_and_link_views_pick_only_their_kind)
{
    // The fire at height 12 is nearest to the camera and the button lowest, yet the clicks must
    // pass over both and alternate between the vehicles at 10 and 5.
    c_playlist_location_component* button = fire_at(0.0, addon_component_type_vehicle_button);
    c_playlist_location_component* near_vehicle = fire_at(10.0, addon_component_type_vehicle);
    c_playlist_location_component* far_vehicle = fire_at(5.0, addon_component_type_vehicle);
    fire_at(12.0);
    editor->select_component(button->id);
    editor->set_view(*platform, mission_editor_view_component_selected, true);
    editor->set_view(*platform, mission_editor_view_set_vehicle_parent, true);
    const uint32_t parents[] = {near_vehicle->id, far_vehicle->id, near_vehicle->id};
    for (uint32_t id : parents)
    {
        click();
        EXPECT_EQ(button->vehicle_parent_id, id);
        EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_set_vehicle_parent));
    }
    // Nothing but a button under the cursor: back to the selection.
    near_vehicle->spawn_transform.m[12] = far_vehicle->spawn_transform.m[12] = 90.0f;
    // A miss changes the view only; the parent from the last successful click stays.
    click();
    EXPECT_EQ(button->vehicle_parent_id, near_vehicle->id);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_component_selected));

    c_playlist_location_component* node = fire_at(20.0, addon_component_type_graph_node);
    c_playlist_location_component* other = fire_at(15.0, addon_component_type_graph_node);
    editor->select_component(node->id);
    editor->set_view(*platform, mission_editor_view_link_graph_nodes, true);
    // The selection stands aside: the click links it with the other node, which keeps the
    // link as the one with the greater id.
    node->spawn_transform.m[12] = 45.0f;
    click();
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_link_graph_nodes));
    ASSERT_EQ(other->graph_links.size(), 1u);
    EXPECT_EQ(other->graph_links.get(0), node->id);
    other->spawn_transform.m[12] = 90.0f;
    // With both nodes out from under the cursor, the click finds nothing to link and linking ends.
    click();
    EXPECT_NE(editor->current_view, uint32_t(mission_editor_view_link_graph_nodes));
}

TEST_F(mission_editor_input, what_the_ui_takes_reaches_neither_camera_nor_shortcuts)
{
    c_playlist_location_component* fire = fire_at(10.0);
    click();
    ASSERT_EQ(selected_id(), fire->id);

    // Typing into the overview's name box: its keys and characters are the box's.
    c_ui_element_editbox& name_box = *editor->ui_root->playlist_view->properties->name_box->editbox;
    // The fire stays selected while the box has the keyboard, so F and Delete would both have
    // something to act on if they got through.
    ui_give_keyboard(editor->ui.ctx, *name_box.content);
    editor->placement_point = {1.0, 1.0, 1.0};
    const mm_vec3_f64 before = editor->camera_target.target;
    key(key_of('f'));
    // The box takes the key: it deletes text, not the selection.
    EXPECT_TRUE(key(key_delete));
    EXPECT_DOUBLE_EQ(editor->camera_target.target.x, before.x);
    EXPECT_EQ(location->components.size(), 1u);
    EXPECT_TRUE(editor->on_text_input(*platform, data, game_state_switch, game_to_logic, 'k'));
    // The box loses the keyboard when captured is cleared, and the same character is then refused.
    editor->ui.ctx.captured = nullptr;
    EXPECT_FALSE(editor->on_text_input(*platform, data, game_state_switch, game_to_logic, 'k'));

    // A drag the UI holds keeps the wheel from the camera.
    mm_ui_element* dragged = name_box.content;
    editor->ui.ctx.captured = dragged;
    editor->ui.select_held = 1;
    // If the wheel step got through, it would bring this to 100 / 1.2, about 83.3.
    editor->camera_distance.target = 100.0f;
    move(0.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(editor->camera_distance.target, 100.0f);
    editor->ui.select_held = 0;
    editor->ui.ctx.captured = nullptr;

    // A panel over the tile (the overview's backdrop) takes the camera's input too.
    editor->set_view(*platform, mission_editor_view_overview, true);
    // Set after the view change, so that the home view, which also keeps the camera still outside
    // the location views, cannot be what stops the wheel here.
    editor->home_view = mission_editor_view_location;
    move(0.0f, 0.0f, 1);
    EXPECT_FLOAT_EQ(editor->camera_distance.target, 100.0f);
}

TEST_F(mission_editor_input, a_pressed_button_leaves_the_shortcuts_on_and_a_dialog_takes_them)
{
    // The UI keeps the last pressed button captured until the next press.
    editor->ui.ctx.captured = editor->ui_root->top_toolbar->location_button;
    c_playlist_location_component* fire = fire_at(10.0);
    editor->select_component(fire->id);
    key(key_delete);
    EXPECT_EQ(location->components.size(), 0u);

    // The first fire is gone, so the dialog half needs a new one to try to delete.
    fire = fire_at(10.0);
    editor->select_component(fire->id);
    // Capture is cleared so that the modal dialog alone accounts for the blocked key.
    editor->ui.ctx.captured = nullptr;
    editor->ui.ctx.modal = editor->ui_root->message_box;
    key(key_delete);
    EXPECT_EQ(location->components.size(), 1u);
    editor->ui.ctx.modal = nullptr;
}

TEST_F(mission_editor_input, a_gizmo_only_changes_the_edited_box_while_dragging)
{
    c_playlist_location_component* zone = fire_at(10.0, addon_component_type_zone);
    // The property drawer stays in, so the cursor is over the tile.
    editor->properties_open = false;
    editor->select_component(zone->id);
    editor->gizmo_mode = 2;
    // Six different values, none equal to the zone's own half-metre bounds, so a swapped, shifted
    // or recomputed side would show.
    const double box[6] = {-1.0, -2.0, -3.0, 4.0, 5.0, 6.0};
    std::copy(box, box + 6, editor->selected_bounds);
    // No button was pressed before this move, so it is a hover and not a drag.
    move(0.01f, 0.01f, 0);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(editor->selected_bounds[i], box[i]) << i;
}

TEST_F(mission_editor_input, the_pad_back_button_queues_the_back_command)
{
    const c_input_action* back = input_get_bindings().find_by_name(mm_string("action_ui_back"));
    ASSERT_NE(back, nullptr);
    mm_platform_pad pad;
    // The pad's id and the button both come from the binding itself, so the test follows whatever
    // the back action is bound to.
    pad.id = back->pad_index;
    editor->ui.commands.clear();
    // Neither the release of the bound button nor the press of its neighbour may queue anything.
    editor->on_key_binding(*platform, data, game_state_switch, game_to_logic, pad, back->gamepad_button, 0);
    editor->on_key_binding(*platform, data, game_state_switch, game_to_logic, pad, back->gamepad_button + 1, 1);
    EXPECT_EQ(editor->ui.commands.size(), 0u);
    editor->on_key_binding(*platform, data, game_state_switch, game_to_logic, pad, back->gamepad_button, 1);
    ASSERT_EQ(editor->ui.commands.size(), 1u);
    EXPECT_EQ(editor->ui.commands.get(0), 1u);
}

// The window's characters and keys as the application hands them to the editor.
class mission_editor_keyboard_route : public mm_input_callback<mm_platform>
{
public:
    // Keeps references only, so the editor, data, state switch and queue must outlive the route.
    mission_editor_keyboard_route(c_game_state_mission_editor& editor, c_application_data& data,
                                  c_game_state_switch& states, c_event_game_to_logic_queue& queue)
        : editor(editor), data(data), states(states), queue(queue)
    {
    }
    void on_char(mm_platform& platform, uint32_t code_point) override
    {
        editor.on_text_input(platform, data, states, queue, code_point);
    }
    void on_key(mm_platform& platform, e_key_code key, uint32_t pressed) override
    {
        editor.on_key(platform, data, states, queue, key, pressed);
    }
    // Repeats go to on_key_ui, not to on_key, which is the call that runs shortcuts such as
    // Delete.
    void on_key_repeat(mm_platform& platform, e_key_code key) override
    {
        editor.on_key_ui(platform, data, states, queue, key);
    }

private:
    c_game_state_mission_editor& editor;
    c_application_data& data;
    c_game_state_switch& states;
    c_event_game_to_logic_queue& queue;
};

// Lines and their Returns typed between two frames, as at a low frame rate, reach the
// addon's script in the order they were typed, line breaks and all.
TEST_F(mission_editor_input, a_script_typed_within_one_frame_keeps_its_line_breaks)
{
    // The script editor is opened by a queued command, which takes effect in the update that
    // follows.
    editor->ui.commands.push_back(57);
    editor->update(*platform, data, game_state_switch, game_to_logic, logic_to_game);
    ASSERT_EQ(editor->current_view, uint32_t(mission_editor_view_script_editor));
    c_ui_element_editbox_adv_text& box = *editor->ui_root->script_editor->script_page->edit_box->editor;
    ui_give_keyboard(editor->ui.ctx, box);
    box.set_text(editor->ui.ctx, mm_string(""));

    const std::string typed = "a = 1\nif a then\n\tb()\nend";
    for (const char c : typed)
    {
        // GLFW reports Enter and Tab as keys and never as characters, so they are queued as a
        // press and a release while the rest go in as characters. Nothing is delivered inside this
        // loop; the events pile up as they would between two frames.
        if (c == '\n')
        {
            platform->input.on_key(GLFW_KEY_ENTER, GLFW_PRESS);
            platform->input.on_key(GLFW_KEY_ENTER, GLFW_RELEASE);
        }
        else if (c == '\t')
        {
            platform->input.on_key(GLFW_KEY_TAB, GLFW_PRESS);
            platform->input.on_key(GLFW_KEY_TAB, GLFW_RELEASE);
        }
        else
            platform->input.on_char(uint32_t(uint8_t(c)));
    }
    mission_editor_keyboard_route route(*editor, data, game_state_switch, game_to_logic);
    // Keys and characters must be replayed as one sequence; handled as two separate groups, the
    // line breaks would land away from where they were typed. The last Return follows a line that
    // begins with a tab, so "end" comes out indented although no tab was typed before it.
    flush_input_events(*platform, route);
    // Return keeps the line's leading tab.
    EXPECT_STREQ(box.text.c_str(), "a = 1\nif a then\n\tb()\n\tend");
}

} // namespace
