/*
 * Runs whole editor frames on a small bench and checks the state each one leaves in the editor and
 * its widgets. The fixture keeps a separate row of blocks outside the vehicle; place() turns some
 * of them into placements, and step() puts those back before each editor->update call. A test sets
 * modes, buttons or counters on the editor, steps, then reads flags, widgets and counters back.
 * The cases cover measurements, the drag label, autosave, which parts of a frame run in special
 * modes, toolbar button states, the logic filter and picking under the mouse.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/c_vehicle_editor_rotation_labels_ui.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_measurements.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_drag_label.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"
#include "game/session/events/c_event_game_to_logic_queue.h"

#include "support/recording_editor_services.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Services that count the sub-editor's frames.
class frame_counting_services : public test_recording_editor_services
{
public:
    // Leaves both arguments unused and does no work, so a test can tell from the count alone
    // whether the frame reached the sub-editor.
    void update(mm_platform&, c_application_data&) override { ++updates; }
    uint32_t updates = 0;
};

// The editor on a 16 × 8 × 16 bench with its one block, the player's folder in a temporary
// folder, and a row of eight blocks (x −3 to 4) whose components stand in for placements.
class vehicle_frame_update : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first because the next line already uses the editor. The
        // counting services are attached before the bench is entered.
        vehicle_editor_test::SetUp();
        editor->services = &services;
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}));
        row_body = row.add_body(1);
        // Component i of the body sits at x = i − 3: index 0 is x −3, index 3 is x 0 and index 7
        // is x 4. place() and the expected positions in the tests depend on this order.
        for (int32_t x = -3; x <= 4; ++x)
            test_place_block(scene().components, *row_body, "01_block", {x, 0, 0});
    }
    void TearDown() override
    {
        // The placements hold pointers to the row's body, so they are emptied before the row is
        // cleared. The services are a member of this fixture, so the editor's pointer to them is
        // dropped before the base tears the editor down.
        editor->placement_list.clear();
        row.clear(deferred);
        editor->services = nullptr;
        vehicle_editor_test::TearDown();
    }

    // The preview of step 19 rebuilds the placements from the mouse every update: each
    // update starts again from the placements the test set.
    void step(uint32_t updates = 1)
    {
        for (uint32_t i = 0; i < updates; ++i)
        {
            // Passes the remembered values back in, so they stay the same however many updates
            // run. A test that never calls place() starts each update with an empty list.
            place(placed_count, placed_end_at_four);
            editor->update(world().platform, data, handover, game_to_logic, logic_to_game);
        }
    }
    static vehicle_editor_placement_entry placement_of(const c_scene_vehicle_component_base* block)
    {
        return {{block->voxel_position, block->body}, block->definition};
    }
    // The first `count` blocks of the row as the placements, the last one at x 4 when asked.
    void place(uint32_t count, bool end_at_four = false)
    {
        // Remembered for step(), which repeats this call before each update. Setting the editor's
        // placement list directly would therefore not last beyond the next step.
        placed_count = count;
        placed_end_at_four = end_at_four;
        editor->placement_list.clear();
        for (uint32_t i = 0; i < count; ++i)
            editor->placement_list.push_back(placement_of(row_body->components.get(i)));
        // Replaces the last entry rather than adding one. With a count of 5 the placements are at
        // x −3, −2, −1, 0 and 4, so the list is still five long but spans the whole row.
        if (end_at_four && count > 0)
            editor->placement_list.get(count - 1) = placement_of(row_body->components.get(7));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder.file("user/" + name)); }

    // Declared ahead of the two environment overrides because their initialisers ask it for paths.
    // Members are destroyed in reverse order, so the overrides end before the folder does.
    test_temp_folder folder;
    test_scoped_env user_env{"TIDEHOLLOW_USER_DIR", folder.file("user")};
    test_scoped_env temp_env{"TMPDIR", folder.path()};
    frame_counting_services services;
    c_event_game_to_logic_queue game_to_logic;
    c_scene_vehicle_group row;
    c_scene_vehicle_body* row_body = nullptr;
    uint32_t placed_count = 0;
    bool placed_end_at_four = false;
};

TEST_F(vehicle_frame_update, the_box_measurements_show_only_while_a_box_is_dragged_out)
{
    struct row_case
    {
        int32_t mode;
        uint32_t placements;
        mm_vec3_s32 end;
        uint8_t left_button;
        bool preference;
        bool shown;
        // The rotation labels beside a single placement in build mode.
        bool rotation_labels;
    };
    // The first row meets the conditions for a build drag, and the rows after it change one thing
    // at a time: no distance, no placement, erase mode, button up, preference off, select mode,
    // two placements. Erase mode shows the box with no placement at all. The rotation labels
    // ignore the drag, the button and the measurements preference; they need build mode and
    // exactly one placement.
    const row_case cases[] = {
        {mode_build, 1, {0, 0, -1}, 1, true, true, true},    {mode_build, 1, {0, 0, 0}, 1, true, false, true},
        {mode_build, 0, {0, 0, -1}, 1, true, false, false},  {mode_erase, 0, {0, 0, -1}, 1, true, true, false},
        {mode_build, 1, {0, 0, -1}, 0, true, false, true},   {mode_build, 1, {0, 0, -1}, 1, false, false, true},
        {mode_select, 1, {0, 0, -1}, 1, true, false, false}, {mode_build, 2, {0, 0, -1}, 1, true, true, false},
    };
    *editor->show_rotation_ui = true;
    c_ui_vehicle_editor_measurements& measurements = *editor->ui_root->measurements;
    for (const row_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " placements " << c.placements << " end z "
                                        << c.end.z << " left " << int(c.left_button) << " preference "
                                        << c.preference);
        editor->mode = c.mode;
        // Has to run before step(), which reads the remembered count; the previous row's
        // placements would otherwise come back.
        place(c.placements);
        editor->drag_place_start.voxel_position = {0, 0, 0};
        editor->drag_place_end.voxel_position = c.end;
        editor->left_button_down = c.left_button;
        *editor->show_measurements = c.preference;
        step();
        EXPECT_EQ(editor->show_measurements_now, c.shown ? 1 : 0);
        EXPECT_EQ(measurements.shown, c.shown);
        EXPECT_EQ(editor->show_rotation_labels_now, c.rotation_labels ? 1 : 0);
        EXPECT_EQ(editor->rotation_labels_ui->visible, c.rotation_labels ? 1 : 0);
    }
    // The labels' anchor is the placement's voxel in the world (x −3 of the row).
    place(1);
    editor->mode = mode_build;
    step();
    const mm_vec3_f64 origin = math_mat4_f64_translation(vehicle().transform);
    // A voxel is 0.25 units wide here (4 units make 16 voxels), so the placement at x −3 lies 3 ×
    // 0.25 = 0.75 below the vehicle's origin. Its y voxel is 0, which adds nothing.
    EXPECT_DOUBLE_EQ(editor->rotation_labels.anchor.x, origin.x - 0.75);
    EXPECT_DOUBLE_EQ(editor->rotation_labels.anchor.y, origin.y);
    *editor->show_rotation_ui = false;
    step();
    EXPECT_EQ(editor->show_rotation_labels_now, 0);
    // The size is given whatever is shown: one voxel more than the corners' distance.
    mm_string size = format_measurement("<1>", 1);
    // The last table row left the corners at (0, 0, 0) and (0, 0, −1). The sizes are therefore 0 +
    // 1 = 1, 0 + 1 = 1 and 1 + 1 = 2 voxels, the last one positive although the drag ran towards
    // negative z.
    size.append(mm_string(" <0>x "));
    size.append(format_measurement("<2>", 1));
    size.append(mm_string(" <0>x "));
    size.append(format_measurement("<3>", 2));
    EXPECT_EQ(measurements.label->text, size);
}

TEST_F(vehicle_frame_update, the_drag_label_waits_still_over_the_middle_of_a_long_drag)
{
    editor->mode = mode_build;
    c_ui_drag_label& label = *editor->drag_label;
    // Four placements: hidden, the counters untouched.
    editor->drag_label_still_frames = 7;
    place(4);
    step();
    EXPECT_FALSE(label.visible);
    // Still 7, neither counted up nor set back to zero: a drag that is too short leaves the
    // counter as it was.
    EXPECT_EQ(editor->drag_label_still_frames, 7u);

    // Five, first x −3 and last x 4: over voxel 0, the midpoint rounded toward zero.
    place(5, true);
    // The midpoint is (−3 + 4) / 2 = 0.5, which becomes voxel 0. That voxel lies at the vehicle's
    // origin, so the translation of the vehicle's transform can serve as the expected world
    // position.
    step();
    // A second label put through the same projection with the same camera gives the expected
    // screen position, so the test holds no projected numbers of its own.
    c_ui_drag_label probe(0.0f, 0.0f, 0.0f, 0.0f, 4);
    const mm_vec3_f64 origin = math_mat4_f64_translation(vehicle().transform);
    // An aspect of zero or below is replaced by 1, to match a platform that has no usable window
    // size.
    const float aspect = world().platform.aspect > 0.0f ? world().platform.aspect : 1.0f;
    probe.set_world_position(editor->camera, aspect, origin.x, origin.y, origin.z);
    EXPECT_FLOAT_EQ(label.x, probe.x);
    EXPECT_FLOAT_EQ(label.y, probe.y);

    // Shown from its 16th still frame, hidden again from its 120th.
    while (editor->drag_label_still_frames < 15)
        step();
    // The counter stands at 15 here, one short of showing. The next step brings it to 16 and the
    // label appears.
    EXPECT_FALSE(label.visible);
    step();
    EXPECT_EQ(editor->drag_label_still_frames, 16u);
    EXPECT_EQ(editor->show_drag_label, 1);
    EXPECT_TRUE(label.visible);
    // Shift hides a label that is otherwise due, and letting go brings it back on the next update
    // without a new wait.
    editor->shift_down = 1;
    step();
    EXPECT_FALSE(label.visible);
    editor->shift_down = 0;
    step();
    EXPECT_TRUE(label.visible);
    while (editor->drag_label_still_frames < 119)
        step();
    // Still shown at a count of 119; the step after this makes it 120 and hides it. The label is
    // thus visible for counts 16 to 119.
    EXPECT_TRUE(label.visible);
    step();
    EXPECT_FALSE(label.visible);
}

TEST_F(vehicle_frame_update, the_autosave_runs_after_more_than_18000_updates_once_the_button_is_free)
{
    // One update brings the count to exactly 18000, which is not yet more than the limit, so no
    // file is written. Two updates with a button held make 18002, and the first free one passes
    // the limit, saves and sets the count back to 0.
    editor->autosave_frames = 17999;
    step();
    EXPECT_EQ(editor->autosave_frames, 18000u);
    EXPECT_FALSE(exists("save.xml"));
    // Held buttons put it off; the count goes on.
    editor->left_button_down = 1;
    step();
    editor->left_button_down = 0;
    // Either flag is enough to hold the save back: the first held update has the button down, the
    // second has only the press still active.
    editor->left_press_active = 1;
    step();
    EXPECT_EQ(editor->autosave_frames, 18002u);
    EXPECT_FALSE(exists("save.xml"));
    editor->left_press_active = 0;
    step();
    EXPECT_EQ(editor->autosave_frames, 0u);
    EXPECT_TRUE(exists("save.xml"));
}

TEST_F(vehicle_frame_update, the_microcontroller_mode_runs_only_the_ui_and_the_sub_editor)
{
    c_scene_vehicle_component_base& block = *vehicle().bodies.get(0)->components.get(0);
    // The icon is a child of the interface root and the block merely points at it. The update has
    // to remove the child and clear the pointer together, or the block would keep pointing at a
    // removed element.
    block.warning_icon = editor->ui_root->add_child(
        editor->ui.ctx, new c_ui_element_icon(0.0f, 0.0f, 0.05f, 4, mm_string("warning"), mm_color8{255, 255, 255, 255},
                                              mm_color8{0, 0, 0, 0}, c_ui_element_circle::style_none));
    // Counted with the icon already added, so the expected number afterwards is one less.
    const uint32_t children = editor->ui_root->children.size();
    editor->mode = mode_microcontroller;
    editor->autosave_frames = 40;
    // Queued so that an empty queue after the step shows that the interface part of the frame ran.
    editor->ui.commands.push_back(2);
    step();
    EXPECT_EQ(services.updates, 1u);
    EXPECT_EQ(block.warning_icon, nullptr);
    EXPECT_EQ(editor->ui_root->children.size(), children - 1);
    EXPECT_TRUE(editor->ui.commands.empty());
    // The frame counter and the autosave count both stand still, which shows that the rest of the
    // frame was skipped.
    EXPECT_EQ(editor->animation_frame, 0u);
    EXPECT_EQ(editor->autosave_frames, 40u);
}

TEST_F(vehicle_frame_update, a_pending_switch_keeps_the_ui_running_and_stops_the_workbench)
{
    // An ordinary frame first, as a baseline: the sub-editor is not called, the animation counter
    // moves to 1 and the pulse to 0.15.
    step();
    EXPECT_EQ(services.updates, 0u);
    EXPECT_EQ(editor->animation_frame, 1u);
    EXPECT_FLOAT_EQ(editor->highlight_pulse, 0.15f);

    handover.requested = game_state_index_simulation;
    // Opens a gap between the camera and its target, so any camera step would change the yaw. An
    // unchanged yaw then means that the camera did not run.
    editor->camera_yaw_target = editor->camera_yaw + 1.0f;
    const float yaw = editor->camera_yaw;
    const uint32_t counted = editor->autosave_frames;
    editor->ui.commands.push_back(2);
    step();
    EXPECT_EQ(editor->animation_frame, 2u);
    EXPECT_TRUE(editor->ui.commands.empty());
    EXPECT_EQ(editor->camera_yaw, yaw);
    EXPECT_EQ(editor->autosave_frames, counted);

    // The rescan asked for while the switch was pending runs once it is not.
    editor->reload_microcontroller_library = 1;
    step();
    EXPECT_EQ(editor->reload_microcontroller_library, 1);
    // Requesting the editor's own state means that no switch is pending. The same gap and the same
    // flag, untouched until now, are then acted on in one step.
    handover.requested = game_state_index_vehicle_editor;
    step();
    EXPECT_NE(editor->camera_yaw, yaw);
    EXPECT_EQ(editor->autosave_frames, counted + 1);
    EXPECT_EQ(editor->reload_microcontroller_library, 0);
}

TEST_F(vehicle_frame_update, the_move_tool_is_off_on_a_static_workbench)
{
    c_ui_element_point_button& move = *editor->ui_root->top_toolbar->buttons[11];
    editor->workbench_is_static = 1;
    step();
    EXPECT_EQ(move.enabled, 0);
    editor->workbench_is_static = 0;
    step();
    EXPECT_EQ(move.enabled, 1);
}

TEST_F(vehicle_frame_update, undo_and_redo_follow_the_history_cursor)
{
    c_ui_element_point_button& undo = *editor->ui_root->top_toolbar->buttons[6];
    c_ui_element_point_button& redo = *editor->ui_root->top_toolbar->buttons[7];
    step();
    EXPECT_EQ(undo.enabled, 0);
    EXPECT_EQ(redo.enabled, 0);
    // An empty list of components still makes a step, and a step is all the buttons look at here:
    // undo follows what lies behind the cursor, redo what lies ahead of it.
    editor->history.push_components_added({}, editor.get());
    step();
    EXPECT_EQ(undo.enabled, 1);
    EXPECT_EQ(redo.enabled, 0);
    editor->undo();
    step();
    EXPECT_EQ(undo.enabled, 0);
    EXPECT_EQ(redo.enabled, 1);
}

TEST_F(vehicle_frame_update, clear_external_logic_is_on_only_while_the_held_clipboard_has_outside_links)
{
    c_ui_element_point_button& clear = *editor->ui_root->clipboard_toolshelf->toolshelf->clear_logic_button;
    // The clipboard stays held for the whole test, so the list of outside links is the one thing
    // that changes between the steps.
    editor->clipboard_state = 1;
    step();
    EXPECT_EQ(clear.enabled, 0);
    editor->clipboard_external_links.push_back({});
    step();
    EXPECT_EQ(clear.enabled, 1);
    editor->clipboard_external_links.clear();
    step();
    EXPECT_EQ(clear.enabled, 0);
}

// The logic view shows the kind the logic toolshelf's toggles light: the data links from the
// start (else no node could be picked and no link drawn), another once it is toggled.
TEST_F(vehicle_frame_update, the_logic_view_shows_the_kind_the_toolshelf_lights)
{
    auto& shelf = *editor->ui_root->logic_toolshelf->toolshelf;
    step();
    EXPECT_EQ(editor->get_logic_filter_mask(), 0x3u);
    // Lighting the electric toggle replaces the earlier kinds instead of adding to them: the mask
    // goes from 0x3 to 0x10, with neither of the old bits left.
    shelf.toggle_group.set_toggled(editor->ui.ctx, shelf.electric_button, true);
    step();
    EXPECT_EQ(editor->get_logic_filter_mask(), 0x10u);
}

} // namespace

TEST_F(vehicle_frame_update, each_update_picks_under_the_mouse_and_rebuilds_the_preview)
{
    editor->ui_root->set_chooser_shown(editor->ui.ctx, false);
    editor->mode = mode_build;
    editor->selected_definition = editor->vehicle->bodies.get(0)->components.get(0)->definition;
    // The pointer goes where the application's moves take it.
    mm_platform_cursor cursor;
    // Passes the new position along with its distance from the last one, so the cursor must be
    // updated after the difference is taken and before the call.
    const auto point_at = [&](float x, float y) {
        const float dx = x - cursor.x, dy = y - cursor.y;
        cursor.x = x;
        cursor.y = y;
        editor->on_mouse_move(world().platform, data, handover, game_to_logic, cursor, dx, dy, 0);
    };
    // The camera frames the block: the middle of the window points at it.
    point_at(0.0f, 0.0f);
    step();
    EXPECT_EQ(editor->is_hovering_vehicle, 1);
    // No placements were set in this test, so step() hands the update an empty list. The one entry
    // found here was built by the update itself.
    EXPECT_EQ(editor->placement_list.size(), 1u);
    // The preview followed the new hover and cleared the mark.
    EXPECT_EQ(editor->hover_changed, 0);
    step();
    EXPECT_EQ(editor->hover_changed, 0);
    // The window's corner sees past it.
    point_at(0.98f, 0.98f);
    step();
    EXPECT_EQ(editor->is_hovering_vehicle, 0);
    EXPECT_TRUE(editor->placement_list.empty());
}
