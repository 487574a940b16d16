#pragma once

#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"

// Where an element lies on its root and where the pointer must be to reach it, so that a
// test clicks through the root's own hit testing.

// The element's lower-left corner from the root's lower-left corner.
inline mm_vec2 ui_element_corner(const mm_ui_element& e)
{
    mm_vec2 at{};
    for (const mm_ui_element* p = &e; p->parent != nullptr; p = p->parent)
        p->parent->get_child_position(*p, at.x, at.y, p->parent->width, p->parent->height);
    return at;
}

// The middle of the element from the root's lower-left corner.
inline mm_vec2 ui_element_middle(const mm_ui_element& e)
{
    const mm_vec2 at = ui_element_corner(e);
    return {at.x + e.width * 0.5f, at.y + e.height * 0.5f};
}

// The pointer's window position (-1 to 1, y down) over a point given from the root's
// lower-left corner.
inline mm_platform_cursor ui_cursor_over(const mm_platform& platform, const mm_ui& root, mm_vec2 at)
{
    const float a = platform.aspect;
    mm_platform_cursor c;
    if (a > 1.0f)
    {
        c.x = (at.x - root.width * 0.5f) / a;
        c.y = root.height * 0.5f - at.y;
    }
    else
    {
        c.x = at.x - root.width * 0.5f;
        c.y = (root.height * 0.5f - at.y) * a;
    }
    return c;
}
