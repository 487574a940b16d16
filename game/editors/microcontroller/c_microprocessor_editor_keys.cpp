/*
 * Routes key events of the microprocessor editor. Tab is handled first, then a focused text
 * element may take the key and end the handling, and what remains drives zoom, deletion, the held
 * modifiers, undo and redo, and the hotbar. The modifier flags set here are read by the mouse
 * handling too, where they change panning, placing and linking.
 */
#include "game/editors/microcontroller/c_microprocessor_editor.h"

#include "engine/ui/mm_ui.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "game/editors/microcontroller/c_ui_microprocessor_editor_interface.h"
#include "game/editors/microcontroller/e_microprocessor_editor_page.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/logic/c_microprocessor_component_base.h"

namespace
{

constexpr float zoom_key_step = 0.15f;
constexpr uint32_t key_press = 1;

bool is_control(e_key_code key)
{
    return key == key_left_control || key == key_right_control || key == key_left_super || key == key_right_super;
}

} // namespace

void c_microprocessor_editor::on_key(mm_platform& platform, e_key_code key, uint32_t action)
{
    if (ui == nullptr)
        return;
    mm_ui_context& ctx = ui->ctx;
    const bool pressed = action == key_press;

    // The node chooser.
    if (key == key_tab && pressed && view == view_logic && interface != nullptr &&
        interface->component_chooser != nullptr)
    {
        // Tab toggles: it opens the chooser only if it is hidden. Opening also ends box mode and
        // the focus.
        const bool open = interface->component_chooser->shown == 0;
        set_chooser_open(open);
        if (open)
        {
            box_selecting = 0;
            clear_focus();
        }
    }

    // A text box being typed in keeps its keys (the chooser's search box holds the keyboard
    // without being modal), so Delete or a digit there edits the text, not the design.
    if (mm_ui_element* focused = ui_keyboard_element(ctx))
        if (focused->on_key(platform, ctx, ui->commands, key, action))
            return;

    if (view == view_logic && pressed)
    {
        // A larger zoom value shows more of the plane, so minus adds to the target and plus
        // subtracts.
        if (key == key_minus || key == key_kp_subtract)
            zoom_target += zoom_key_step;
        else if (key == key_equal || key == key_kp_add)
            zoom_target -= zoom_key_step;
    }

    // A focused bridge stays.
    if (key == key_delete && pressed && (view == view_logic || selection.size() != 0))
    {
        // A focused node takes precedence, so the selection is deleted only when nothing is
        // focused.
        if (focused_node.kind != 0 && focused_node.node != nullptr)
        {
            delete_focused_node();
        }
        else if (selection.size() != 0)
        {
            delete_selection(selection);
            selection.clear();
            box_selecting = 0;
        }
    }
    else if (key == key_left_alt || key == key_right_alt)
    {
        alt_held = pressed ? 1 : 0;
    }
    else if (is_control(key))
    {
        ctrl_held = pressed ? 1 : 0;
        // Letting go of control ends a chain of links.
        if (!pressed && left_held == 0)
            link_drag = port_pick{};
    }
    else if (key == key_left_shift || key == key_right_shift)
    {
        shift_held = pressed ? 1 : 0;
    }

    // Returning only here lets the modifier flags follow releases, and follow keys in the other
    // views as well.
    if (view != view_logic || !pressed)
        return;

    // History steps wait until a node drag ends, since they could move or delete the very node
    // being dragged.
    const bool dragging = dragged_node.kind != 0;
    if (ctrl_held != 0 && !dragging && (key == key_a + ('z' - 'a') || key == key_a + ('y' - 'a')))
    {
        // Control with Y, or with shift and Z, redoes; control with Z alone undoes. The cursor is
        // checked here as well so that the click sounds only when there is a step to take.
        const bool wants_redo = key == key_a + ('y' - 'a') || shift_held != 0;
        if (wants_redo && history_cursor < history.size())
        {
            redo();
            play_click_sound();
        }
        else if (!wants_redo && history_cursor > 0)
        {
            undo();
            play_click_sound();
        }
    }

    // Copy, cut and paste come with the clipboard's operations.

    // Digits choose hotbar slots, "0" the tenth.
    if (focused_node.kind == 0 && key >= key_0 && key <= key_0 + 9)
    {
        const uint32_t digit = uint32_t(key - key_0);
        // Slots count from zero, so key 1 gives slot 0, key 7 gives slot 6 and key 0 gives slot 9.
        select_hotbar_slot(digit == 0 ? 9 : digit - 1);
    }
}
