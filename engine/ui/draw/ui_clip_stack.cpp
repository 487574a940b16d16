/*
 * Keeps a stack of clip rectangles in window pixels and sets the GL scissor from its top. A push
 * converts a UI box to pixels, cuts it to the current top and applies it; a pop goes back to the
 * one below. Because each entry is already cut, applying the top alone is enough.
 */
#include "engine/ui/draw/ui_clip_stack.h"

#include "engine/foundation/math/mm_float_to_int.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_gl.h"

#include <algorithm>
#include <cmath>

namespace
{

// The top is the front.
mm_queue<ui_clip_rect> g_stack;
uint8_t g_enabled = 1;

void scissor_to(const ui_clip_rect& r)
{
    glScissor(r.x, r.y, r.width, r.height);
    glEnable(GL_SCISSOR_TEST);
}

} // namespace

void ui_clip_push(const mm_platform& platform, float x, float y, float w, float h)
{
    const int32_t window_w = int32_t(platform.framebuffer_width);
    const int32_t window_h = int32_t(platform.framebuffer_height);
    const float fw = float(platform.framebuffer_width);
    const float fh = float(platform.framebuffer_height);
    const float a = fw / fh;
    const float shorter = std::min(fw, fh);
    // Maps centred units to pixels, the shorter side spanning -1 to 1. At 1920 x 1080, a box at
    // (0, 0) of size 1 x 0.5 starts at (960, 540) and ends at (1500, 810).
    const float px = ((a > 1.0f ? x / a : x) + 1.0f) * 0.5f * fw;
    const float py = ((a > 1.0f ? y : y * a) + 1.0f) * 0.5f * fh;
    // Saturating, so that boxes far off the screen (or NaN) clamp instead of overflowing.
    int32_t x0 = math_trunc_to_s32(std::floor(px));
    int32_t y0 = math_trunc_to_s32(std::floor(py));
    int32_t x1 = math_trunc_to_s32(std::ceil(w * 0.5f * shorter + px));
    int32_t y1 = math_trunc_to_s32(std::ceil(h * 0.5f * shorter + py));
    x0 = std::clamp(x0, 0, window_w);
    y0 = std::clamp(y0, 0, window_h);
    // The lower bound is x0, not 0, so the width cannot become negative, which glScissor would
    // reject.
    x1 = std::clamp(x1, x0, window_w);
    y1 = std::clamp(y1, y0, window_h);

    ui_clip_rect r{x0, y0, x1 - x0, y1 - y0};
    if (!g_stack.empty())
    {
        const ui_clip_rect& top = g_stack.get(0);
        r.x = std::max(x0, top.x);
        r.y = std::max(y0, top.y);
        // Spans 100 to 300 and 250 to 400 leave x 250 and width 50; disjoint boxes get 0.
        r.width = std::max(std::min(top.x + top.width, x1) - r.x, 0);
        r.height = std::max(std::min(top.y + top.height, y1) - r.y, 0);
    }
    *g_stack.push_front() = r;
    scissor_to(r);
}

void ui_clip_pop()
{
    if (!g_stack.empty())
        g_stack.pop_front();
    if (!g_stack.empty())
        scissor_to(g_stack.get(0));
    else
        glDisable(GL_SCISSOR_TEST);
}

void ui_clip_set_enabled(bool enabled)
{
    if (enabled && !g_enabled && !g_stack.empty())
        scissor_to(g_stack.get(0));
    else if (!enabled && g_enabled)
        glDisable(GL_SCISSOR_TEST);
    g_enabled = enabled ? 1 : 0;
}

void ui_clip_stack_save(ui_clip_state& state)
{
    state.rects.clear();
    for (const ui_clip_rect& r : g_stack)
        state.rects.push_back(r);
    state.enabled = g_enabled;
}

void ui_clip_stack_restore(const ui_clip_state& state)
{
    // Clearing also sets the switch to off, so the set_enabled call below sees a change and
    // applies the restored top. Appending keeps the saved top-first order.
    ui_clip_stack_clear();
    for (const ui_clip_rect& r : state.rects)
        g_stack.push_back(r);
    ui_clip_set_enabled(state.enabled != 0);
}

void ui_clip_stack_clear()
{
    g_stack.clear();
    if (g_enabled)
        glDisable(GL_SCISSOR_TEST);
    g_enabled = 0;
}
