#include "engine/ui/text/mm_rich_text.h"

#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "engine/render/mm_font_tag_number.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cmath>
#include <cstring>

void mm_rich_text::setup(float scale, float width, const mm_font* text_font, float height, uint32_t anchor,
                         float spacing, uint32_t tab_width)
{
    glyph_scale = scale;
    box_width = width;
    font = text_font;
    box_height = height;
    anchor_kind = anchor;
    line_spacing = spacing;
    if (font == nullptr || font->glyphs.empty())
        return;
    const mm_glyph* space = font->find_glyph(' ');
    if (space == nullptr)
        return;
    newline_glyph = *space;
    tab_glyph = *space;
    tab_glyph.width = int16_t(int32_t(space->width) * int32_t(tab_width));
    tab_glyph.x_advance = int16_t(int32_t(space->x_advance) * int32_t(tab_width));
}

void mm_rich_text::shape(const mm_string& text, std::vector<mm_rich_text_glyph>& out) const
{
    out.clear();
    if (font == nullptr)
        return;
    // Counted by the same walk that decodes, so malformed text never yields more records.
    uint32_t code_points = 0;
    for (mm_string_utf8_iterator it(text); !it.at_end(); it.advance())
        ++code_points;
    out.reserve(code_points);

    // The entries are reached through a pointer, as the records keep one.
    mm_rich_text_color* entries = const_cast<mm_rich_text_color*>(colors);
    uint32_t entry = 0;
    uint32_t previous = 0;
    bool in_tag = false;
    mm_font_tag_number number;
    uint32_t char_index = 0;
    for (mm_string_utf8_iterator it(text); !it.at_end(); it.advance(), ++char_index)
    {
        const uint32_t c = it.get_code_point();
        if (markup_enabled)
        {
            if (in_tag)
            {
                if (c == '>')
                {
                    in_tag = false;
                    entry = number.entry(color_count);
                    previous = 0;
                    continue;
                }
                if (c != '<')
                {
                    number.add(c);
                    continue;
                }
                // A second "<" cancels the tag and is drawn.
                in_tag = false;
            }
            else if (c == '<')
            {
                in_tag = true;
                number.reset();
                continue;
            }
        }
        const mm_glyph* glyph = font->find_glyph(c);
        if (glyph == nullptr && c == '\n')
            glyph = &newline_glyph;
        else if (glyph == nullptr && c == '\t')
            glyph = &tab_glyph;
        if (glyph == nullptr)
            continue;
        out.push_back({glyph, c, font->find_kerning(previous, c), &entries[entry], char_index});
        previous = c;
    }
}

uint32_t mm_rich_text::break_lines(const std::vector<mm_rich_text_glyph>& glyphs,
                                   std::vector<mm_rich_text_line>& out) const
{
    out.clear();
    const uint32_t n = uint32_t(glyphs.size());
    if (n == 0)
        return 0;
    mm_rich_text_line line;
    uint32_t placed = 0;
    uint32_t word = 0;
    for (uint32_t i = 0; i < n; ++i)
    {
        const mm_rich_text_glyph& g = glyphs[i];
        if (g.code_point == '\n')
        {
            // The newline belongs to the line it ends.
            line.count = i - line.first + 1;
            out.push_back(line);
            line = {i + 1, 0, 0.0f, 0};
            ++placed;
            word = 0;
            continue;
        }
        word = g.code_point == ' ' ? 0 : word + 1;
        ++line.count;
        line.width += advance(g);
        ++placed;
        if (line.width <= box_width || line.count < 2)
            continue;
        // A word that fits on a line of its own moves there whole; a longer one is cut where
        // it overflows. The glyphs taken off are placed again on the next line.
        while (line.count > 1 && ((word > 0 && word < line.count) || line.width > box_width))
        {
            line.width -= advance(glyphs[line.first + line.count - 1]);
            --line.count;
            --i;
            --placed;
            if (word > 0)
                --word;
        }
        out.push_back(line);
        line = {i + 1, 0, 0.0f, 1};
        word = 0;
    }
    out.push_back(line);
    return placed;
}

float mm_rich_text::line_height() const
{
    return font != nullptr ? float(font->line_height) * line_spacing * glyph_scale : 0.0f;
}

float mm_rich_text::start_x(float line_width) const
{
    switch (anchor_kind % 3)
    {
    case 0:
        return -box_width * 0.5f;
    case 1:
        return -line_width * 0.5f;
    default:
        return box_width * 0.5f - line_width;
    }
}

float mm_rich_text::top_y() const
{
    switch (anchor_kind / 3)
    {
    case 0:
        return box_height * 0.5f;
    case 1:
        return measured_height * 0.5f;
    default:
        return measured_height - box_height * 0.5f;
    }
}

