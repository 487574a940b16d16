/*
 * Lays the text out into a glyph mesh once, in init, and afterwards only draws it; a colour change
 * recolours that mesh instead of laying the text out again. The mesh stays in layout from init to
 * release, and render draws nothing without it.
 */
#include "engine/ui/elements/mm_ui_element_text.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_text_layout.h"

namespace
{

bool same_color(const mm_color8& a, const mm_color8& b)
{
    return math_color8_to_u32(a) == math_color8_to_u32(b);
}

} // namespace

mm_ui_element_text::mm_ui_element_text(float x_offset, float y_offset, float box_width, float box_height,
                                       uint32_t anchor_kind, mm_color8 text_color, const mm_string& value,
                                       uint32_t text_anchor_kind, float scale, float spacing)
    : mm_ui_element(x_offset, y_offset, box_width, box_height, anchor_kind), text(value), glyph_scale(scale),
      line_spacing(spacing), text_anchor(text_anchor_kind), color(text_color)
{
}

void mm_ui_element_text::init(mm_ui_context& ctx)
{
    // The mesh takes these values as they are now: a later write to text or glyph_scale does not
    // reach it, while a new width or height still moves its centre in render.
    ui_text_lay_out(ctx, layout, text, {width, height, text_anchor, glyph_scale, line_spacing, color});
}

void mm_ui_element_text::release(mm_ui_context& ctx)
{
    ui_text_release(ctx, layout);
}

void mm_ui_element_text::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    if (layout.geometry == nullptr)
        return;
    // The layout places the glyphs around the box's centre.
    ui_draw_textured_geometry(ctx, camera, *layout.geometry, ctx.font_texture, x + width * 0.5f,
                              y + height * 0.5f);
}

void mm_ui_element_text::set_color(mm_ui_context& ctx, mm_color8 text_color)
{
    if (same_color(text_color, color))
        return;
    color = text_color;
    ui_text_recolor(ctx, layout, text, text_color);
}
