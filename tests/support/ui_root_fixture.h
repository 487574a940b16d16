#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"
#include "support/ui_pointer.h"

#include <gtest/gtest.h>

#include <cstdint>

// The millisecond clock of test_ui_root's root, which tests set as they like.
inline uint32_t g_test_ui_now_ms = 0;
inline uint32_t test_ui_clock()
{
    return g_test_ui_now_ms;
}

// A UI root on the test's clock in a window of a chosen size (1920 x 1080 at first),
// without GL: its context has no resources unless the test gives it some.
class test_ui_root : public testing::Test
{
protected:
    void SetUp() override
    {
        g_test_ui_now_ms = 1000;
        window(1920, 1080);
    }

    // Sizes the window and fits the root to it.
    void window(int32_t w, int32_t h)
    {
        platform.window_width = w;
        platform.window_height = h;
        platform.framebuffer_width = uint32_t(w);
        platform.framebuffer_height = uint32_t(h);
        platform.aspect = float(w) / float(h);
        ui.fit_to_screen(platform.aspect);
    }

    static mm_platform_cursor cursor(float x, float y)
    {
        mm_platform_cursor c;
        c.x = x;
        c.y = y;
        return c;
    }

    // The cursor in window units over a point given from the root's lower-left corner.
    mm_platform_cursor cursor_at(float ux, float uy) const { return ui_cursor_over(platform, ui, mm_vec2{ux, uy}); }

    // Moves the cursor onto the point, then presses and releases the left button there.
    void click_at(float ux, float uy)
    {
        const mm_platform_cursor c = cursor_at(ux, uy);
        ui.on_cursor_move(platform, c, 0.0f, 0.0f, 0);
        ui.on_mouse_button(platform, c, 0, 1);
        ui.on_mouse_button(platform, c, 0, 0);
    }

    // Moves the clock past one update step and updates the root.
    void step()
    {
        g_test_ui_now_ms += 17;
        ui.update(platform);
    }

    mm_platform platform;
    mm_ui ui{test_ui_clock};
};
