/*
 * Keeps a string's laid-out glyphs in step with its text and box. First showing, a changed text
 * and a new size all go through refresh_text, which fills `layout`; render draws that stored
 * result and release hands it back. A direct write to the text or scale shows only after
 * refresh_text.
 */
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include "engine/ui/draw/mm_ui_draw.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/ui_text_layout.h"

c_ui_element_text::c_ui_element_text(float x_offset, float y_offset, float box_width, float box_height,
                                     uint32_t anchor_kind, const mm_string& value, uint32_t text_anchor_kind,
                                     mm_color8 text_color, float scale, float spacing, bool fit)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}), text(value),
      color(text_color), glyph_scale(scale), line_spacing(spacing), text_anchor(text_anchor_kind),
      fit_height(fit ? 1 : 0)
{
}

void c_ui_element_text::lay_out(mm_ui_context& ctx)
{
    ui_text_lay_out(ctx, layout, text, {width, height, text_anchor, glyph_scale, line_spacing, color});
}

void c_ui_element_text::change_text(mm_ui_context& ctx, const mm_string& value)
{
    if (text.equals(value))
        return;
    text = value;
    refresh_text(ctx);
}

void c_ui_element_text::refresh_text(mm_ui_context& ctx)
{
    lay_out(ctx);
    if (!fit_height)
        return;
    // Aligned again in the box of the lines' own height.
    height = layout.measured_height;
    // The first pass aligned the lines in the old height: 20 units of text in a box of 50 would
    // keep offsets meant for 50.
    lay_out(ctx);
}

void c_ui_element_text::init(mm_ui_context& ctx)
{
    refresh_text(ctx);
}

void c_ui_element_text::release(mm_ui_context& ctx)
{
    ui_text_release(ctx, layout);
    c_ui_element_composite_ext::release(ctx);
}

void c_ui_element_text::render(mm_platform&, mm_ui_context& ctx, mm_camera& camera, float x, float y)
{
    if (layout.geometry == nullptr)
        return;
    // Half the size moves from the box's corner to its centre: x 10 with width 200 draws around
    // 110. Alpha is read here, so a fade needs no new layout.
    ui_draw_textured_geometry(ctx, camera, *layout.geometry, ctx.font_texture, x + width * 0.5f, y + height * 0.5f,
                              ui_alpha_factor(alpha));
}

void c_ui_element_text::set_alpha(mm_ui_context&, uint8_t value)
{
    alpha = value;
}

void c_ui_element_text::set_size(mm_ui_context& ctx, float new_width, float new_height)
{
    // With `fit_height` the stored height is the measured one, so repeating a request for another
    // height lays out again.
    if (new_width == width && new_height == height)
        return;
    width = new_width;
    height = new_height;
    refresh_text(ctx);
}

void c_ui_element_text::update_color(mm_ui_context& ctx)
{
    ui_text_recolor(ctx, layout, text, color);
}
