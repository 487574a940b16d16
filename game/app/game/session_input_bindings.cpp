/*
 * Resolves each input role to its place in the bindings table once, then reads the live entry
 * there on each lookup, so rebinding needs no refresh here. Axis values go through a separate
 * helper that checks pad and range.
 */
#include "game/app/game/session_input_bindings.h"

#include "game/services/input/c_input_bindings.h"

namespace
{
// The order must match `e_session_binding`, since the role is the index. The last eight names fill
// the slots from `session_binding_axis_1` on, 28 to 35. A name left out would leave a null pointer
// at the end.
constexpr const char* session_binding_names[session_binding_count] = {
    "action_up",
    "action_down",
    "action_left",
    "action_right",
    "action_crouch",
    "action_jump",
    "action_trim",
    "action_sprint",
    "action_walk",
    "action_trigger",
    "action_pedal_left",
    "action_pedal_right",
    "action_throttle_up",
    "action_throttle_down",
    "action_pause",
    "action_photo_mode",
    "action_creative_menu",
    "action_axis_ui_navigate_x",
    "action_axis_ui_navigate_y",
    "action_ui_select",
    "action_ui_back",
    "action_ui_context",
    "action_ui_tab_left",
    "action_ui_tab_right",
    "action_axis_move_x",
    "action_axis_move_y",
    "action_axis_view_x",
    "action_axis_view_y",
    "action_axis_1",
    "action_axis_2",
    "action_axis_3",
    "action_axis_4",
    "action_axis_5",
    "action_axis_6",
    "action_axis_7",
    "action_axis_8",
};

struct session_binding_positions
{
    uint32_t index[session_binding_count] = {};

    session_binding_positions()
    {
        const c_input_bindings& bindings = input_get_bindings();
        for (uint32_t role = 0; role < session_binding_count; ++role)
        {
            // Subtracting the table's start from the found entry gives its position.
            const c_input_action* action = bindings.find_by_name(mm_string(session_binding_names[role]));
            // Every name is in the fixed table of actions.
            index[role] = action != nullptr ? uint32_t(action - bindings.actions) : 0;
        }
    }
};
}

const c_input_action& session_binding(e_session_binding role)
{
    // Positions never change; the bindings at them do, so they are read on every call.
    static const session_binding_positions positions;
    // The role is not range-checked, so it must be below `session_binding_count`.
    return input_get_bindings().actions[positions.index[role]];
}

bool session_binding_axis_value(const c_input_action& action, int32_t pad, const float* axes, uint32_t axis_count,
                                float& value)
{
    // On false `value` keeps what the caller had in it. The sign is tested before the cast to
    // unsigned.
    if (action.pad_index != pad || action.axis < 0 || uint32_t(action.axis) >= axis_count)
        return false;
    value = action.invert ? -axes[action.axis] : axes[action.axis];
    return true;
}
