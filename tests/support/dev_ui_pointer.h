#pragma once

#include "engine/platform/e_key_code.h"
#include "engine/platform/mm_platform.h"
#include "engine/ui/dev_ui/mm_dev_ui.h"

#include <cstdint>
#include <string>

// Drives a developer overlay as a user would, without a window: the pointer moves over an
// element by its laid-out place, the left button goes down and up, keys go to the focused
// element. The overlay is `width` x `height` pixels.
class dev_ui_pointer
{
public:
    dev_ui_pointer(mm_dev_ui& overlay, uint32_t width, uint32_t height) : root(overlay)
    {
        platform.window_width = int32_t(width);
        platform.window_height = int32_t(height);
        root.width = width;
        root.height = height;
    }

    // The pixel origin (bottom-left) of `target` in the tree below `box` at (ox, oy).
    static bool origin_of(mm_dev_ui_composite& box, int32_t ox, int32_t oy, const mm_dev_ui_element* target,
                          int32_t& x, int32_t& y)
    {
        for (mm_dev_ui_element* child : box.children)
        {
            int32_t cx = 0;
            int32_t cy = 0;
            mm_dev_ui_composite::get_child_position(*child, box.width, box.height, cx, cy);
            cx += ox;
            cy += oy;
            if (child == target)
            {
                x = cx;
                y = cy;
                return true;
            }
            if (auto* inner = dynamic_cast<mm_dev_ui_composite*>(child))
                if (origin_of(*inner, cx, cy, target, x, y))
                    return true;
        }
        return false;
    }

    // The platform's cursor (x and y from -1 at the window's top-left) over the middle of
    // `target`, for an editor's own mouse handlers; the overlay counts pixels up from the bottom.
    static mm_platform_cursor cursor_over(mm_dev_ui& overlay, const mm_dev_ui_element* target)
    {
        int32_t x = 0;
        int32_t y = 0;
        mm_platform_cursor c;
        if (!origin_of(overlay, 0, 0, target, x, y))
            return c;
        const float cx = float(x) + float(target->width / 2) + 0.5f;
        const float cy = float(y) + float(target->height / 2) + 0.5f;
        c.x = 2.0f * cx / float(overlay.width) - 1.0f;
        c.y = 1.0f - 2.0f * cy / float(overlay.height);
        return c;
    }

    // The pointer to a pixel (from the bottom-left).
    void point_at_pixel(int32_t px, int32_t py)
    {
        const float w = float(platform.window_width);
        const float h = float(platform.window_height);
        root.update_hover(platform, (float(px) + 0.5f) / (w * 0.5f) - 1.0f, 1.0f - (float(py) + 0.5f) / (h * 0.5f),
                          0.0f, 0.0f);
    }

    // The pointer to the middle of an element; false when it is not in the tree.
    bool point_at(const mm_dev_ui_element* target)
    {
        int32_t x = 0;
        int32_t y = 0;
        if (!origin_of(root, 0, 0, target, x, y))
            return false;
        point_at_pixel(x + int32_t(target->width / 2), y + int32_t(target->height / 2));
        return root.own_style.hovered == target;
    }

    void press() { root.on_mouse_button(0, 1); }
    void release() { root.on_mouse_button(0, 0); }
    bool click(const mm_dev_ui_element* target)
    {
        const bool over = point_at(target);
        press();
        release();
        return over;
    }
    // A click where the overlay has nothing: the focused element loses the focus.
    void click_nowhere()
    {
        point_at_pixel(1, 1);
        press();
        release();
    }

    void type(const std::string& text)
    {
        for (char c : text)
            if (root.own_style.active != nullptr)
                root.own_style.active->on_char(root.events, uint8_t(c));
    }
    void key(e_key_code code)
    {
        if (root.own_style.active == nullptr)
            return;
        root.own_style.active->on_key(root.events, code, 1);
        root.own_style.active->on_key(root.events, code, 0);
    }

    mm_platform platform;
    mm_dev_ui& root;
};
