/*
 * Turns pointer events into a moved handle and a message to the handler. A drag changes y with no
 * limit applied here, so keeping the handle on its track falls to the receiver of on_child_scroll.
 * Colours follow the hover and press state through paint, which needs the capsule made by init to
 * show them.
 */
#include "engine/ui/widgets/containers/c_ui_element_scrollbar.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"

c_ui_element_scrollbar::c_ui_element_scrollbar(float x_offset, float y_offset, float box_width, float box_height,
                                               uint32_t anchor_kind, float track)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      track_length(track)
{
}

void c_ui_element_scrollbar::init(mm_ui_context& ctx)
{
    capsule = add_child(ctx, new c_ui_element_capsule_vertical(0.0f, 0.0f, width, height, 0, normal_color));
    current_color = normal_color;
}

mm_ui_element* c_ui_element_scrollbar::hit_test(float x, float y)
{
    return x > 0.0f && x < width && y > 0.0f && y < height ? this : nullptr;
}

void c_ui_element_scrollbar::paint(mm_ui_context& ctx, mm_color8 color)
{
    if (capsule != nullptr)
        capsule->set_color(ctx, color);
    current_color = color;
}

void c_ui_element_scrollbar::on_hover_enter(mm_ui_context& ctx)
{
    if (handler != nullptr)
        handler->on_child_hover(ctx, this, this, 0);
    paint(ctx, hover_color);
}

void c_ui_element_scrollbar::on_hover_leave(mm_ui_context& ctx)
{
    paint(ctx, normal_color);
}

void c_ui_element_scrollbar::on_press(mm_ui_context& ctx, float, float, mm_ui_command_queue&)
{
    paint(ctx, pressed_color);
}

void c_ui_element_scrollbar::on_release(mm_ui_context& ctx, float, float, mm_ui_command_queue&)
{
    if (handler != nullptr)
        handler->on_child_click(ctx, this, 0);
    // The pointer may have left the handle during a drag, so is_hovered picks the colour to return
    // to.
    paint(ctx, is_hovered ? hover_color : normal_color);
}

void c_ui_element_scrollbar::on_mouse_move(mm_ui_context& ctx, float, float, float, float dy, int32_t wheel)
{
    if (is_pressed)
    {
        // y moves before the call, so the handler reads the new position. While the handle is
        // pressed, a wheel turn in the same event is not passed on.
        y += dy;
        if (handler != nullptr)
            handler->on_child_scroll(ctx, this, 0);
    }
    else if (wheel != 0 && handler != nullptr)
        handler->on_child_scroll(ctx, this, wheel);
}

void c_ui_element_scrollbar::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (capsule != nullptr)
        capsule->set_alpha(ctx, value);
    set_visible(value != 0);
}
