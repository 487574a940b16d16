#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font_text.h"

#include <cstdint>

class mm_ui_context;

// How a UI text sits in its box: the box (the wrap width and the height the anchor aligns
// in), the glyph scale, the line spacing factor and the colour of style 0.
struct ui_text_box
{
    float width = 0.0f;
    float height = 0.0f;
    uint32_t anchor = 0;
    float scale = 1.0f;
    float line_spacing = 1.0f;
    mm_color8 color{};
};

// Lays the text out with the context's main font into the box and hands its glyph mesh to
// the context's resource manager, releasing the previous one. Without a manager nothing is
// laid out.
void ui_text_lay_out(mm_ui_context& ctx, mm_font_text& layout, const mm_string& text, const ui_text_box& box);
// Makes `color` style 0 and writes it into every glyph vertex of the laid-out text, which
// is uploaded again without a new mesh; only the colour changes on the GPU.
void ui_text_recolor(mm_ui_context& ctx, mm_font_text& layout, const mm_string& text, mm_color8 color);
// Writes `color` into every glyph vertex of the text laid out again, whatever its styles
// say, and uploads it into the mesh there is; the styles stay as they are, so the next
// layout draws them again. Nothing without a mesh.
void ui_text_paint(mm_ui_context& ctx, mm_font_text& layout, const mm_string& text, mm_color8 color);
// Gives the glyph mesh back.
void ui_text_release(mm_ui_context& ctx, mm_font_text& layout);
// The glyph scale at which one line of the context's main font is `height` UI units high;
// 0 without a font, when nothing is laid out anyway.
float ui_text_scale_for_height(const mm_ui_context& ctx, float height);
