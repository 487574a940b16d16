/*
 * Routes the editor's keyboard and gamepad input. The microcontroller sub-editor takes every key
 * in its mode; otherwise a key passes Tab and camera releases, then the focused element, then the
 * modifiers, and at last the editor's shortcuts. That order matters, because text typed into a
 * field must not trigger shortcuts, while a camera release has to get through regardless.
 * Shortcuts either act at once or push a UI command for later handling.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform_input.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/checks/vehicle_grid.h"
#include "game/editors/vehicle/commands/e_vehicle_editor_ui_command.h"
#include "game/editors/vehicle/input/editor_key_actions.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/services/input/c_input_bindings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/scene/c_scene.h"

namespace
{

constexpr int32_t view_export = 17;
// The top toolbar's undo, redo and eraser buttons, by their place on the toolbar.
constexpr uint32_t undo_button = 6;
constexpr uint32_t redo_button = 7;
constexpr uint32_t eraser_button = 9;

bool is_action(const char* name, e_key_code key)
{
    return editor_key_is_action(name, key);
}

// Either Control key or either super key counts, so shortcuts work with both.
bool is_control(e_key_code key)
{
    return key == key_left_control || key == key_right_control || key == key_left_super || key == key_right_super;
}
}

// False means that no element has the keyboard and the character was not taken.
bool c_game_state_vehicle_editor::on_text_input(mm_platform&, c_application_data&, c_game_state_switch&,
                                                c_event_game_to_logic_queue&, uint32_t code_point)
{
    // The microcontroller sub-editor's boxes (node search, property fields, script, file
    // names) hang in this same UI, so its typed text goes the same way.
    mm_ui_element* focused = ui_keyboard_element(ui.ctx);
    if (focused == nullptr)
        return false;
    focused->on_char(ui.ctx, ui.commands, code_point);
    return true;
}

// Repeats go only to the focused element; holding a key fires no editor shortcut from here.
void c_game_state_vehicle_editor::on_key_ui(mm_platform&, c_application_data&, c_game_state_switch&,
                                            c_event_game_to_logic_queue&, e_key_code key)
{
    if (mm_ui_element* focused = ui_keyboard_element(ui.ctx))
        focused->on_key_repeat(ui.ctx, ui.commands, key);
}

void c_game_state_vehicle_editor::on_key_binding(mm_platform&, c_application_data&, c_game_state_switch&,
                                                 c_event_game_to_logic_queue&, const mm_platform_pad& pad,
                                                 uint32_t button, uint32_t pressed)
{
    // The binding has to match both the pad and the button, and only the press counts, so the
    // release doesn't ask to leave a second time.
    const c_input_action* back = input_get_bindings().find_by_name(mm_string("action_ui_back"));
    if (back != nullptr && pressed == 1 && back->pad_index == pad.id && back->gamepad_button == button)
        ui.commands.push_back(ui_command_leave_editor);
}

// An action of 1 is a press, and anything else is handled as a release. The result tells whether
// the key was used.
bool c_game_state_vehicle_editor::on_key(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                         c_event_game_to_logic_queue&, e_key_code key, uint32_t action)
{
    if (mode == mode_microcontroller)
    {
        if (services != nullptr)
            services->on_key(platform, key, action);
        // Taken even when there are no services, so no vehicle shortcut runs behind the
        // sub-editor.
        return true;
    }
    // The timelapse panel would take the key here; it has no key handling of its own yet.
    const bool pressed = action == 1;
    const bool editing_view = ui_root != nullptr && ui_root->view == c_ui_vehicle_editor_interface::view_editing;
    bool used = false;

    if (key == key_tab && pressed && editing_view)
    {
        // Showing the chooser switches to build mode, but hiding it leaves the mode alone. The key
        // then carries on to the focused element.
        ui_root->set_chooser_shown(ui.ctx, !ui_root->is_chooser_shown());
        if (ui_root->is_chooser_shown())
            vehicle_editor_set_mode(mode_build);
        used = true;
    }

    // Pairs an action with the movement flag it drives, so that the press and release loops share
    // one table.
    struct camera_key
    {
        const char* action;
        uint8_t* flag;
    };
    const camera_key camera_keys[] = {
        {"action_editor_camera_forward", &camera_move_forward}, {"action_editor_camera_back", &camera_move_back},
        {"action_editor_camera_left", &camera_move_left},       {"action_editor_camera_right", &camera_move_right},
        {"action_editor_camera_up", &camera_move_up},           {"action_editor_camera_down", &camera_move_down},
    };
    const bool free_camera = *camera_mode == 1;
    // Releases are handled before the focused element can return early. Otherwise a field that
    // gained focus while a key was held would swallow the release, and the camera would keep
    // moving.
    if (free_camera && !pressed)
        for (const camera_key& c : camera_keys)
            if (is_action(c.action, key))
                *c.flag = 0;

    // A key the focused element takes (typing a name) is nothing else.
    if (mm_ui_element* focused = ui_keyboard_element(ui.ctx))
        if (focused->on_key(platform, ui.ctx, ui.commands, key, action))
            return true;

    if (key == key_left_alt || key == key_right_alt)
        alt_down = pressed ? 1 : 0;
    if (is_control(key))
    {
        control_down = pressed ? 1 : 0;
        // Letting Control go ends a chain of links begun with it.
        if (!pressed && mode == mode_logic && left_press_active == 0)
        {
            link_start_node = nullptr;
            link_start_voxel = {};
        }
    }
    if (key == key_left_shift || key == key_right_shift)
        shift_down = pressed ? 1 : 0;

    // Outside the editing view only the handling above applies: modifiers, camera releases and the
    // focused element.
    if (!editing_view)
        return used;
    // Digits return at once, so they are never matched against the bound actions below. Key "3",
    // for example, gives 3 - 1 = slot 2.
    if (pressed && key >= key_0 && key <= key_0 + 9)
    {
        vehicle_editor_set_mode(mode_build);
        // "1" to "9" are slots 0 to 8, "0" the tenth.
        vehicle_editor_select_hotbar_slot(key == key_0 ? 9u : uint32_t(key - key_0) - 1u);
        return true;
    }
    // Everything from here on answers to a press only.
    if (!pressed)
        return used;

    // The camera turns about what is pointed at.
    if (is_action("action_editor_camera_set_origin", key))
    {
        // Goes from the body's voxel to a point in the vehicle's grid and from there to the world
        // in doubles. It dereferences the body, so each branch below makes sure there is one
        // first.
        const auto world_of = [&](const vehicle_voxel_address& at) {
            const mm_vec3 p = vehicle_grid_point(*at.body, at.voxel_position);
            return math_mat4_f64_transform_point(vehicle->transform, {double(p.x), double(p.y), double(p.z)});
        };
        // What counts as pointed at depends on the mode: a logic port, a component with
        // properties, the middle of the selection box, or the voxel under the cursor. If nothing
        // qualifies, the old target stays, but the key still counts as used.
        if (mode == mode_logic && hovered_logic_node != nullptr && hovered_logic_voxel.body != nullptr)
            camera_focus_target = world_of(hovered_logic_voxel);
        else if (mode == mode_select && hovered_component != nullptr && hovered_component->body != nullptr &&
                 hovered_component->has_properties())
            camera_focus_target = world_of({hovered_component->voxel_position, hovered_component->body});
        else if (mode == mode_selection)
            camera_focus_target = math_mat4_f64_transform_point(
                selection_transform, {(selection_box.min.x + selection_box.max.x) * 0.5,
                                      (selection_box.min.y + selection_box.max.y) * 0.5,
                                      (selection_box.min.z + selection_box.max.z) * 0.5});
        else if (mode != mode_logic && mode != mode_select && is_hovering_vehicle != 0 &&
                 cursor_body_index < vehicle->bodies.size())
            camera_focus_target = world_of({cursor_voxel, vehicle->bodies.get(cursor_body_index)});
        used = true;
    }

    // Undo (Control + "z") and redo (Control + Shift + "z", Control + "y"), each with the
    // click at a random pitch, while their toolbar button is enabled.
    const auto toolbar_enabled = [&](uint32_t index) {
        // A toolbar or button that doesn't exist counts as enabled, so the shortcut doesn't depend
        // on it.
        const c_ui_element_point_button* button =
            ui_root->top_toolbar != nullptr ? ui_root->top_toolbar->buttons[index] : nullptr;
        return button == nullptr || button->enabled != 0;
    };
    // Letter keys are counted from key_a, which puts "z" at key_a + 25. Undo needs Shift up and
    // the "z" form of redo needs it down, so one key press can't mean both.
    const bool undo_key = control_down != 0 && shift_down == 0 && key == key_a + ('z' - 'a');
    const bool redo_key = control_down != 0 && ((shift_down != 0 && key == key_a + ('z' - 'a')) ||
                                                key == key_a + ('y' - 'a'));
    if ((undo_key && toolbar_enabled(undo_button)) || (redo_key && toolbar_enabled(redo_button)))
    {
        if (undo_key)
            undo();
        else
            redo();
        play_click_sound();
        return true;
    }
    // Control + "s" asks for the save view as its toolbar button does (the selection's
    // while a clipboard is placed); not in the free camera, whose "s" moves it back.
    if (control_down != 0 && key == key_a + ('s' - 'a') && !free_camera)
    {
        ui.commands.push_back(mode == mode_selection && clipboard_state != 0 ? ui_command_open_save_selection
                                                                               : ui_command_open_save_vehicle);
        return true;
    }
    if (is_action("action_editor_spawn_vehicle", key))
    {
        ui.commands.push_back(ui_command_spawn_vehicle);
        used = true;
    }
    // A quarter turn of the previewed piece about the vehicle's x, y or z (rows), only while
    // one piece is previewed and nothing is dragged.
    const char* const rotations[3] = {"action_editor_rotate_x", "action_editor_rotate_y", "action_editor_rotate_z"};
    // Each axis is checked in turn without stopping at a match, so a key bound to two axes turns
    // the piece about both.
    for (uint32_t axis = 0; axis < 3; ++axis)
        if (is_dragging == 0 && mode == mode_build && placement_list.size() == 1 && is_action(rotations[axis], key))
        {
            vehicle_editor_rotate_placement(editor_key_quarter_turn(axis));
            used = true;
        }
    const char* const flips[3] = {"action_editor_flip_x", "action_editor_flip_y", "action_editor_flip_z"};
    for (uint32_t axis = 0; axis < 3; ++axis)
        if (is_dragging == 0 && is_action(flips[axis], key))
        {
            // Bits 1, 2 and 4 stand for x, y and z, and the flags index the eight variants.
            const uint8_t bit = uint8_t(1u << axis);
            if (selected_definition != nullptr)
            {
                // With flags 1, a flip in y gives 1 ^ 2 = 3 and picks variant 3; the same key
                // again gives 3 ^ 2 = 1 and returns to the first. If the slot is empty, the
                // selection stays unchanged.
                const component_definition* flipped = selected_definition->variants[(selected_definition->mirror_flags ^ bit) & 7u];
                if (flipped != nullptr)
                    selected_definition = flipped;
            }
            // The loaded design keeps its own flags and is flipped by the same bit, whether or not
            // a definition is selected.
            if (microcontroller_definition != nullptr)
                microcontroller_definition->set_mirror_flags(uint8_t(microcontroller_definition->transform_index ^ bit));
            used = true;
        }
    if (is_action("action_editor_show_rotation_ui", key))
    {
        *show_rotation_ui = !*show_rotation_ui;
        used = true;
    }
    // Sets the flags that the release loop near the top clears. Matching doesn't end the function,
    // so a key also bound to a later action triggers that one too.
    if (free_camera)
        for (const camera_key& c : camera_keys)
            if (is_action(c.action, key))
            {
                *c.flag = 1;
                used = true;
            }
    // Pressing it in any other mode starts erasing, and pressing it while erasing goes back to
    // building. With Control held, or with the toolbar button disabled, the key is left unused.
    if (is_action("action_editor_toggle_eraser", key) && control_down == 0)
    {
        const c_ui_element_point_button* eraser =
            ui_root->top_toolbar != nullptr ? ui_root->top_toolbar->buttons[eraser_button] : nullptr;
        if (eraser == nullptr || eraser->enabled != 0)
        {
            vehicle_editor_set_mode(mode == mode_erase ? mode_build : mode_erase);
            play_click_sound();
            used = true;
        }
    }
    if (is_action("action_editor_camera_zoom_out", key))
    {
        zoom_camera(-1.0f);
        used = true;
    }
    if (is_action("action_editor_camera_zoom_in", key))
    {
        zoom_camera(1.0f);
        used = true;
    }
    // The show/hide of the selection comes with the selection grid's toolshelf.
    if (mode == mode_selection && vehicle_editor_clipboard_key(key))
        used = true;
    // Function keys are counted from key_f1, so this is F11.
    if (key == key_f1 + 10)
    {
        ui_root->show_view(ui.ctx, view_export);
        used = true;
    }
    return used;
}
