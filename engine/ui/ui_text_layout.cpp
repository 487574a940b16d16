/*
 * Sets up UI texts with the context's font and manages their glyph mesh. Laying out fills the
 * layout's fields and style 0 before the text is set. Painting builds the glyph data again from
 * those fields and the text passed in, so the caller must pass the text that was laid out or the
 * mesh will show another one.
 */
#include "engine/ui/ui_text_layout.h"

#include "engine/ui/mm_ui_context.h"

#include <utility>

void ui_text_lay_out(mm_ui_context& ctx, mm_font_text& layout, const mm_string& text, const ui_text_box& box)
{
    layout.font = ctx.font.get();
    layout.anchor = box.anchor;
    layout.scale = box.scale;
    layout.line_spacing = box.line_spacing;
    layout.box_width = box.width;
    layout.box_height = box.height;
    layout.set_style(0, box.color, false);
    if (ctx.resources != nullptr)
        layout.set_text(*ctx.resources, text);
}

void ui_text_recolor(mm_ui_context& ctx, mm_font_text& layout, const mm_string& text, mm_color8 color)
{
    layout.styles[0].colour = color;
    ui_text_paint(ctx, layout, text, color);
}

void ui_text_paint(mm_ui_context& ctx, mm_font_text& layout, const mm_string& text, mm_color8 color)
{
    if (layout.geometry == nullptr || ctx.resources == nullptr)
        return;
    mm_geometry_data<24> data(0, 0);
    layout.build_geometry_data(text, data);
    data.set_color(math_color8_to_u32(color));
    layout.geometry->set_pending_indices(std::move(data.indices), data.index_count);
    layout.geometry->set_pending_vertices(std::move(data.vertices), 24, data.vertex_count);
    ctx.resources->geometry.watch(layout.geometry);
}

void ui_text_release(mm_ui_context& ctx, mm_font_text& layout)
{
    if (layout.geometry != nullptr && ctx.resources != nullptr)
        ctx.resources->release_geometry(layout.geometry);
    // While this stays null, a second release does nothing and ui_text_paint returns early.
    layout.geometry = nullptr;
}

float ui_text_scale_for_height(const mm_ui_context& ctx, float height)
{
    const mm_font* font = ctx.font.get();
    // The test also avoids a division by zero. A height of 0.1 with a line height of 40 font
    // pixels gives 0.0025.
    if (font == nullptr || font->line_height <= 0)
        return 0.0f;
    return height / float(font->line_height);
}
