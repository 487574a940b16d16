#pragma once

#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_platform_input.h"

#include <cstdint>

// How the application receives the platform's queued input each frame. Every operation
// does nothing unless overridden; the order of the operations is part of the interface.
template <typename P>
class mm_input_callback
{
public:
    virtual ~mm_input_callback() = default;

    virtual void on_char(P&, uint32_t /*code_point*/) {}
    virtual void on_key(P&, e_key_code, uint32_t /*pressed*/) {}
    virtual void on_key_repeat(P&, e_key_code) {}
    virtual void on_mouse_move(P&, const mm_platform_cursor&, float /*dx*/, float /*dy*/, int32_t /*wheel*/) {}
    virtual void on_mouse_button(P&, const mm_platform_cursor&, uint32_t /*button*/, uint32_t /*pressed*/) {}
    virtual void on_pad_value(P&, uint32_t /*pad*/, uint32_t /*value*/) {}
    virtual void on_gamepad_update(P&, const mm_platform_pad&) {}
    virtual void on_gamepad_button(P&, const mm_platform_pad&, uint32_t /*button*/, uint32_t /*pressed*/) {}
};
