#pragma once

#include "engine/platform/mm_input_callback.h"
#include "engine/platform/mm_platform_input.h"

#include <cstdint>
#include <cstring>

// Hands everything the platform queued since the last frame to the callback, in a fixed
// order, and empties what it handed over: characters, keys, repeats, the mouse's moves and
// buttons, pad values, pad buttons, pad updates, then the two further devices.
// Characters, keys and repeats that came through the window's callbacks arrive mixed in the
// order the window gave them; events queued some other way keep the fixed order.
//
// A button of a present pad that is not active yet is not delivered: it makes every
// present pad active. Events of absent pads are dropped. Small device axes are neither
// delivered nor cleared.
template <typename P>
void flush_input_events(P& platform, mm_input_callback<P>& callback)
{
    mm_platform_input& input = platform.input;

    // While the keys are handed over, the held keys say what they were at each key: a
    // Control+A typed and let go within one frame must reach the callback with Control down.
    // Afterwards they are the window's again.
    uint8_t held_now[key_code_count];
    std::memcpy(held_now, input.keys_held, sizeof(held_now));
    for (uint32_t i = input.keys.size(); i-- > 0;)
        if (input.keys.get(i).key < key_code_count)
            input.keys_held[input.keys.get(i).key] = input.keys.get(i).pressed != 0 ? 0 : 1;
    auto deliver_key = [&](const mm_platform_key_event& key) {
        if (key.key < key_code_count)
            input.keys_held[key.key] = key.pressed != 0 ? 1 : 0;
        callback.on_key(platform, e_key_code(key.key), key.pressed);
    };

    uint32_t kinds[3] = {};
    for (uint32_t i = 0; i < input.keyboard_order.size(); ++i)
        if (input.keyboard_order.get(i) < 3)
            ++kinds[input.keyboard_order.get(i)];
    if (kinds[platform_keyboard_character] == input.characters.size() &&
        kinds[platform_keyboard_key] == input.keys.size() && kinds[platform_keyboard_repeat] == input.key_repeats.size() &&
        kinds[0] + kinds[1] + kinds[2] == input.keyboard_order.size())
    {
        // A callback may empty the queues (a state leaving clears the input): each read is
        // checked again.
        uint32_t next[3] = {};
        for (uint32_t i = 0; i < input.keyboard_order.size(); ++i)
        {
            const uint8_t kind = input.keyboard_order.get(i);
            const uint32_t at = next[kind]++;
            if (kind == platform_keyboard_character && at < input.characters.size())
                callback.on_char(platform, input.characters.get(at));
            else if (kind == platform_keyboard_key && at < input.keys.size())
                deliver_key(input.keys.get(at));
            else if (kind == platform_keyboard_repeat && at < input.key_repeats.size())
                callback.on_key_repeat(platform, e_key_code(input.key_repeats.get(at).key));
        }
    }
    else
    {
        for (uint32_t i = 0; i < input.characters.size(); ++i)
            callback.on_char(platform, input.characters.get(i));
        for (uint32_t i = 0; i < input.keys.size(); ++i)
            deliver_key(input.keys.get(i));
        for (uint32_t i = 0; i < input.key_repeats.size(); ++i)
            callback.on_key_repeat(platform, e_key_code(input.key_repeats.get(i).key));
    }
    std::memcpy(input.keys_held, held_now, sizeof(held_now));
    input.characters.clear();
    input.keys.clear();
    input.key_repeats.clear();
    input.keyboard_order.clear();

    // The pointer's motion and its buttons in the order they came: the motion up to a button
    // goes first, then the button with the pointer where it was then, so that a press and a
    // release within one frame, or a click and a move away, each act where they happened.
    // The motion after the last button, and the wheel, come last.
    float delivered_dx = 0.0f;
    float delivered_dy = 0.0f;
    bool emptied = false;
    for (uint32_t i = 0; i < input.mouse_buttons.size() && !emptied; ++i)
    {
        const mm_platform_mouse_button_event e = input.mouse_buttons.get(i);
        if (e.dx != delivered_dx || e.dy != delivered_dy)
        {
            mm_platform_cursor before = e.cursor;
            if (e.button < platform_mouse_button_count)
                before.held[e.button] = e.pressed != 0 ? 0 : 1;
            callback.on_mouse_move(platform, before, e.dx - delivered_dx, e.dy - delivered_dy, 0);
            delivered_dx = e.dx;
            delivered_dy = e.dy;
            // A callback may empty the queues (a state leaving clears the input): what is
            // left goes with them.
            emptied = input.mouse_buttons.size() == 0;
            if (emptied)
                break;
        }
        callback.on_mouse_button(platform, e.cursor, e.button, e.pressed);
        emptied = input.mouse_buttons.size() == 0;
    }
    input.mouse_buttons.clear();
    if (!emptied && (input.dx != delivered_dx || input.dy != delivered_dy || input.wheel != 0))
        callback.on_mouse_move(platform, input.cursor, input.dx - delivered_dx, input.dy - delivered_dy, input.wheel);
    input.dx = 0.0f;
    input.dy = 0.0f;
    input.wheel = 0;

    auto pad_of = [&input](uint32_t index) -> mm_platform_pad* {
        return index < platform_pad_count ? &input.pads[index] : nullptr;
    };

    for (uint32_t i = 0; i < input.pad_values.size(); ++i)
    {
        const mm_platform_pad_value_event& e = input.pad_values.get(i);
        mm_platform_pad* pad = pad_of(e.pad);
        if (pad != nullptr && pad->present != 0 && pad->active != 0)
            callback.on_gamepad_event(platform, e.pad, e.value);
    }
    input.pad_values.clear();

    for (uint32_t i = 0; i < input.pad_buttons.size(); ++i)
    {
        const mm_platform_pad_button_event& e = input.pad_buttons.get(i);
        mm_platform_pad* pad = pad_of(e.pad);
        if (pad == nullptr || pad->present == 0)
            continue;
        if (pad->active != 0)
        {
            callback.on_gamepad_button(platform, *pad, e.button, e.pressed);
            continue;
        }
        for (mm_platform_pad& other : input.pads)
            if (other.present != 0)
                other.active = 1;
    }
    input.pad_buttons.clear();

    for (const mm_platform_pad& pad : input.pads)
        if (pad.present != 0 && pad.active != 0)
            callback.on_gamepad_update(platform, pad);

    mm_platform_device_first& first = input.device_first;
    for (uint32_t i = 0; i < first.events.size(); ++i)
        callback.on_device_event(platform, first.events.get(i).code, first, first.events.get(i).value);
    first.events.clear();

    if (first.scalar > 0.00001f || first.scalar < -0.00001f)
    {
        callback.on_device_scalar(platform, first, first.scalar);
        first.scalar = 0.0f;
    }

    for (uint32_t j = 0; j < platform_device_axis_count; ++j)
    {
        mm_platform_device_axis& axis = first.axes[j];
        if (axis.enabled == 0 || !(axis.x * axis.x + axis.y * axis.y > 0.00001f))
            continue;
        if (axis.kind == 0)
            callback.on_device_axis_first_kind(platform, j, first, axis.x, axis.y);
        else if (axis.kind == 1)
            callback.on_device_axis_second_kind(platform, j, first, axis.x, axis.y);
        axis.x = 0.0f;
        axis.y = 0.0f;
    }

    mm_platform_device_second& second = input.device_second;
    if (second.x * second.x + second.y * second.y > 0.01f)
    {
        callback.on_second_device_axis(platform, second, second.x, second.y);
        second.x = 0.0f;
        second.y = 0.0f;
    }

    for (uint32_t i = 0; i < second.events.size(); ++i)
        callback.on_second_device_event(platform, second, second.events.get(i).code, second.events.get(i).value);
    second.events.clear();
}
