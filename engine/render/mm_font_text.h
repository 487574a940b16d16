#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// How one of a text's four markup styles draws: its colour and whether it leans.
struct mm_font_text_style
{
    mm_color8 colour{255, 255, 255, 255};
    bool italic = false;
};

// One laid-out character: a glyph, or a line feed (no glyph).
struct mm_font_text_glyph
{
    const mm_glyph* glyph = nullptr;
    uint32_t code_point = 0;
    // With the previous character, in font texels.
    int32_t kerning = 0;
    const mm_font_text_style* style = nullptr;
    // Counts every character outside markup, drawn or not.
    uint32_t character_index = 0;
};

struct mm_font_text_line
{
    uint32_t first = 0;
    uint32_t count = 0;
    float width = 0.0f;
    uint32_t first_character = 0;
};

// The temporary result of laying a text out.
struct mm_font_text_layout
{
    mm_queue<mm_font_text_glyph> entries;
    mm_queue<mm_font_text_line> lines;
    // Entries with a glyph that sit on a line.
    uint32_t visible = 0;
    uint32_t character_count = 0;
};

// One glyph quad in the text's box, y up: corners bottom-left, top-left, top-right,
// bottom-right.
struct mm_font_quad
{
    float x[4];
    float y[4];
    float u[4];
    float v[4];
    // The style's colour, red in the low byte.
    uint32_t colour;
};

class mm_resource_manager;

// Lays UTF-8 text with a font into lines and glyph quads. Markup: "<n>" switches to style
// n (0 to 3; any other number selects style 0); a "<" inside a tag cancels the tag and is
// drawn. Text may be any bytes: malformed sequences become U+FFFD.
class mm_font_text
{
public:
    // Indices are 16-bit, so one text draws at most this many glyphs; the rest is cut.
    static constexpr uint32_t max_quads = 65536 / 4;

    float line_spacing = 1.0f;
    // 0 to 8: rows top, middle, bottom; in each row left, centre, right.
    uint32_t anchor = 0;
    // Also the width at which lines wrap.
    float box_width = 0.0f;
    float box_height = 0.0f;
    float measured_width = 0.0f;
    float measured_height = 0.0f;
    float scale = 1.0f;
    mm_font* font = nullptr;
    // The text's GPU geometry (one reference held), null until a text with glyphs is set.
    mm_resource_geometry* geometry = nullptr;
    mm_font_text_style styles[4];

    // Lays the text out and hands its quads to a new geometry that the manager uploads at
    // its next flush; the previous geometry is released first. A text without glyphs
    // leaves no geometry.
    void set_text(mm_resource_manager& manager, const mm_string& text);
    // Lays the text out into the caller's record of 24-byte vertices (mm_vf_pos_uv_clr);
    // its blocks are reallocated only when their sizes change.
    void build_geometry_data(const mm_string& text, mm_geometry_data<24>& data);

    // Style `index` (0 to 3; others are ignored).
    void set_style(uint32_t index, mm_color8 colour, bool italic);

    // The text's entries in order; nothing without a font.
    void shape(const mm_string& text, mm_font_text_layout& layout) const;
    // Splits the entries into lines no wider than the box where a break is possible.
    void break_lines(mm_font_text_layout& layout) const;
    // Glyphs drawn for this layout: the visible count, cut to max_quads.
    static uint32_t quad_count(const mm_font_text_layout& layout);

    // Sets the measured size and hands quad k (k below quad_count) to write(k, quad).
    // Without visible glyphs nothing happens and the measured size stays.
    template <class write_fn>
    void emit_quads(const mm_font_text_layout& layout, write_fn&& write);

private:
    // The first corner's x and the top y of line `i` for this anchor.
    float line_start_x(const mm_font_text_line& line) const;
    float line_top_y(uint32_t i) const;
};

template <class write_fn>
void mm_font_text::emit_quads(const mm_font_text_layout& layout, write_fn&& write)
{
    const uint32_t quads = quad_count(layout);
    if (quads == 0)
        return;
    measured_width = 0.0f;
    for (const mm_font_text_line& line : layout.lines)
        measured_width = line.width > measured_width ? line.width : measured_width;
    const float line_height = font != nullptr ? float(font->line_height) : 0.0f;
    measured_height = (float(layout.lines.size() - 1) * line_spacing + 1.0f) * line_height * scale;

    uint32_t k = 0;
    for (uint32_t i = 0; i < layout.lines.size() && k < quads; ++i)
    {
        const mm_font_text_line& line = layout.lines.get(i);
        const float top_line = line_top_y(i);
        float pen = line_start_x(line);
        for (uint32_t e = line.first; e < line.first + line.count && k < quads; ++e)
        {
            const mm_font_text_glyph& entry = layout.entries.get(e);
            const mm_glyph* g = entry.glyph;
            if (g == nullptr)
                continue;
            const float o = pen + float(entry.kerning) * scale;
            const float left = o + float(g->x_offset) * scale;
            const float top = top_line - float(g->y_offset) * scale;
            const float bottom = top - float(g->height) * scale;
            const float right = left + float(g->width) * scale;
            mm_font_quad q{{left, left, right, right},
                           {bottom, top, top, bottom},
                           {g->u_left, g->u_left, g->u_right, g->u_right},
                           {g->v_bottom, g->v_top, g->v_top, g->v_bottom},
                           0};
            q.colour = math_color8_to_u32(entry.style->colour);
            if (entry.style->italic)
            {
                for (int corner = 0; corner < 4; ++corner)
                    q.x[corner] += 0.3f * (q.y[corner] - top_line);
            }
            write(k++, q);
            pen = o + float(g->x_advance) * scale;
        }
    }
}
