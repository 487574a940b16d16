/*
 * Layers a small sprite over a round backdrop that is a child element. init creates the backdrop
 * and fetches the sprite's texture and coordinates, and render draws the children before the
 * sprite. Size, alpha and backdrop colour are held both here and in the backdrop, so the setters
 * pass each change on to it.
 */
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"

namespace
{

// The share of the box the sprite covers on each axis.
constexpr float sprite_share = 0.4f;

// Compares the packed values, so a difference in alpha alone also counts as a change.
bool same_color(mm_color8 a, mm_color8 b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

} // namespace

c_ui_element_icon::c_ui_element_icon(float x_offset, float y_offset, float size, uint32_t anchor_kind,
                                     const mm_string& sprite, mm_color8 tint, mm_color8 backdrop_color,
                                     uint32_t backdrop_style)
    : c_ui_element_composite_ext(x_offset, y_offset, size, size, anchor_kind, mm_color8{}), sprite_name(sprite),
      color(tint), background_color(backdrop_color), style(backdrop_style)
{
}

void c_ui_element_icon::init(mm_ui_context& ctx)
{
    background = add_child(ctx, new c_ui_element_circle(0.0f, 0.0f, width, 0, background_color, style,
                                                        c_ui_element_circle::portion_whole));
    ctx.take_sprite(sprite_name, texture, uv_rect);
    // Centres the sprite in a square box: at a width of 0.14 it is 0.056 wide and starts 0.042 in
    // from the edge.
    inset = (width - sprite_share * width) * 0.5f;
}

void c_ui_element_icon::render(mm_platform& platform, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    // The backdrop has to be drawn first, or it would cover the sprite.
    mm_ui_element_composite::render(platform, ctx, camera, x, y);
    ui_draw_sprite_quad(ctx, camera, x + inset, y + inset, sprite_share * width, sprite_share * height, texture,
                        uv_rect, color, ui_alpha_factor(alpha));
}

void c_ui_element_icon::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The backdrop draws with its own alpha, so it gets the value as well, but only when
    // store_alpha returns true.
    if (store_alpha(alpha, value) && background != nullptr)
        background->set_alpha(ctx, value);
}

void c_ui_element_icon::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    if (new_width == width && new_height == height)
        return;
    width = new_width;
    height = new_height;
    if (background != nullptr)
        background->set_size(ctx, new_width, new_height);
    // The inset is cached for render, so it has to follow each change of the width.
    inset = (width - sprite_share * width) * 0.5f;
}

void c_ui_element_icon::set_colors(mm_ui_context&, mm_color8 tint, mm_color8 backdrop_color)
{
    if (same_color(tint, color) && same_color(backdrop_color, background_color))
        return;
    color = tint;
    background_color = backdrop_color;
    // Writing the member is enough, because the circle reads its colour each time it is drawn.
    if (background != nullptr && !same_color(background->color, backdrop_color))
        background->color = backdrop_color;
}

void c_ui_element_icon::set_sprite(mm_ui_context& ctx, const mm_string& sprite)
{
    if (sprite.equals(sprite_name))
        return;
    // The name is stored before the lookup and stays even if no sprite is found, so asking for the
    // same name again does not repeat the lookup.
    sprite_name = sprite;
    ctx.take_sprite(sprite_name, texture, uv_rect);
}
