/*
 * Adds horizontal dragging to the point button, whose press and release handling stays in force.
 */
#include "engine/ui/widgets/buttons/c_ui_element_drag_button.h"

c_ui_element_drag_button::c_ui_element_drag_button(float x_offset, float y_offset, float diameter,
                                                   const mm_string& sprite)
    : c_ui_element_point_button(x_offset, y_offset, 3, diameter, 0, sprite)
{
}

void c_ui_element_drag_button::on_mouse_move(mm_ui_context& ctx, float, float, float dx, float, int32_t)
{
    if (!is_pressed || !enabled)
        return;
    // x changes before the handler is told, so the handler can limit the new value.
    x += dx;
    if (handler != nullptr)
        handler->on_child_scroll(ctx, this, 0);
}
