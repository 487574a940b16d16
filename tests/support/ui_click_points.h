#pragma once

#include "engine/ui/mm_ui.h"

#include <cstdint>
#include <optional>

// Where a player's pointer must be to reach a widget of a running UI: the widget's rectangle,
// as the real root lays it out, in pixels of the window the root covers. Pixels count from
// the window's top-left corner, x to the right and y down, as X and xdotool take them. Any
// window size: the root must have been fitted to the window (it is at every render), and the
// pixel size is the window's own.

struct ui_window_pixel
{
    int32_t x = 0;
    int32_t y = 0;
};

// The window's pixels whose pointer positions the root reads as inside a rectangle (not on
// its edges): x from `left` up to `right`, y from `top` up to `bottom`, the far edges left
// out.
struct ui_window_rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool contains(ui_window_pixel p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// The pixel the root reads as a point given in root units from its lower-left corner.
ui_window_pixel ui_pixel_of_root_point(const mm_ui& root, mm_vec2 at, int32_t window_width, int32_t window_height);

// The element's rectangle in window pixels, through its parents' layout up to the root;
// nothing when the element does not hang below `root`.
std::optional<ui_window_rect> ui_element_window_rect(const mm_ui& root, const mm_ui_element& element,
                                                     int32_t window_width, int32_t window_height);

// Where to click the element: at `fx`, `fy` of its rectangle (0 to 1 from its lower-left
// corner; the middle by default). Nothing when the element does not hang below `root`, it or
// a parent is hidden, or the point lies outside the window.
std::optional<ui_window_pixel> ui_click_point(const mm_ui& root, const mm_ui_element& element, int32_t window_width,
                                              int32_t window_height, float fx = 0.5f, float fy = 0.5f);
