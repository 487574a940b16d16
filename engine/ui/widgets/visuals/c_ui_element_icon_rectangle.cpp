/*
 * Draws one named sprite at the size of the widget's box. The name is turned into a texture and a
 * uv rectangle by take_sprite, which both init and set_sprite call, and render only reads that
 * stored result. Size, tint and alpha are read at draw time, so changing them needs no new lookup.
 */
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

c_ui_element_icon_rectangle::c_ui_element_icon_rectangle(float x_offset, float y_offset, float size,
                                                         uint32_t anchor_kind, const mm_string& sprite,
                                                         mm_color8 tint)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, mm_color8{}), color(tint),
      sprite_name(sprite)
{
}

void c_ui_element_icon_rectangle::take_sprite(mm_ui_context& ctx)
{
    // An empty name has to clear the texture here, because a failed lookup would leave the earlier
    // picture in place.
    if (sprite_name.empty())
    {
        texture = nullptr;
        return;
    }
    ctx.take_sprite(sprite_name, texture, uv_rect);
}

void c_ui_element_icon_rectangle::init(mm_ui_context& ctx)
{
    take_sprite(ctx);
}

void c_ui_element_icon_rectangle::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x,
                                         float y)
{
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
    ui_draw_sprite_quad(ctx, camera, x, y, width, height, texture, uv_rect, color, ui_alpha_factor(alpha));
}

void c_ui_element_icon_rectangle::set_alpha(mm_ui_context&, uint8_t value)
{
    store_alpha(alpha, value);
}

void c_ui_element_icon_rectangle::set_size(mm_ui_context&, float new_width, float new_height)
{
    width = new_width;
    height = new_height;
}

void c_ui_element_icon_rectangle::set_sprite(mm_ui_context& ctx, const mm_string& sprite)
{
    // The same name returns before any lookup, so only a changed name reaches the context.
    if (sprite.equals(sprite_name))
        return;
    sprite_name = sprite;
    take_sprite(ctx);
}
