#include "support/ui_click_points.h"

#include "engine/ui/ui_cursor_position.h"

#include "support/ui_pointer.h"

#include <algorithm>
#include <cmath>

namespace
{

bool below(const mm_ui& root, const mm_ui_element& element)
{
    const mm_ui_element* p = &element;
    while (p->parent != nullptr)
        p = p->parent;
    return p == &root;
}

bool shown(const mm_ui_element& element)
{
    for (const mm_ui_element* p = &element; p != nullptr; p = p->parent)
        if (!p->visible)
            return false;
    return true;
}

// The window position (-1 to 1 across the window, y down) the root reads as a root point:
// the inverse of the root's own reading, which is linear in each axis.
mm_vec2 window_units_of(const mm_ui& root, mm_vec2 at)
{
    const float aspect = root.height > 0.0f ? root.width / root.height : 1.0f;
    const mm_vec2 origin = ui_cursor_to_box(aspect, root.width, root.height, 0.0f, 0.0f);
    const mm_vec2 unit = ui_cursor_to_box(aspect, root.width, root.height, 1.0f, 1.0f);
    return {(at.x - origin.x) / (unit.x - origin.x), (at.y - origin.y) / (unit.y - origin.y)};
}

// The platform reads pixel p of a window n pixels wide as 2 p / n - 1.
float pixel_of_window_unit(float u, int32_t n)
{
    return (u + 1.0f) * 0.5f * float(n);
}

} // namespace

ui_window_pixel ui_pixel_of_root_point(const mm_ui& root, mm_vec2 at, int32_t window_width, int32_t window_height)
{
    const mm_vec2 u = window_units_of(root, at);
    return {int32_t(std::floor(pixel_of_window_unit(u.x, window_width))),
            int32_t(std::floor(pixel_of_window_unit(u.y, window_height)))};
}

std::optional<ui_window_rect> ui_element_window_rect(const mm_ui& root, const mm_ui_element& element,
                                                     int32_t window_width, int32_t window_height)
{
    if (!below(root, element))
        return std::nullopt;
    const mm_vec2 at = ui_element_corner(element);
    const mm_vec2 low = window_units_of(root, at);
    const mm_vec2 high = window_units_of(root, {at.x + element.width, at.y + element.height});
    // The pixels reading inside the edges by a hundredth of a pixel or more, so that rounding
    // in the root's reading never puts an edge pixel outside; root y grows upwards and window
    // y downwards. Pixels past the window do not exist.
    constexpr float margin = 0.01f;
    const float x0 = pixel_of_window_unit(low.x, window_width);
    const float x1 = pixel_of_window_unit(high.x, window_width);
    const float y0 = pixel_of_window_unit(high.y, window_height);
    const float y1 = pixel_of_window_unit(low.y, window_height);
    ui_window_rect r;
    r.left = std::max(0, int32_t(std::ceil(x0 + margin)));
    r.right = std::min(window_width, int32_t(std::floor(x1 - margin)) + 1);
    r.top = std::max(0, int32_t(std::ceil(y0 + margin)));
    r.bottom = std::min(window_height, int32_t(std::floor(y1 - margin)) + 1);
    return r;
}

std::optional<ui_window_pixel> ui_click_point(const mm_ui& root, const mm_ui_element& element, int32_t window_width,
                                              int32_t window_height, float fx, float fy)
{
    if (!below(root, element) || !shown(element))
        return std::nullopt;
    const mm_vec2 at = ui_element_corner(element);
    const ui_window_pixel p = ui_pixel_of_root_point(
        root, {at.x + element.width * fx, at.y + element.height * fy}, window_width, window_height);
    if (p.x < 0 || p.y < 0 || p.x >= window_width || p.y >= window_height)
        return std::nullopt;
    return p;
}
