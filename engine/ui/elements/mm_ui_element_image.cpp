/*
 * Resolves a sprite name at init or on a name change and caches the texture and rectangle, from
 * which render draws without another lookup.
 */
#include "engine/ui/elements/mm_ui_element_image.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"

mm_ui_element_image::mm_ui_element_image(float x_offset, float y_offset, float size, uint32_t anchor_kind,
                                         mm_color8 tint, const mm_string& sprite)
    : mm_ui_element(x_offset, y_offset, size, size, anchor_kind), color(tint), sprite_name(sprite)
{
}

void mm_ui_element_image::take_sprite(mm_ui_context& ctx)
{
    const mm_ui_sprite* sprite = ctx.find_sprite(sprite_name);
    // Height, rectangle and texture stay as they were, although set_sprite has already stored the
    // new name.
    if (sprite == nullptr)
        return;
    height = sprite->height_for_width(width);
    sprite->texture_rectangle(uv_rect);
    texture = ctx.sprite_texture(*sprite);
}

void mm_ui_element_image::init(mm_ui_context& ctx)
{
    take_sprite(ctx);
}

void mm_ui_element_image::set_sprite(mm_ui_context& ctx, const mm_string& sprite)
{
    if (sprite.equals(sprite_name))
        return;
    sprite_name = sprite;
    take_sprite(ctx);
}

void mm_ui_element_image::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    // Null until a lookup succeeds, and also after one that found a sprite whose page had no
    // texture.
    if (texture == nullptr)
        return;
    ui_draw_sprite_quad(ctx, camera, x, y, width, height, texture, uv_rect, color, 1.0f);
}
