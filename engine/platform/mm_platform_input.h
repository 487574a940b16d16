#pragma once

#include "engine/platform/e_key_code.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

constexpr uint32_t platform_pad_count = 8;
constexpr uint32_t platform_pad_axis_count = 8;
constexpr uint32_t platform_pad_button_count = 48;
constexpr uint32_t platform_mouse_button_count = 8;

struct mm_platform_pad
{
    uint8_t present = 0;
    // Set by the delivery when a button of a present pad changes; cleared whenever the
    // pad's presence changes.
    uint8_t active = 0;
    int32_t id = 0;
    float axes[platform_pad_axis_count] = {};
    // GLFW buttons followed by the hat buttons, 0 beyond the pad's count.
    uint8_t buttons[platform_pad_button_count] = {};
};

// Position in [-1, 1] over the framebuffer, y growing downwards, and the held mouse buttons.
struct mm_platform_cursor
{
    float x = 0.0f;
    float y = 0.0f;
    uint8_t held[platform_mouse_button_count] = {};
};

struct mm_platform_key_event
{
    uint32_t key;     // e_key_code
    uint32_t pressed; // 1 press, 0 release
};

struct mm_platform_key_repeat_event
{
    uint32_t key;    // e_key_code
    uint32_t action; // always 2
};

struct mm_platform_pad_value_event
{
    uint32_t pad;
    uint32_t value;
};

struct mm_platform_pad_button_event
{
    uint32_t pad;
    uint32_t button;
    uint32_t pressed;
};

struct mm_platform_mouse_button_event
{
    uint32_t button;
    uint32_t pressed;
    // The pointer as it stood when the button changed (its held buttons after the change),
    // and the motion of the frame up to then: a frame's clicks and moves are handed over in
    // the order they came, each click where it happened.
    mm_platform_cursor cursor{};
    float dx = 0.0f;
    float dy = 0.0f;
};

// The kinds of keyboard_order.
enum e_platform_keyboard_event : uint8_t
{
    platform_keyboard_character = 0,
    platform_keyboard_key = 1,
    platform_keyboard_repeat = 2,
};

// Two further input devices beside the pads; no platform reading fills them yet, but the
// application forwards whatever they hold.
constexpr uint32_t platform_device_axis_count = 5;

struct mm_platform_device_axis
{
    uint32_t kind = 0; // 0 and 1 are the two kinds delivered; others are ignored
    float x = 0.0f;
    float y = 0.0f;
    uint8_t enabled = 0;
};

struct mm_platform_device_event
{
    uint32_t code;
    uint32_t value;
};

struct mm_platform_device_first
{
    mm_platform_device_axis axes[platform_device_axis_count];
    float scalar = 0.0f;
    mm_queue<mm_platform_device_event> events;
};

struct mm_platform_device_second
{
    float x = 0.0f;
    float y = 0.0f;
    mm_queue<mm_platform_device_event> events;
};

// What the window's callbacks and the pad reading queue up during one frame, until the
// application takes it or it is cleared.
struct mm_platform_input
{
    mm_platform_pad pads[platform_pad_count];
    mm_platform_cursor cursor;
    // Which keys are down, by e_key_code, as the window's key events last said; kept when
    // the events are cleared.
    uint8_t keys_held[key_code_count] = {};
    mm_queue<uint32_t> characters;
    mm_queue<mm_platform_key_event> keys;
    mm_queue<mm_platform_key_repeat_event> key_repeats;
    // What each of the window's keyboard events was, in the order it came (the three queues
    // above keep their own orders only): a line typed with its Return within one frame must
    // not reach a text box with the Return first.
    mm_queue<uint8_t> keyboard_order;
    mm_queue<mm_platform_pad_value_event> pad_values; // nothing fills it
    mm_queue<mm_platform_pad_button_event> pad_buttons;
    mm_queue<mm_platform_mouse_button_event> mouse_buttons;
    float dx = 0.0f;
    float dy = 0.0f;
    int32_t wheel = 0;
    mm_platform_device_first device_first;
    mm_platform_device_second device_second;

    mm_platform_input();

    // Empties every queue, freeing its storage, and zeroes the motion and wheel (the
    // devices' axes keep their values).
    void clear_events();

    // Whether the key is down; false for codes outside the key set.
    bool is_key_held(uint32_t key) const { return key < key_code_count && keys_held[key] != 0; }

    // The window's events. Actions are GLFW's (GLFW_RELEASE, GLFW_PRESS, GLFW_REPEAT).
    void on_key(int glfw_key, int action);
    void on_char(uint32_t code_point);
    // A cursor position in pixels, normalised by the framebuffer size.
    void on_cursor_position(double px, double py, uint32_t framebuffer_width, uint32_t framebuffer_height);
    void on_mouse_button(int button, int action);
    void on_scroll(double y_offset);
};

// Takes one pad's current GLFW state: axes beyond the given count read 0, buttons beyond
// it (or beyond 48) read released, and every button that changed is queued.
void platform_pad_read(mm_platform_pad& pad, const float* axes, int axis_count, const unsigned char* buttons,
                       int button_count, mm_queue<mm_platform_pad_button_event>& out);