void mm_rich_text::emit_quads(std::vector<mm_rich_text_chunk>& chunks, const std::vector<mm_rich_text_glyph>& glyphs,
                              const std::vector<mm_rich_text_line>& lines)
{
    chunks.clear();
    measured_width = 0.0f;
    measured_height = 0.0f;
    uint32_t total = 0;
    for (const mm_rich_text_line& line : lines)
    {
        measured_width = line.width > measured_width ? line.width : measured_width;
        total += line.count;
    }
    if (!lines.empty() && font != nullptr)
        measured_height = (float(lines.size() - 1) * line_spacing + 1.0f) * float(font->line_height) * glyph_scale;

    const float h = line_height();
    const float top = top_y();
    uint32_t in_chunk = glyphs_per_chunk;
    mm_rich_text_chunk* chunk = nullptr;
    for (uint32_t j = 0; j < lines.size(); ++j)
    {
        const mm_rich_text_line& line = lines[j];
        const float line_top = top - float(j) * h;
        float pen = start_x(line.width);
        for (uint32_t k = line.first; k < line.first + line.count && k < glyphs.size(); ++k)
        {
            if (in_chunk == glyphs_per_chunk)
            {
                const uint32_t size = total < glyphs_per_chunk ? total : glyphs_per_chunk;
                total -= size;
                chunk = &chunks.emplace_back(4 * size, 6 * size);
                chunk->write_quad_indices(size);
                in_chunk = 0;
            }
            const mm_rich_text_glyph& record = glyphs[k];
            const mm_glyph& g = *record.glyph;
            pen += float(record.kerning) * glyph_scale;
            const float left = pen + float(g.x_offset) * glyph_scale;
            const float right = left + float(g.width) * glyph_scale;
            const float upper = line_top - float(g.y_offset) * glyph_scale;
            const float lower = upper - float(g.height) * glyph_scale;
            const uint32_t colour = math_color8_to_u32(record.color->color);
            mm_vf_pos_uv_clr corners[4] = {{left, lower, 0.0f, colour, g.u_left, g.v_bottom},
                                           {left, upper, 0.0f, colour, g.u_left, g.v_top},
                                           {right, upper, 0.0f, colour, g.u_right, g.v_top},
                                           {right, lower, 0.0f, colour, g.u_right, g.v_bottom}};
            if (record.color->italic != 0)
                for (mm_vf_pos_uv_clr& v : corners)
                    v.x += 0.3f * (v.y - line_top);
            std::memcpy(chunk->vertices.data + std::size_t(in_chunk) * sizeof(corners), corners, sizeof(corners));
            ++in_chunk;
            pen += advance(record);
        }
    }
}

uint32_t mm_rich_text::line_at(const mm_vec2& point) const
{
    const float h = line_height();
    if (h <= 0.0f)
        return 0;
    const float line = std::floor((top_y() - point.y) / h);
    // Far beyond any text: kept finite for the conversion.
    return line > 0.0f ? (line < 4.0e9f ? uint32_t(line) : 4000000000u) : 0;
}

float mm_rich_text::line_y(uint32_t line) const
{
    const float h = line_height();
    return top_y() - float(line) * h - h * 0.5f;
}

uint32_t mm_rich_text::index_at_point(const mm_vec2& point, const std::vector<mm_rich_text_glyph>& glyphs,
                                      const std::vector<mm_rich_text_line>& lines) const
{
    if (lines.empty() || glyphs.empty())
        return 0;
    const uint32_t last = uint32_t(lines.size() - 1);
    uint32_t j = line_at(point);
    j = j < last ? j : last;
    const mm_rich_text_line& line = lines[j];
    float pen = start_x(line.width);
    uint32_t left_of = 0;
    for (uint32_t k = line.first; k < line.first + line.count && k < glyphs.size(); ++k)
    {
        pen += float(glyphs[k].kerning) * glyph_scale;
        if (pen + float(glyphs[k].glyph->x_offset) * glyph_scale + advance(glyphs[k]) * 0.5f < point.x)
            ++left_of;
        pen += advance(glyphs[k]);
    }
    uint32_t i = line.first + left_of;
    if (j != last && line.count > 0 && i > line.first + line.count - 1)
        i = line.first + line.count - 1;
    if (i < glyphs.size())
        return glyphs[i].char_index;
    return glyphs.back().char_index + 1;
}

mm_vec2 mm_rich_text::position_of_index(uint32_t char_index, const std::vector<mm_rich_text_glyph>& glyphs,
                                        const std::vector<mm_rich_text_line>& lines) const
{
    if (lines.empty())
        return {start_x(0.0f), 0.0f};
    uint32_t taken = 0;
    for (uint32_t j = 0; j < lines.size(); ++j)
    {
        const mm_rich_text_line& line = lines[j];
        const bool starts_before = line.count > 0 && line.first < glyphs.size() &&
                                   glyphs[line.first].char_index <= char_index;
        const bool after_final_newline = line.count == 0 && j + 1 == lines.size() && !glyphs.empty() &&
                                         char_index > glyphs.back().char_index;
        if (!starts_before && !after_final_newline)
            break;
        taken = j;
    }
    return {line_x(char_index, glyphs, lines[taken]), line_y(taken)};
}

float mm_rich_text::line_x(uint32_t char_index, const std::vector<mm_rich_text_glyph>& glyphs,
                           const mm_rich_text_line& line) const
{
    float pen = start_x(line.width);
    for (uint32_t k = line.first; k < line.first + line.count && k < glyphs.size(); ++k)
    {
        pen += float(glyphs[k].kerning) * glyph_scale;
        if (glyphs[k].char_index >= char_index)
            return pen;
        pen += advance(glyphs[k]);
    }
    return pen;
}
