/*
 * Collects window and pad input into queues that last until clear_events, next to held state that
 * outlives it. The on_ methods take key, character, cursor, button and scroll input one at a time,
 * while platform_pad_read compares a whole pad reading with the previous one and queues the
 * differences.
 */
#include "engine/platform/mm_platform_input.h"

#include "engine/platform/e_key_code.h"

#include <GLFW/glfw3.h>

#include <cmath>

mm_platform_input::mm_platform_input()
{
    // Button events carry this id, which tells a reader which pad they came from.
    for (uint32_t i = 0; i < platform_pad_count; ++i)
        pads[i].id = int32_t(i);
}

void mm_platform_input::clear_events()
{
    characters.clear();
    keys.clear();
    key_repeats.clear();
    keyboard_order.clear();
    pad_values.clear();
    pad_buttons.clear();
    mouse_buttons.clear();
    device_first.events.clear();
    device_second.events.clear();
    // Motion and wheel are sums since the last clear. Cursor position, held buttons and keys_held
    // are left alone, as they describe the present state.
    dx = 0.0f;
    dy = 0.0f;
    wheel = 0;
}

void mm_platform_input::on_key(int glfw_key, int action)
{
    int32_t code = platform_key_code_from_glfw(glfw_key);
    if (code < 0)
        return;
    if (action == GLFW_REPEAT)
    {
        key_repeats.push_back({uint32_t(code), 2});
        // Keys, repeats and characters sit in separate queues; this one records the kind of each
        // arrival, so their relative order can be rebuilt. A repeat leaves keys_held unchanged.
        keyboard_order.push_back(platform_keyboard_repeat);
        return;
    }
    keys.push_back({uint32_t(code), action == GLFW_PRESS ? 1u : 0u});
    keyboard_order.push_back(platform_keyboard_key);
    keys_held[code] = action == GLFW_PRESS ? 1 : 0;
}

void mm_platform_input::on_char(uint32_t code_point)
{
    characters.push_back(code_point);
    keyboard_order.push_back(platform_keyboard_character);
}

void mm_platform_input::on_cursor_position(double px, double py, uint32_t framebuffer_width,
                                           uint32_t framebuffer_height)
{
    // Maps 0 to -1 and the full width to 1: at width 1600, pixel 1200 becomes 0.5. Both sizes must
    // be nonzero.
    float x = 2.0f * float(px) / float(framebuffer_width) - 1.0f;
    float y = 2.0f * float(py) / float(framebuffer_height) - 1.0f;
    dx += x - cursor.x;
    dy += y - cursor.y;
    cursor.x = x;
    cursor.y = y;
}

void mm_platform_input::on_mouse_button(int button, int action)
{
    if (button < 0 || button >= int(platform_mouse_button_count))
        return;
    uint32_t pressed = action == GLFW_PRESS ? 1u : 0u;
    // Updated before the event is queued, so the event is built from the new held state.
    cursor.held[button] = uint8_t(pressed);
    mouse_buttons.push_back({uint32_t(button), pressed, cursor, dx, dy});
}

void mm_platform_input::on_scroll(double y_offset)
{
    // Huge or non-finite offsets from a misbehaving device must not overflow the count.
    double steps = std::floor(y_offset + 0.5);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(steps > -1.0e6 && steps < 1.0e6))
        return;
    wheel += int32_t(steps);
}

void platform_pad_read(mm_platform_pad& pad, const float* axes, int axis_count, const unsigned char* buttons,
                       int button_count, mm_queue<mm_platform_pad_button_event>& out)
{
    // Negative counts become 0 before the cast, which would otherwise turn them into huge ones.
    uint32_t axes_read = axes == nullptr || axis_count < 0 ? 0 : uint32_t(axis_count);
    for (uint32_t i = 0; i < platform_pad_axis_count; ++i)
        pad.axes[i] = i < axes_read ? axes[i] : 0.0f;
    uint32_t buttons_read = buttons == nullptr || button_count < 0 ? 0 : uint32_t(button_count);
    for (uint32_t b = 0; b < platform_pad_button_count; ++b)
    {
        // A button missing from the reading counts as released, so one that was held still gets
        // its release event.
        uint8_t state = b < buttons_read ? uint8_t(buttons[b] != 0) : 0;
        if (state != pad.buttons[b])
        {
            out.push_back({uint32_t(pad.id), b, state});
            pad.buttons[b] = state;
        }
    }
}
