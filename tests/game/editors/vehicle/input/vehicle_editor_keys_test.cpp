/*
 * Feeds keys, typed characters and pad buttons into the editor's input entry points and checks the
 * state they leave: mode, selected definition, camera flags, undo cursor, placement turn and
 * queued UI commands. The calls go straight to the editor, with the platform, data and handover of
 * the fixture and a queue declared here. Steps inside one test share one editor, so a step often
 * starts from the mode or flags the previous one left. UI commands pile up in the editor's list
 * until a test clears it, which is why several tests clear it before the input they measure.
 */
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/vehicle/commands/e_vehicle_editor_ui_command.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/services/input/c_input_bindings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The editor with the queue its input operations are handed (they send nothing on it).
class vehicle_editor_keys : public vehicle_editor_test
{
protected:
    c_event_game_to_logic_queue game_to_logic;
};

// A focused edit box: it takes every key and character.
class typing_box : public mm_ui_element
{
public:
    bool on_key(mm_platform&, mm_ui_context&, mm_ui_command_queue&, e_key_code, uint32_t) override { return true; }
    // Returning false does not decide what the editor reports: on_text_input is expected to return
    // true for a character that came here, so the counter is what proves the delivery.
    bool on_char(mm_ui_context&, mm_ui_command_queue&, uint32_t) override
    {
        ++characters;
        return false;
    }
    uint32_t characters = 0;
};

// Works for lower-case letters and relies on the letter key codes being consecutive: letter('x')
// is key_a + 23.
e_key_code letter(char c)
{
    return e_key_code(key_a + (c - 'a'));
}

