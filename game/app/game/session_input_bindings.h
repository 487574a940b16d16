#pragma once

#include "game/services/input/c_input_action.h"

#include <cstdint>

// The bindings the running game's input reads by role, each found once by its name in the
// process's bindings table.
enum e_session_binding : uint32_t
{
    session_binding_up,
    session_binding_down,
    session_binding_left,
    session_binding_right,
    session_binding_crouch,
    session_binding_jump,
    session_binding_trim,
    session_binding_sprint,
    session_binding_walk,
    session_binding_trigger,
    session_binding_pedal_left,
    session_binding_pedal_right,
    session_binding_throttle_up,
    session_binding_throttle_down,
    session_binding_pause,
    session_binding_photo_mode,
    session_binding_creative_menu,
    session_binding_ui_navigate_x,
    session_binding_ui_navigate_y,
    session_binding_ui_select,
    session_binding_ui_back,
    session_binding_ui_context,
    session_binding_ui_tab_left,
    session_binding_ui_tab_right,
    session_binding_move_x,
    session_binding_move_y,
    session_binding_view_x,
    session_binding_view_y,
    session_binding_axis_1,
    session_binding_count = session_binding_axis_1 + 8,
};

// The held-action bit of each of the first fourteen roles; hotkey n holds bit 15 + n - 1.
constexpr uint32_t session_held_action_bits[session_binding_trigger + 5] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13,
                                                                           14};
constexpr uint32_t session_hotkey_first_bit = 15;

// The current binding of a role.
const c_input_action& session_binding(e_session_binding role);

// An input action's match with one event of each kind; an unbound input matches nothing.
inline bool session_binding_matches_key(const c_input_action& action, uint32_t key)
{
    return action.key != input_key_none && action.key == key;
}
inline bool session_binding_matches_mouse_button(const c_input_action& action, uint32_t button)
{
    return action.mouse_button != input_mouse_button_none && action.mouse_button == button;
}
inline bool session_binding_matches_pad_button(const c_input_action& action, int32_t pad, uint32_t button)
{
    return action.pad_index != input_pad_none && action.pad_index == pad &&
           action.gamepad_button != input_gamepad_button_none && action.gamepad_button == button;
}
// The value of an axis binding for this pad (negated when inverted); false when the binding
// names another pad or no axis below `axis_count`.
bool session_binding_axis_value(const c_input_action& action, int32_t pad, const float* axes, uint32_t axis_count,
                                float& value);
