/*
 * Routes the window's pointer to one tree of elements and draws that tree in pixels. update_hover
 * turns window coordinates into a pixel and records the element under it in own_style; a left
 * press makes that element the active one, and later drags and the release go to the active one
 * even if the pointer has moved off it. The children point at own_style, so it has to outlive
 * them.
 */
#include "engine/ui/dev_ui/mm_dev_ui.h"

#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform.h"

#include <cmath>

namespace
{

// floor(v + 0.5) as a pixel coordinate; values past the 32-bit range stop at its ends.
int32_t to_pixel(double v)
{
    double rounded = std::floor(v + 0.5);
    // The negated test also catches NaN, which has no int32_t value to convert to.
    if (!(rounded > -2147483648.0))
        return INT32_MIN;
    if (rounded > 2147483647.0)
        return INT32_MAX;
    return int32_t(rounded);
}

uint32_t window_size(int32_t size)
{
    // A size of 0 counts as 1, which keeps the aspect ratio w / h from dividing by zero.
    return size > 0 ? uint32_t(size) : 1u;
}

} // namespace

mm_dev_ui::mm_dev_ui() : mm_dev_ui_composite(6, 0, 0, 0, 0)
{
    // Children appended before init already share the style.
    style = &own_style;
}

mm_dev_ui::~mm_dev_ui()
{
    // Left to the base class, the children would be destroyed after own_style, and their
    // destructors would write to a dead member.
    children.clear();
    // The style is a member and goes before the element part of the root does.
    style = nullptr;
}

void mm_dev_ui::init(mm_platform& platform, mm_resource_manager& manager)
{
    own_style.init(platform.file_system, manager);
    style = &own_style;
    camera.transform = mm_mat4_f64{};
    camera.transform.m[14] = -10.0;
    // The root's own width and height stay 0 here; the first render_to_window finds them different
    // and sets them.
    uint32_t w = window_size(platform.get_window_width());
    uint32_t h = window_size(platform.get_window_height());
    camera.set_extents(0.0f, float(w), 0.0f, float(h));
    camera.update(float(w) / float(h));
}

void mm_dev_ui::layout_and_init()
{
    for (mm_dev_ui_element* child : children)
        child->layout();
    for (mm_dev_ui_element* child : children)
        child->init();
}

bool mm_dev_ui::update_hover(mm_platform& platform, float mx, float my, float dx, float dy)
{
    const double w = double(window_size(platform.get_window_width()));
    const double h = double(window_size(platform.get_window_height()));
    // In an 800 x 600 window mx 0 gives 400, and my -1, the top edge, gives 600 because pixels
    // count upwards.
    hover_pixel(to_pixel((double(mx) * 0.5 + 0.5) * w), to_pixel(h * (0.5 - double(my) * 0.5)));
    if (left_button && own_style.active != nullptr)
    {
        own_style.active->on_drag(events, to_pixel(double(dx) * 0.5 * w), to_pixel(double(dy) * 0.5 * h));
        return true;
    }
    return false;
}

void mm_dev_ui::hover_pixel(int32_t px, int32_t py)
{
    mm_dev_ui_element* under = find_element_at(0, 0, px, py);
    mm_dev_ui_element* old = own_style.hovered;
    if (under == old)
        return;
    if (old != nullptr)
    {
        // Callbacks run before the flag changes: on_hover_leave still sees hovered as 1,
        // on_hover_enter still sees 0.
        old->on_hover_leave();
        old->hovered = 0;
    }
    own_style.hovered = under;
    if (under != nullptr)
    {
        under->on_hover_enter();
        under->hovered = 1;
    }
}

bool mm_dev_ui::on_mouse_button(uint32_t button, uint32_t action)
{
    const bool over_overlay = own_style.hovered != nullptr;
    if (button != 0)
        return over_overlay;
    const uint8_t held = action == 1 ? 1 : 0;
    if (held == left_button)
        return over_overlay;
    left_button = held;
    if (held)
    {
        // The active element stays active after its release, so it loses focus at the next press,
        // even one over nothing.
        if (own_style.active != nullptr)
            own_style.active->on_focus_lost(events);
        mm_dev_ui_element* target = own_style.hovered;
        own_style.active = target;
        if (target == nullptr)
            return false;
        target->on_focus(events);
        target->on_press(events);
        target->pressed = 1;
        return true;
    }
    mm_dev_ui_element* target = own_style.active;
    if (target == nullptr)
        return false;
    // pressed is written after on_release returns, so a handler must not delete its own element.
    target->on_release(events);
    target->pressed = 0;
    return true;
}

void mm_dev_ui::render_to_window(mm_platform& platform)
{
    const uint32_t w = window_size(platform.get_window_width());
    const uint32_t h = window_size(platform.get_window_height());
    if (w != width || h != height)
    {
        width = w;
        height = h;
        camera.set_extents(0.0f, float(w), 0.0f, float(h));
        camera.update(float(w) / float(h));
    }
    // With depth off, drawing order alone decides what covers what. Depth and culling are switched
    // on afterwards, whatever the caller had set.
    gl_set_depth_state(false, false);
    gl_set_cull_enabled(false);
    gl_set_alpha_blending();
    render(platform, camera, 0, 0);
    gl_set_depth_state(true, true);
    gl_set_cull_enabled(true);
}