// One editor runs through all the steps in turn, and their order matters: it starts in build mode,
// and each block sets up the mode or camera it needs on top of what came before.
TEST_F(vehicle_editor_keys, keys_reach_the_focused_box_hotbar_chooser_camera_and_views)
{
    ASSERT_NE(editor->ui_root, nullptr);
    c_ui_vehicle_editor_interface& root = *editor->ui_root;
    auto press = [&](e_key_code key, uint32_t action = 1) {
        return editor->on_key(world().platform, data, handover, game_to_logic, key, action);
    };

    // A key the focused box takes triggers no shortcut; its characters go to it.
    typing_box box;
    // Routes input to the box by hand. The pointer is cleared again below, since the later steps
    // need their keys to reach the shortcuts and the box is a local of this test.
    editor->ui.ctx.modal = &box;
    press(letter('x'));
    EXPECT_EQ(editor->mode, mode_build) << "the eraser key went to the box";
    EXPECT_TRUE(editor->on_text_input(world().platform, data, handover, game_to_logic, 'x'));
    EXPECT_EQ(box.characters, 1u);
    editor->ui.ctx.modal = nullptr;
    // With no box to take it, the same character is reported as unused.
    EXPECT_FALSE(editor->on_text_input(world().platform, data, handover, game_to_logic, 'x'));
    EXPECT_TRUE(press(letter('x'))) << "the editor used the key";
    EXPECT_EQ(editor->mode, mode_erase);
    press(letter('x'));
    EXPECT_EQ(editor->mode, mode_build);

    // Digits choose hotbar slots in build mode, "0" the tenth.
    c_ui_component_hotbar& hotbar = *root.hotbar;
    // Slots 8 and 9 borrow the entries of slots 1 and 2, so that the keys 9 and 0 have a known
    // piece to select. A digit d from 1 to 9 picks slot d - 1 and 0 picks slot 9, hence 0 gives
    // the pyramid of slot 2 and 9 the wedge of slot 1.
    const component_chooser_entry* kept[2] = {hotbar.slots.get(8)->entry, hotbar.slots.get(9)->entry};
    hotbar.slots.get(8)->entry = hotbar.slots.get(1)->entry;
    hotbar.slots.get(9)->entry = hotbar.slots.get(2)->entry;
    // Starting from the paint mode shows that the digit itself brings the editor back to build.
    editor->vehicle_editor_set_mode(mode_paint);
    press(key_0);
    EXPECT_EQ(editor->mode, mode_build);
    EXPECT_EQ(std::string(editor->selected_definition->file_name.c_str()), "03_pyramid");
    press(e_key_code(key_0 + 1));
    EXPECT_EQ(std::string(editor->selected_definition->file_name.c_str()), "01_block");
    press(e_key_code(key_0 + 9));
    EXPECT_EQ(std::string(editor->selected_definition->file_name.c_str()), "02_wedge");
    hotbar.slots.get(8)->entry = kept[0];
    hotbar.slots.get(9)->entry = kept[1];

    // Tab opens the chooser and switches to build; closing it keeps the mode.
    editor->vehicle_editor_set_mode(mode_erase);
    // Puts the chooser in a known state, so that the first Tab is the one that opens it and the
    // second the one that closes it.
    root.set_chooser_shown(editor->ui.ctx, false);
    press(key_tab);
    EXPECT_TRUE(root.is_chooser_shown());
    EXPECT_EQ(editor->mode, mode_build);
    press(key_tab);
    EXPECT_FALSE(root.is_chooser_shown());

    // The free camera's movement keys hold their flag until released; the orbit camera's don't.
    data.persistent.editor_preferences.camera_mode = 1;
    press(letter('w'));
    press(letter('q'));
    EXPECT_EQ(editor->camera_move_forward, 1);
    EXPECT_EQ(editor->camera_move_down, 1);
    // An action of 0 is a release. Letting w go must clear the forward flag alone, while q is
    // still held.
    press(letter('w'), 0);
    EXPECT_EQ(editor->camera_move_forward, 0);
    EXPECT_EQ(editor->camera_move_down, 1);
    // q is released while the free camera is still on, before the switch to the orbit camera.
    press(letter('q'), 0);
    data.persistent.editor_preferences.camera_mode = 0;
    press(letter('w'));
    EXPECT_EQ(editor->camera_move_forward, 0);

    // The zoom keys, as the wheel.
    editor->camera.transform.m[14] = -5.0;
    editor->camera_focus = {};
    // The target distance is negative, so zooming in moves it towards zero: one press of the equal
    // key takes -3.0 to -2.6, and the minus key takes the same 0.4 back.
    editor->camera_distance_target = -3.0f;
    press(key_equal);
    EXPECT_NEAR(editor->camera_distance_target, -2.6f, 1e-5);
    press(key_minus);
    EXPECT_NEAR(editor->camera_distance_target, -3.0f, 1e-5);

    // The modifiers follow their keys, left or right.
    struct modifier_case
    {
        e_key_code key;
        // Points into the editor itself, so reading it after a press gives the current value.
        uint8_t* flag;
    };
    const modifier_case modifiers[] = {{key_left_alt, &editor->alt_down},     {key_right_alt, &editor->alt_down},
                                       {key_left_shift, &editor->shift_down}, {key_right_shift, &editor->shift_down},
                                       {key_right_super, &editor->control_down}};
    for (const modifier_case& c : modifiers)
    {
        press(c.key);
        EXPECT_EQ(*c.flag, 1) << int(c.key);
        // The flags are 0 or 1, so a sum of 1 proves that the key set its own flag and neither of
        // the other two. This needs the release at the end of each round, or the next key would
        // find a flag still set.
        EXPECT_EQ(editor->alt_down + editor->shift_down + editor->control_down, 1) << int(c.key);
        press(c.key, 0);
        EXPECT_EQ(*c.flag, 0) << int(c.key);
    }

    // Letting Control go in logic mode drops the link start, unless a press is under way.
    const component_logic_node_definition node;
    editor->vehicle_editor_set_mode(mode_logic);
    // The start node is set anew in each round because the second one drops it: with the press
    // active the release of Control leaves &node in place, without it the pointer becomes null.
    // The node's content plays no part, just its address.
    for (uint8_t press_active : {1, 0})
    {
        editor->link_start_node = &node;
        editor->left_press_active = press_active;
        press(key_left_control);
        EXPECT_EQ(editor->control_down, 1);
        press(key_left_control, 0);
        EXPECT_EQ(editor->control_down, 0);
        EXPECT_EQ(editor->link_start_node, press_active != 0 ? &node : nullptr) << int(press_active);
    }
    editor->left_press_active = 0;

    // F11 shows the export dialog; keys then reach no shortcut outside the workbench view.
    press(e_key_code(key_f1 + 10));
    // The key code is built as key_f1 + 10, which relies on the function keys being consecutive.
    EXPECT_EQ(root.view, 17);
    // In the workbench view this key switched the mode to erase and back, so an unchanged logic
    // mode shows that it was held back.
    press(letter('x'));
    EXPECT_EQ(editor->mode, mode_logic);
}

