#pragma once

#include <cstdint>

// The engine's key set. The values are stored in input bindings and compared by the
// application, so they never change.
enum e_key_code : uint32_t
{
    key_space = 0,
    key_apostrophe = 1,
    key_comma = 2,
    key_minus = 3,
    key_period = 4,
    key_slash = 5,
    key_semicolon = 6,
    key_equal = 7,
    key_left_bracket = 8,
    key_backslash = 9,
    key_right_bracket = 10,
    key_grave_accent = 11,
    key_0 = 12, // digits 0 to 9: 12 to 21
    key_a = 22, // letters A to Z: 22 to 47
    key_f1 = 48, // F1 to F12: 48 to 59
    key_escape = 60,
    key_enter = 61,
    key_tab = 62,
    key_backspace = 63,
    key_insert = 64,
    key_delete = 65,
    key_left = 66,
    key_right = 67,
    key_down = 68,
    key_up = 69,
    key_page_down = 70,
    key_page_up = 71,
    key_home = 72,
    key_end = 73,
    key_caps_lock = 74,
    key_scroll_lock = 75,
    key_num_lock = 76,
    key_print_screen = 77,
    key_pause = 78,
    key_kp_0 = 79, // keypad 0 to 9: 79 to 88
    key_kp_decimal = 89,
    key_kp_divide = 90,
    key_kp_multiply = 91,
    key_kp_subtract = 92,
    key_kp_add = 93,
    key_kp_enter = 94,
    key_kp_equal = 95,
    key_left_shift = 96,
    key_left_control = 97,
    key_left_alt = 98,
    key_left_super = 99,
    key_right_shift = 100,
    key_right_control = 101,
    key_right_alt = 102,
    key_right_super = 103,
    key_menu = 104,
    key_code_count = 105,
    key_none = 106, // "no key" in input bindings; never produced by the platform
};

// The engine code of a GLFW key constant, or -1 for keys outside the engine's set (F13 and
// above, the two world keys, unknown keys).
int32_t platform_key_code_from_glfw(int glfw_key);
