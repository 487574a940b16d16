#pragma once

#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"

#include <GLFW/glfw3.h>

#include <string>
#include <vector>

// Typing and keys for the element a root has captured, delivered as the application does;
// Control goes through the platform's key state, where the window's key events put it.
struct ui_key_script
{
    mm_ui& ui;
    mm_platform& platform;

    // Every code point of the UTF-8 text, in order.
    void type(const std::string& text) const
    {
        const mm_string s(text.c_str());
        for (mm_string_utf8_iterator it(s); !it.at_end(); it.advance())
            code_point(it.get_code_point());
    }
    // What the captured element answered.
    bool code_point(uint32_t value) const { return ui.ctx.captured->on_char(ui.ctx, ui.commands, value); }
    // Presses and releases the key; what the element answered to the press.
    bool key(e_key_code k, int times = 1) const
    {
        bool used = false;
        for (int i = 0; i < times; ++i)
        {
            used = ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, k, 1);
            ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, k, 0);
        }
        return used;
    }
    void shift(e_key_code k, int times = 1) const
    {
        ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, key_left_shift, 1);
        key(k, times);
        ui.ctx.captured->on_key(platform, ui.ctx, ui.commands, key_left_shift, 0);
    }
    // The letter with the left Control key held; what the element answered.
    bool control(char letter) const { return control(e_key_code(key_a + (letter - 'a'))); }
    // The key with the left Control key held; what the element answered.
    bool control(e_key_code k) const
    {
        platform.input.on_key(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
        const bool used = key(k);
        platform.input.on_key(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE);
        return used;
    }
    // The command queue's codes.
    std::vector<uint32_t> commands() const
    {
        std::vector<uint32_t> out;
        for (uint32_t code : ui.commands)
            out.push_back(code);
        return out;
    }
};
