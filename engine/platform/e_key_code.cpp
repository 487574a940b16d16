#include "engine/platform/e_key_code.h"

#include <GLFW/glfw3.h>

int32_t platform_key_code_from_glfw(int k)
{
    // Runs of GLFW constants that map onto runs of engine codes.
    struct run
    {
        int first_glfw;
        int last_glfw;
        int32_t first_code;
    };
    static constexpr run runs[] = {
        {GLFW_KEY_SPACE, GLFW_KEY_SPACE, key_space},
        {GLFW_KEY_APOSTROPHE, GLFW_KEY_APOSTROPHE, key_apostrophe},
        {GLFW_KEY_COMMA, GLFW_KEY_SLASH, key_comma}, // comma, minus, period, slash
        {GLFW_KEY_SEMICOLON, GLFW_KEY_SEMICOLON, key_semicolon},
        {GLFW_KEY_EQUAL, GLFW_KEY_EQUAL, key_equal},
        {GLFW_KEY_LEFT_BRACKET, GLFW_KEY_RIGHT_BRACKET, key_left_bracket},
        {GLFW_KEY_GRAVE_ACCENT, GLFW_KEY_GRAVE_ACCENT, key_grave_accent},
        {GLFW_KEY_0, GLFW_KEY_9, key_0},
        {GLFW_KEY_A, GLFW_KEY_Z, key_a},
        {GLFW_KEY_F1, GLFW_KEY_F12, key_f1},
        {GLFW_KEY_ESCAPE, GLFW_KEY_DELETE, key_escape}, // escape, enter, tab, backspace, insert, delete
        // GLFW orders right, left, down, up and page up, page down; the engine does not.
        {GLFW_KEY_LEFT, GLFW_KEY_LEFT, key_left},
        {GLFW_KEY_RIGHT, GLFW_KEY_RIGHT, key_right},
        {GLFW_KEY_DOWN, GLFW_KEY_DOWN, key_down},
        {GLFW_KEY_UP, GLFW_KEY_UP, key_up},
        {GLFW_KEY_PAGE_DOWN, GLFW_KEY_PAGE_DOWN, key_page_down},
        {GLFW_KEY_PAGE_UP, GLFW_KEY_PAGE_UP, key_page_up},
        {GLFW_KEY_HOME, GLFW_KEY_HOME, key_home},
        {GLFW_KEY_END, GLFW_KEY_END, key_end},
        {GLFW_KEY_CAPS_LOCK, GLFW_KEY_PAUSE, key_caps_lock}, // caps, scroll, num lock, print, pause
        {GLFW_KEY_KP_0, GLFW_KEY_KP_EQUAL, key_kp_0},        // keypad digits, then . / * - + enter =
        {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_MENU, key_left_shift}, // modifiers in GLFW's order, then menu
    };
    for (const run& r : runs)
    {
        if (k >= r.first_glfw && k <= r.last_glfw)
            return r.first_code + (k - r.first_glfw);
    }
    return -1;
}
