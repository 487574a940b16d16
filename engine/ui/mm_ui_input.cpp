#include "engine/platform/mm_platform.h"
#include "engine/ui/mm_ui.h"
#include "engine/ui/ui_cursor_position.h"

namespace
{

// Bits of the context's action flags.
constexpr uint32_t action_select = 1u << 0;
constexpr uint32_t action_tab_left = 1u << 3;
constexpr uint32_t action_tab_right = 1u << 4;

} // namespace

// Handlers may take elements out of the tree, which clears the context's pointers to them:
// every step below reads the hovered and captured elements from the context again.

mm_vec2 mm_ui::cursor_to_root(const mm_platform& platform, const mm_platform_cursor& cursor) const
{
    return ui_cursor_to_box(platform.aspect, width, height, cursor.x, cursor.y);
}

mm_ui_element* mm_ui::element_at(const mm_vec2& point)
{
    if (mm_ui_element* over = hit_test_overlay(point.x, point.y))
        return over;
    return hit_test(point.x, point.y);
}

bool mm_ui::on_cursor_move(mm_platform& platform, const mm_platform_cursor& cursor, float dx, float dy, int32_t wheel)
{
    ctx.gamepad_mode = 0;
    ctx.text_entry_active = 0;
    const mm_vec2 point = cursor_to_root(platform, cursor);
    const float a = platform.aspect;
    const float root_dx = a > 1.0f ? a * dx : dx;
    const float root_dy = a > 1.0f ? -dy : -dy / a;

    // While the button is held the hover stays, so a drag keeps going to the pressed element.
    if (!select_held)
    {
        mm_ui_element* target = element_at(point);
        if (target != ctx.hovered)
            set_hovered(target);
    }
    if (ctx.hovered != nullptr)
    {
        const mm_vec2 at = screen_position(*ctx.hovered);
        ctx.hovered->on_mouse_move(ctx, point.x - at.x, point.y - at.y, root_dx, root_dy, wheel);
    }
    return select_held && ctx.captured != nullptr;
}

bool mm_ui::on_mouse_button(mm_platform& platform, const mm_platform_cursor& cursor, uint32_t button,
                            uint32_t action)
{
    ctx.gamepad_mode = 0;
    ctx.text_entry_active = 0;
    ctx.action_flags = 0;
    if (ctx.captured != nullptr)
        ctx.captured->on_mouse_button(ctx, commands, button, action);
    if (button == 0)
        return on_left_mouse_button(platform, cursor, action);
    if (action == 1 && ctx.captured != nullptr)
    {
        mm_ui_element* lost = ctx.captured;
        lost->on_capture_lost(ctx, commands);
        if (ctx.captured == lost)
        {
            lost->is_pressed = 0;
            ctx.captured = nullptr;
        }
    }
    return ctx.captured != nullptr;
}

bool mm_ui::on_left_mouse_button(mm_platform& platform, const mm_platform_cursor& cursor, uint32_t action)
{
    const mm_vec2 point = cursor_to_root(platform, cursor);
    const uint8_t pressed = action == 1 ? 1 : 0;
    if (pressed == select_held)
        return ctx.captured != nullptr;
    select_held = pressed;

    // The press goes to what lies under the pointer now. The hover follows the pointer's
    // motion only, so a widget that slid, faded in or was laid out again under a pointer at
    // rest (a view's slide, a list filtered by a search) is hovered first, as a motion there
    // would have hovered it: at a low frame rate that is most clicks. A release ends the
    // hover of a captured element it is not over.
    mm_ui_element* target = element_at(point);
    if (pressed)
    {
        if (target != ctx.hovered)
            set_hovered(target);
        press_point = point;
        if (ctx.captured != nullptr && ctx.captured != target)
            ctx.captured->on_capture_lost(ctx, commands);
        ctx.captured = ctx.hovered;
        if (ctx.captured == nullptr)
            return false;
        mm_ui_element* element = ctx.captured;
        const mm_vec2 at = screen_position(*element);
        element->on_capture(ctx);
        if (ctx.captured == element)
            element->on_press(ctx, point.x - at.x, point.y - at.y, commands);
        if (ctx.captured == element)
            element->is_pressed = 1;
        return true;
    }

    mm_ui_element* element = ctx.captured;
    if (element == nullptr)
        return false;
    // A release away from the pressed element cancels its click; one where the pointer was
    // pressed does not, though the element slid or faded away from under it in between (a
    // view still sliding in takes seconds at a low frame rate).
    if (element != target && (point.x != press_point.x || point.y != press_point.y))
        element->is_hovered = 0;
    const mm_vec2 at = screen_position(*element);
    element->on_release(ctx, point.x - at.x, point.y - at.y, commands);
    // The element keeps the capture, and with it the keyboard, until another press.
    if (ctx.captured == element)
        element->is_pressed = 0;
    return true;
}

