#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class mm_platform;

// The process's stack of scissor rectangles through which containers clip what they draw:
// a container pushes its box before drawing its children and pops it afterwards, and each
// pushed box is cut to the one below. Main thread only.

// Window pixels, origin at the lower-left as the scissor test takes them.
struct ui_clip_rect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A copy of the stack, top first, and its switch.
struct ui_clip_state
{
    mm_queue<ui_clip_rect> rects;
    uint8_t enabled = 0;
};

// Pushes the UI box with lower-left (x, y) (the root's centred units, as elements get them
// in render) and size (w, h), in window pixels and cut to the current top, and scissors to it.
void ui_clip_push(const mm_platform& platform, float x, float y, float w, float h);
// Drops the top and scissors to the next, or ends scissoring when none is left.
void ui_clip_pop();
// Switches scissoring on (to the top, when there is one) or off; the stack stays.
void ui_clip_set_enabled(bool enabled);
void ui_clip_stack_save(ui_clip_state& state);
// Replaces the stack and the switch by a saved copy.
void ui_clip_stack_restore(const ui_clip_state& state);
// Empties the stack and switches scissoring off.
void ui_clip_stack_clear();
