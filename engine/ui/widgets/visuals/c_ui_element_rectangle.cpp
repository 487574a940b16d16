/*
 * Paints a single-colour box behind its children. Colour, size and alpha are read at each draw, so
 * the setters only store values and there is no geometry to rebuild.
 */
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"

#include "engine/ui/draw/mm_ui_draw.h"

c_ui_element_rectangle::c_ui_element_rectangle(float x_offset, float y_offset, float box_width, float box_height,
                                               uint32_t anchor_kind, mm_color8 fill)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}), color(fill)
{
}

void c_ui_element_rectangle::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    // The fill has to be drawn before the children, or it would cover them.
    ui_draw_flat_quad(ctx, camera, x, y, width, height, color, ui_alpha_factor(alpha));
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
}

void c_ui_element_rectangle::set_alpha(mm_ui_context&, uint8_t value)
{
    store_alpha(alpha, value);
}

void c_ui_element_rectangle::set_size(mm_ui_context&, float new_width, float new_height)
{
    width = new_width;
    height = new_height;
}