bool mm_ui::on_gamepad_button(mm_platform& platform, uint32_t action_flags, uint32_t device, uint32_t button,
                              uint32_t action)
{
    ctx.action_flags = action_flags;
    ctx.gamepad_mode = 1;

    const mm_vec2 half = half_screen(platform.aspect);
    const mm_vec2 min{-half.x, -half.y};
    const mm_vec2 max{half.x, half.y};
    const float left = -width * 0.5f;
    const float bottom = -height * 0.5f;
    mm_ui_element* receiver = nullptr;
    if (ctx.modal != nullptr)
    {
        const mm_vec2 at = screen_position(*ctx.modal);
        receiver = ctx.modal->find_tab_receiver(left + at.x, bottom + at.y, min, max);
    }
    else
    {
        receiver = find_tab_receiver(left, bottom, min, max);
    }
    if (receiver != nullptr && action == 1)
    {
        if (action_flags & action_tab_left)
            return receiver->on_tab_left(ctx, commands);
        if (action_flags & action_tab_right)
            return receiver->on_tab_right(ctx, commands);
    }

    if (ctx.modal != nullptr && ctx.modal->on_gamepad_button(ctx, commands, device, button, action))
        return true;
    if (ctx.captured != nullptr && ctx.captured->on_gamepad_button(ctx, commands, device, button, action))
        return true;

    if (ctx.hovered == nullptr || (action_flags & action_select) == 0)
        return false;
    const uint8_t pressed = action == 1 ? 1 : 0;
    if (pressed == select_held)
        return ctx.captured != nullptr;
    select_held = pressed;

    if (pressed)
    {
        if (ctx.captured != nullptr && ctx.captured != ctx.hovered)
            ctx.captured->on_capture_lost(ctx, commands);
        ctx.captured = ctx.hovered;
        mm_ui_element* element = ctx.captured;
        if (element == nullptr)
            return false;
        element->on_capture(ctx);
        if (ctx.captured == element)
            element->on_press(ctx, 0.0f, 0.0f, commands);
        if (ctx.captured == element)
            element->is_pressed = 1;
        return true;
    }

    mm_ui_element* element = ctx.captured;
    if (element == nullptr)
        return false;
    if (element != ctx.hovered)
        element->is_hovered = 0;
    element->on_release(ctx, 0.0f, 0.0f, commands);
    if (ctx.captured == element)
        element->is_pressed = 0;
    return true;
}

void mm_ui::release_input()
{
    if (ctx.captured != nullptr)
    {
        mm_ui_element* lost = ctx.captured;
        lost->on_capture_lost(ctx, commands);
        ctx.captured = nullptr;
    }
    if (ctx.hovered != nullptr)
    {
        mm_ui_element* left = ctx.hovered;
        left->on_hover_leave(ctx);
        if (ctx.hovered == left)
            left->is_hovered = 0;
        ctx.hovered = nullptr;
    }
}
