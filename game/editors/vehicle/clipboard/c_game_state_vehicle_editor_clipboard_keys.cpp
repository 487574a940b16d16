/*
 * Routes a key press to the clipboard: in state 0 it can start a copy or cut of the selection, and
 * otherwise it pastes, turns or flips the clipboard, returning whether the key was used.
 */
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform_input.h"
#include "game/editors/vehicle/input/editor_key_actions.h"
#include "game/editors/vehicle/preview/placement_geometry.h"

namespace
{
bool is_action(const char* name, e_key_code key)
{
    return editor_key_is_action(name, key);
}

e_key_code letter(char c)
{
    // Needs a lowercase letter, and key codes that run in alphabetical order from key_a.
    return e_key_code(key_a + (c - 'a'));
}

// The rotate keys' quarter turns, as the clipboard's orientation keeps them (columns).
mm_mat3_s32 quarter_turn(uint32_t axis)
{
    return mat3_s32_transpose(editor_key_quarter_turn(axis));
}
}

bool c_game_state_vehicle_editor::vehicle_editor_clipboard_key(e_key_code key)
{
    const bool control = control_down != 0;
    if (clipboard_state == 0)
    {
        // In this state the paste, rotate and flip keys are reported as unused.
        if (!control || (key != letter('c') && key != letter('x')))
            return false;
        vehicle_editor_copy_selection(key == letter('x'));
        return true;
    }
    bool used = false;
    if (control && key == letter('v'))
    {
        vehicle_editor_paste_clipboard();
        used = true;
    }
    const char* const rotations[3] = {"action_editor_rotate_x", "action_editor_rotate_y", "action_editor_rotate_z"};
    const char* const flips[3] = {"action_editor_flip_x", "action_editor_flip_y", "action_editor_flip_z"};
    // No early return: a key bound to several of these actions performs each of them, and holding
    // Control does not stop a turn or flip.
    for (uint32_t axis = 0; axis < 3; ++axis)
    {
        if (is_action(rotations[axis], key))
        {
            vehicle_editor_rotate_clipboard(quarter_turn(axis));
            used = true;
        }
        if (is_action(flips[axis], key))
        {
            vehicle_editor_flip_clipboard(axis);
            used = true;
        }
    }
    return used;
}
