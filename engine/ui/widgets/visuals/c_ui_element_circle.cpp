/*
 * Draws a whole or half round sprite as a single quad rebuilt on each render. init stores the
 * texture and the coordinates to show, and render combines them with the current size, colour and
 * alpha. The portion is read in both places, so it must not change after init, or the quad and its
 * texture coordinates would no longer match.
 */
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

c_ui_element_circle::c_ui_element_circle(float x_offset, float y_offset, float diameter, uint32_t anchor_kind,
                                         mm_color8 tint, uint32_t circle_style, uint32_t circle_portion)
    : c_ui_element_composite_ext(x_offset, y_offset, diameter, diameter, anchor_kind, mm_color8{}), color(tint),
      style(circle_style), portion(circle_portion)
{
}

void c_ui_element_circle::init(mm_ui_context& ctx)
{
    const mm_string sprite(style == style_ring ? "main_ui_circle_outline" : "main_ui_circle");
    if (style == style_none)
        color = mm_color8{};
    if (!ctx.take_sprite(sprite, texture, uv_rect))
        return;
    // With u from 0.2 to 0.6 the middle is 0.4: the left half keeps 0.2 to 0.4 and the right half
    // 0.4 to 0.6.
    const float middle = uv_rect[0] + (uv_rect[1] - uv_rect[0]) * 0.5f;
    if (portion == portion_left)
        uv_rect[1] = middle;
    else if (portion == portion_right)
        uv_rect[0] = middle;
}

void c_ui_element_circle::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    const float opacity = ui_alpha_factor(alpha);
    if (portion == portion_left)
        ui_draw_sprite_quad(ctx, camera, x, y, width * 0.5f, height, texture, uv_rect, color, opacity);
    else if (portion == portion_right)
        ui_draw_sprite_quad(ctx, camera, x + width * 0.5f, y, width * 0.5f, height, texture, uv_rect, color,
                            opacity);
    else
        ui_draw_sprite_quad(ctx, camera, x, y, width, height, texture, uv_rect, color, opacity);
}

void c_ui_element_circle::set_alpha(mm_ui_context&, uint8_t value)
{
    store_alpha(alpha, value);
}

void c_ui_element_circle::set_size(mm_ui_context&, float new_width, float new_height)
{
    // Nothing else needs updating, since render reads the size afresh.
    width = new_width;
    height = new_height;
}