// The history cursor serves as the measure: an undo lowers it by one and a redo raises it by one,
// so no vehicle content has to be compared.
TEST_F(vehicle_editor_keys, control_z_undoes_and_control_y_or_shift_redoes_while_their_button_is_enabled)
{
    auto press = [&](e_key_code key, uint32_t action = 1) {
        return editor->on_key(world().platform, data, handover, game_to_logic, key, action);
    };
    // Presses the held keys in order, then the key, then lets the held ones go, so that no
    // modifier leaks into the next chord. The key itself gets a press and no release.
    auto chord = [&](std::initializer_list<e_key_code> held, e_key_code key) {
        for (e_key_code k : held)
            press(k);
        press(key);
        for (e_key_code k : held)
            press(k, 0);
    };
    // Two empty placement steps: entries 0..3, the cursor after the second.
    editor->history.push_components_added({}, editor.get());
    editor->history.push_components_added({}, editor.get());
    const uint32_t top = editor->history.cursor;
    // The cursor is unsigned, so top - 2 below would wrap round to a huge number if fewer than two
    // steps were recorded.
    ASSERT_GE(top, 2u);

    press(letter('z'));
    EXPECT_EQ(editor->history.cursor, top) << "z alone is no shortcut";
    chord({key_left_control}, letter('z'));
    EXPECT_EQ(editor->history.cursor, top - 1);
    chord({key_left_control}, letter('z'));
    EXPECT_EQ(editor->history.cursor, top - 2);
    chord({key_left_control}, letter('y'));
    EXPECT_EQ(editor->history.cursor, top - 1);
    chord({key_left_control, key_left_shift}, letter('z'));
    EXPECT_EQ(editor->history.cursor, top) << "Control + Shift + z redoes";

    // The button is found by its position in the toolbar, so this index has to follow any change
    // in the order of the buttons.
    c_ui_element_point_button* undo_button = editor->ui_root->top_toolbar->buttons[6];
    undo_button->enabled = 0;
    // The cursor is back at top, where the same chord undid a step before, so the disabled button
    // is the one thing that can keep it there. Enabling it again makes the chord work.
    chord({key_left_control}, letter('z'));
    EXPECT_EQ(editor->history.cursor, top) << "a disabled undo button keeps the key from undoing";
    undo_button->enabled = 1;
    chord({key_left_control}, letter('z'));
    EXPECT_EQ(editor->history.cursor, top - 1);
}

TEST_F(vehicle_editor_keys, control_s_asks_for_a_save_view_outside_the_free_camera_and_f_focuses_the_target)
{
    auto press = [&](e_key_code key, uint32_t action = 1) {
        return editor->on_key(world().platform, data, handover, game_to_logic, key, action);
    };
    // Returns the commands queued by this one stroke: the list is emptied first, and both keys are
    // released so that neither Control nor s stays held for the next call.
    auto control_s = [&] {
        editor->ui.commands.clear();
        press(key_left_control);
        press(letter('s'));
        press(letter('s'), 0);
        press(key_left_control, 0);
        std::vector<uint32_t> commands;
        for (uint32_t command : editor->ui.commands)
            commands.push_back(command);
        return commands;
    };
    data.persistent.editor_preferences.camera_mode = 1;
    EXPECT_TRUE(control_s().empty()) << "the free camera's s only moves it";
    data.persistent.editor_preferences.camera_mode = 0;
    EXPECT_EQ(control_s(), std::vector<uint32_t>{3});
    // The same stroke queues command 87 in place of 3 once the editor is in selection mode with
    // clipboard_state at 1.
    editor->vehicle_editor_set_mode(mode_selection);
    editor->clipboard_state = 1;
    EXPECT_EQ(control_s(), std::vector<uint32_t>{87}) << "a placed clipboard saves the selection";
    editor->clipboard_state = 0;

    // "f": the orbit turns about the hovered voxel.
    editor->vehicle_editor_set_mode(mode_build);
    editor->vehicle->transform.m[12] = 10.0;
    editor->is_hovering_vehicle = 1;
    editor->cursor_body_index = 0;
    // A voxel is a quarter of a unit wide in these numbers: x is 10 + 2 * 0.25 = 10.5 and z is -4
    // * 0.25 = -1.0. The vehicle's own position has to be added, which is why it was moved to x =
    // 10 above.
    editor->cursor_voxel = {2, 0, -4};
    press(letter('f'));
    EXPECT_NEAR(editor->camera_focus_target.x, 10.5, 1e-6);
    EXPECT_NEAR(editor->camera_focus_target.y, 0.0, 1e-6);
    EXPECT_NEAR(editor->camera_focus_target.z, -1.0, 1e-6);
}

