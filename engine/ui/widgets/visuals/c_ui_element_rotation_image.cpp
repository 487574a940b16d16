/*
 * Draws a sprite turned by the current angle. The lookup happens once in init, so a sprite name
 * changed later has no effect until init runs again, whereas angle, colour and alpha are read at
 * each draw.
 */
#include "engine/ui/widgets/visuals/c_ui_element_rotation_image.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

c_ui_element_rotation_image::c_ui_element_rotation_image(float x_offset, float y_offset, float size,
                                                         uint32_t anchor_kind, mm_color8 tint,
                                                         const mm_string& sprite)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, mm_color8{}), color(tint),
      sprite_name(sprite)
{
}

void c_ui_element_rotation_image::init(mm_ui_context& ctx)
{
    ctx.take_sprite(sprite_name, texture, uv_rect);
}

void c_ui_element_rotation_image::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    const float side = height;
    // The draw call takes the centre, so half a side is added to the corner: a height of 0.2 at x
    // = 1.0 gives a centre at 1.1.
    ui_draw_sprite_quad_rotated(ctx, camera, x + side * 0.5f, y + side * 0.5f, side, angle, texture, uv_rect, color,
                                ui_alpha_factor(alpha));
}

void c_ui_element_rotation_image::set_alpha(mm_ui_context&, uint8_t value)
{
    alpha = value;
}
