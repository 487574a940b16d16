#include "game/editors/vehicle/c_game_state_vehicle_editor.h"

#include "engine/platform/mm_platform_input.h"
#include "game/services/input/c_input_bindings.h"

namespace
{
bool is_action(const char* name, e_key_code key)
{
    const c_input_action* action = input_get_bindings().find_by_name(mm_string(name));
    return action != nullptr && action->key == uint32_t(key);
}

e_key_code letter(char c)
{
    return e_key_code(key_a + (c - 'a'));
}

// Quarter turns about x, y and z, as the placement keys turn a block.
mm_mat3_s32 quarter_turn(uint32_t axis)
{
    static const int32_t rows[3][9] = {
        {1, 0, 0, 0, 0, -1, 0, 1, 0},
        {0, 0, 1, 0, 1, 0, -1, 0, 0},
        {0, -1, 0, 1, 0, 0, 0, 0, 1},
    };
    mm_mat3_s32 turn;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            turn.m[c * 3 + r] = rows[axis][r * 3 + c];
    return turn;
}
}

bool c_game_state_vehicle_editor::vehicle_editor_clipboard_key(e_key_code key)
{
    const bool control = control_down != 0;
    if (clipboard_state == 0)
    {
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