// Each refused case breaks one condition and meets the others: a drag with one piece, two pieces
// without a drag, then one piece in the wrong mode. The turns that follow meet all three.
TEST_F(vehicle_editor_keys, rotate_keys_turn_one_previewed_piece_and_nothing_while_dragging_or_with_more)
{
    // Passes on what the press returned and then releases the key, so that repeated turns are
    // separate presses.
    auto press = [&](e_key_code key) {
        const bool used = editor->on_key(world().platform, data, handover, game_to_logic, key, 1);
        editor->on_key(world().platform, data, handover, game_to_logic, key, 0);
        return used;
    };
    auto rotation = [&] {
        const mm_mat3_s32 r = editor->placement.placed_rotation();
        return std::vector<int32_t>(r.m, r.m + 9);
    };
    const std::vector<int32_t> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    editor->vehicle_editor_set_mode(mode_build);
    // Both matrices are reset because the test compares the resulting placed rotation with the
    // identity and with exact quarter turns.
    math_mat3_s32_identity(editor->placement.base);
    math_mat3_s32_identity(editor->placement.rotation);
    editor->placement_list.clear();
    editor->placement_list.push_back({});

    editor->is_dragging = 1;
    EXPECT_FALSE(press(letter('k')));
    EXPECT_EQ(rotation(), identity) << "a drag keeps its turn";
    editor->is_dragging = 0;
    editor->placement_list.push_back({});
    EXPECT_FALSE(press(letter('k')));
    EXPECT_EQ(rotation(), identity) << "two previewed pieces keep their turn";
    editor->vehicle_editor_set_mode(mode_erase);
    // The list is filled after the mode change, so it holds exactly one piece whatever the change
    // did to it.
    editor->placement_list.clear();
    editor->placement_list.push_back({});
    EXPECT_FALSE(press(letter('k'))) << "only the build mode turns a piece";
    EXPECT_EQ(rotation(), identity);

    // j, k and l turn about x, y and z, one quarter each, after the turns made before.
    editor->vehicle_editor_set_mode(mode_build);
    editor->placement_list.clear();
    editor->placement_list.push_back({});
    EXPECT_TRUE(press(letter('k')));
    EXPECT_EQ(rotation(), (std::vector<int32_t>{0, 0, 1, 0, 1, 0, -1, 0, 0}));
    EXPECT_TRUE(press(letter('j')));
    // Read as rows, this is the k matrix times the j matrix {1, 0, 0, 0, 0, -1, 0, 1, 0}. The
    // opposite order would give {0, 0, 1, 1, 0, 0, 0, 1, 0}, so the check fixes the order of the
    // product too.
    EXPECT_EQ(rotation(), (std::vector<int32_t>{0, 1, 0, 0, 0, -1, -1, 0, 0}));
    // Three more j complete a full turn about x and leave the single k, which three more k then
    // complete. The j turns have to be finished first, as turns about different axes do not
    // commute.
    press(letter('j'));
    press(letter('j'));
    press(letter('j'));
    press(letter('k'));
    press(letter('k'));
    press(letter('k'));
    EXPECT_EQ(rotation(), identity);
    EXPECT_TRUE(press(letter('l')));
    EXPECT_EQ(rotation(), (std::vector<int32_t>{0, -1, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(vehicle_editor_keys, the_pads_back_button_leaves_the_editor)
{
    // Looking the action up by name keeps the test on the pad and button it is bound to, whatever
    // those are.
    const c_input_action* back = input_get_bindings().find_by_name(mm_string("action_ui_back"));
    ASSERT_NE(back, nullptr);
    mm_platform_pad pad;
    pad.id = back->pad_index;
    // Counts command 28 over the whole list, which is not cleared in between, so the expected
    // counts are running totals.
    auto left = [&] {
        uint32_t count = 0;
        for (uint32_t command : editor->ui.commands)
            count += command == 28u ? 1u : 0u;
        return count;
    };
    // Neither a release of the right button nor a press of its neighbour may queue the command.
    editor->on_key_binding(world().platform, data, handover, game_to_logic, pad, back->gamepad_button, 0);
    editor->on_key_binding(world().platform, data, handover, game_to_logic, pad, back->gamepad_button + 1, 1);
    EXPECT_EQ(left(), 0u);
    editor->on_key_binding(world().platform, data, handover, game_to_logic, pad, back->gamepad_button, 1);
    EXPECT_EQ(left(), 1u);
    // The right button on another pad adds nothing, so the total stays at 1.
    pad.id = back->pad_index + 1;
    editor->on_key_binding(world().platform, data, handover, game_to_logic, pad, back->gamepad_button, 1);
    EXPECT_EQ(left(), 1u);
}

}

// The save dialog gives its name box the keyboard when shown: typed letters land in the box
// and Enter confirms the name, with no editor shortcut on the way (b, u and g are tools).
TEST_F(vehicle_editor_keys, the_shown_name_dialog_takes_the_typed_name_and_enter)
{
    ASSERT_NE(editor->ui_root, nullptr);
    c_ui_vehicle_editor_interface& root = *editor->ui_root;
    root.show_view(editor->ui.ctx, 5);
    c_ui_element_save_new_file_dialog& dialog = *root.dialog_vehicle_name;
    dialog.update(world().platform, editor->ui.ctx);
    // Emptied after the dialog is shown and updated, so that the final comparison sees just what
    // the typing and Enter queued.
    editor->ui.commands.clear();
    for (const char c : std::string("bug"))
    {
        // Each letter is sent twice, as a key and as a character. The key must be swallowed by the
        // box, while the character is what adds to the text.
        editor->on_key(world().platform, data, handover, game_to_logic, letter(c), 1);
        EXPECT_TRUE(editor->on_text_input(world().platform, data, handover, game_to_logic, uint32_t(c)));
    }
    EXPECT_EQ(std::string(dialog.name_editbox->content->text.c_str()), "bug");
    EXPECT_EQ(editor->mode, mode_build);
    editor->on_key(world().platform, data, handover, game_to_logic, key_enter, 1);
    std::vector<uint32_t> queued;
    for (const uint32_t command : editor->ui.commands)
        queued.push_back(command);
    // Comparing the whole list also rules out a second confirmation or a stray command from one of
    // the letters.
    EXPECT_EQ(queued, (std::vector<uint32_t>{ui_command_confirm_save_as_new}));
}

// In the microcontroller mode the sub-editor's boxes live in the editor's UI: typed text and
// held-key repeats reach the box holding the keyboard there (a constant's value, a script, a
// design's name could not be typed in the running game).
TEST_F(vehicle_editor_keys, typed_text_reaches_the_box_with_the_keyboard_in_the_microcontroller_mode)
{
    class repeat_box : public typing_box
    {
    public:
        // Counted apart from the characters, so the test can tell that the held backspace came
        // through here and not as text.
        bool on_key_repeat(mm_ui_context&, mm_ui_command_queue&, e_key_code) override
        {
            ++repeats;
            return true;
        }
        uint32_t repeats = 0;
    };
    repeat_box box;
    ui_give_keyboard(editor->ui.ctx, box);
    // The mode is assigned directly, without the mode-switching method, so the box that was just
    // given the keyboard keeps it.
    editor->mode = mode_microcontroller;
    EXPECT_TRUE(editor->on_text_input(world().platform, data, handover, game_to_logic, uint32_t('7')));
    editor->on_key_ui(world().platform, data, handover, game_to_logic, key_backspace);
    EXPECT_EQ(box.characters, 1u);
    EXPECT_EQ(box.repeats, 1u);
    editor->mode = mode_build;
    // The box is a local and ends with this test, so the UI context must not go on pointing at it.
    editor->ui.ctx.captured = nullptr;
}
