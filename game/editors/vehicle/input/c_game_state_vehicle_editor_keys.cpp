#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform_input.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "game/editors/vehicle/c_microcontroller_editor_services.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/input/c_input_bindings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/scene/c_scene.h"

namespace
{
// UI commands the keys post.
constexpr uint32_t command_spawn_vehicle = 27;
constexpr uint32_t command_leave_editor = 28;
constexpr int32_t view_export = 17;
// The top toolbar's undo, redo and eraser buttons, by their place on the toolbar.
constexpr uint32_t undo_button = 6;
constexpr uint32_t redo_button = 7;
constexpr uint32_t eraser_button = 9;

bool is_action(const char* name, e_key_code key)
{
    const c_input_action* action = input_get_bindings().find_by_name(mm_string(name));
    return action != nullptr && action->key == uint32_t(key);
}

bool is_control(e_key_code key)
{
    return key == key_left_control || key == key_right_control || key == key_left_super || key == key_right_super;
}
}

bool c_game_state_vehicle_editor::on_text_input(mm_platform&, c_application_data&, c_game_state_switch&,
                                                c_event_game_to_logic_queue&, uint32_t code_point)
{
    // The microcontroller sub-editor and the timelapse panel take no typed text here yet:
    // their services give no text entry point.
    if (mode == mode_microcontroller)
        return false;
    mm_ui_element* focused = ui.ctx.modal;
    if (focused == nullptr)
        return false;
    focused->on_char(ui.ctx, ui.commands, code_point);
    return true;
}

void c_game_state_vehicle_editor::on_key_ui(mm_platform&, c_application_data&, c_game_state_switch&,
                                            c_event_game_to_logic_queue&, e_key_code key)
{
    if (mode == mode_microcontroller)
        return;
    if (mm_ui_element* focused = ui.ctx.modal)
        focused->on_key_repeat(ui.ctx, ui.commands, key);
}

void c_game_state_vehicle_editor::on_key_binding(mm_platform&, c_application_data&, c_game_state_switch&,
                                                 c_event_game_to_logic_queue&, const mm_platform_pad& pad,
                                                 uint32_t button, uint32_t pressed)
{
    const c_input_action* back = input_get_bindings().find_by_name(mm_string("action_ui_back"));
    if (back != nullptr && pressed == 1 && back->pad_index == pad.id && back->gamepad_button == button)
        ui.commands.push_back(command_leave_editor);
}

bool c_game_state_vehicle_editor::on_key(mm_platform& platform, c_application_data&, c_game_state_switch&,
                                         c_event_game_to_logic_queue&, e_key_code key, uint32_t action)
{
    if (mode == mode_microcontroller)
    {
        if (services != nullptr)
            services->on_key(platform, key, action);
        return true;
    }
    // The timelapse panel would take the key here; it has no key handling of its own yet.
    const bool pressed = action == 1;
    const bool editing_view = ui_root != nullptr && ui_root->view == c_ui_vehicle_editor_interface::view_editing;
    bool used = false;

    if (key == key_tab && pressed && editing_view)
    {
        ui_root->set_chooser_shown(ui.ctx, !ui_root->is_chooser_shown());
        if (ui_root->is_chooser_shown())
            vehicle_editor_set_mode(mode_build);
        used = true;
    }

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
    if (free_camera && !pressed)
        for (const camera_key& c : camera_keys)
            if (is_action(c.action, key))
                *c.flag = 0;

    // A key the focused element takes (typing a name) is nothing else.
    if (mm_ui_element* focused = ui.ctx.modal)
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

    if (!editing_view)
        return used;
    if (pressed && key >= key_0 && key <= key_0 + 9)
    {
        vehicle_editor_set_mode(mode_build);
        // "1" to "9" are slots 0 to 8, "0" the tenth.
        vehicle_editor_select_hotbar_slot(key == key_0 ? 9u : uint32_t(key - key_0) - 1u);
        return true;
    }
    if (!pressed)
        return used;

    // Undo (Control + "z") and redo (Control + Shift + "z", Control + "y"), each with the
    // click at a random pitch, while their toolbar button is enabled.
    const auto toolbar_enabled = [&](uint32_t index) {
        const c_ui_element_point_button* button =
            ui_root->top_toolbar != nullptr ? ui_root->top_toolbar->buttons[index] : nullptr;
        return button == nullptr || button->enabled != 0;
    };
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
    // Control + "s" (outside the free camera) opens the save view once the view's refresh
    // is wired.
    if (is_action("action_editor_spawn_vehicle", key))
    {
        ui.commands.push_back(command_spawn_vehicle);
        used = true;
    }
    // Turning the placement (rotate x, y, z) comes with the placement preview.
    const char* const flips[3] = {"action_editor_flip_x", "action_editor_flip_y", "action_editor_flip_z"};
    for (uint32_t axis = 0; axis < 3; ++axis)
        if (dragging == 0 && is_action(flips[axis], key))
        {
            const uint8_t bit = uint8_t(1u << axis);
            if (selected_definition != nullptr)
            {
                const component_definition* flipped = selected_definition->variants[(selected_definition->mirror_flags ^ bit) & 7u];
                if (flipped != nullptr)
                    selected_definition = flipped;
            }
            if (microcontroller_definition != nullptr)
                microcontroller_definition->set_mirror_flags(uint8_t(microcontroller_definition->transform_index ^ bit));
            used = true;
        }
    if (is_action("action_editor_show_rotation_ui", key))
    {
        *show_rotation_ui = !*show_rotation_ui;
        used = true;
    }
    if (free_camera)
        for (const camera_key& c : camera_keys)
            if (is_action(c.action, key))
            {
                *c.flag = 1;
                used = true;
            }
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
    // Focusing the camera on the hovered target and the show/hide of the selection come
    // with the preview and the selection grid.
    if (mode == mode_selection && vehicle_editor_clipboard_key(key))
        used = true;
    if (key == key_f1 + 10)
    {
        ui_root->show_view(ui.ctx, view_export);
        used = true;
    }
    return used;
}
