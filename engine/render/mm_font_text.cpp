/*
 * Turns tagged text into textured quads. Text is first shaped into one entry per drawable
 * character or line feed, then broken into lines against the box width, then written as four
 * vertices and six indices per quad. The layout carries the data between these steps, which must
 * run in that order. Its entries point at the font's glyphs and at this object's styles, so it
 * must not outlive either.
 */
#include "engine/render/mm_font_text.h"

#include "engine/foundation/text/mm_string_utf8_iterator.h"
#include "engine/render/mm_font_tag_number.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstring>

namespace
{

// Writes the quads of a layout into geometry sized for them.
void emit_into(mm_font_text& text, const mm_font_text_layout& layout, mm_geometry_data<24>& data)
{
    // The copy below treats a quad as 4 x 24 = 96 bytes, so quad 2 starts at byte 192; `data` must
    // already have room for quad_count quads.
    static_assert(sizeof(mm_vf_pos_uv_clr) == 24);
    text.emit_quads(layout, [&](uint32_t k, const mm_font_quad& q) {
        mm_vf_pos_uv_clr corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {q.x[i], q.y[i], 0.0f, q.colour, q.u[i], q.v[i]};
        std::memcpy(data.vertices.data + std::size_t(k) * sizeof(corners), corners, sizeof(corners));
    });
    data.write_quad_indices(mm_font_text::quad_count(layout));
}

} // namespace

// Replaces the geometry. Text that yields no quads leaves `geometry` null, so whoever draws it has
// to allow for that.
void mm_font_text::set_text(mm_resource_manager& manager, const mm_string& text)
{
    mm_font_text_layout layout;
    shape(text, layout);
    break_lines(layout);
    const uint32_t quads = quad_count(layout);
    mm_geometry_data<24> data(4 * quads, 6 * quads);
    emit_into(*this, layout, data);
    if (geometry != nullptr)
    {
        manager.release_geometry(geometry);
        geometry = nullptr;
    }
    if (quads == 0)
        return;
    geometry = manager.create_geometry();
    manager.geometry.watch(geometry);
    geometry->set_pending_indices(std::move(data.indices), 6 * quads);
    geometry->set_pending_vertices(std::move(data.vertices), 24, 4 * quads);
}

// Does the layout work of set_text but fills the caller's data and leaves `geometry` alone.
void mm_font_text::build_geometry_data(const mm_string& text, mm_geometry_data<24>& data)
{
    mm_font_text_layout layout;
    shape(text, layout);
    break_lines(layout);
    const uint32_t quads = quad_count(layout);
    data.vertex_count = 4 * quads;
    data.index_count = 6 * quads;
    // Four vertices of 24 bytes and six indices of 2 bytes per quad.
    data.vertices.resize(96 * quads);
    data.indices.resize(12 * quads);
    emit_into(*this, layout, data);
}

// An index of 4 or more is ignored. Geometry already built is not changed here; the text has to be
// set again to show the new style.
void mm_font_text::set_style(uint32_t index, mm_color8 colour, bool italic)
{
    if (index >= 4)
        return;
    styles[index].colour = colour;
    styles[index].italic = italic;
}

void mm_font_text::shape(const mm_string& text, mm_font_text_layout& layout) const
{
    layout.entries.clear();
    layout.lines.clear();
    layout.visible = 0;
    layout.character_count = 0;
    if (font == nullptr)
        return;

    // The entry list is sized by the same walk that decodes, so malformed text can never
    // yield more entries than were counted.
    uint32_t code_points = 0;
    for (mm_string_utf8_iterator it(text); !it.at_end(); it.advance())
        ++code_points;
    layout.entries.set_capacity(code_points);

    // `previous` is 0 at the start and after each tag, so no kerning reaches across a style
    // change.
    uint32_t style = 0;
    uint32_t previous = 0;
    bool in_tag = false;
    mm_font_tag_number number;
    uint32_t character = 0;
    for (mm_string_utf8_iterator it(text); !it.at_end(); it.advance())
    {
        const uint32_t c = it.get_code_point();
        if (in_tag)
        {
            // Tag characters make no entry and do not count as characters: in "a<1>b" the b has
            // index 1. A tag that is never closed swallows the rest of the text.
            if (c == '>')
            {
                in_tag = false;
                style = number.entry(4);
                previous = 0;
                continue;
            }
            if (c != '<')
            {
                number.add(c);
                continue;
            }
            // A second "<" cancels the open tag and is drawn.
            in_tag = false;
        }
        else if (c == '<')
        {
            in_tag = true;
            number.reset();
            continue;
        }

        // A line feed gets an entry with a null glyph, which break_lines takes as a forced break.
        // A character the font lacks gets no entry but still counts, and the next one is kerned
        // against the last entry made.
        const mm_glyph* glyph = c == '\n' ? nullptr : font->find_glyph(c);
        if (glyph != nullptr || c == '\n')
        {
            mm_font_text_glyph* entry = layout.entries.push_back_slot();
            entry->glyph = glyph;
            entry->code_point = c;
            entry->kerning = font->find_kerning(previous, c);
            entry->style = &styles[style];
            entry->character_index = character;
            previous = c;
        }
        ++character;
    }
    layout.character_count = character;
}

void mm_font_text::break_lines(mm_font_text_layout& layout) const
{
    layout.lines.clear();
    layout.visible = 0;
    if (font == nullptr)
        return;
    const uint32_t n = layout.entries.size();
    // Past the last entry, as after a final line feed, the line starts at the total character
    // count.
    auto first_character = [&](uint32_t first) {
        return first < n ? layout.entries.get(first).character_index : layout.character_count;
    };
    // Only for entries with a glyph; the loop deals with line feeds before calling it.
    auto advance = [&](uint32_t b) { return float(layout.entries.get(b).glyph->x_advance) * scale; };

    mm_font_text_line line{0, 0, 0.0f, first_character(0)};
    uint32_t since_space = 0;
    for (uint32_t b = 0; b < n; ++b)
    {
        const mm_font_text_glyph& entry = layout.entries.get(b);
        // The line feed belongs to neither line. Two in a row give an empty line, which is kept.
        if (entry.glyph == nullptr)
        {
            line.count = b - line.first;
            layout.lines.push_back(line);
            line = {b + 1, 0, 0.0f, first_character(b + 1)};
            since_space = 0;
            continue;
        }
        ++line.count;
        line.width += advance(b);
        ++layout.visible;
        // Length of the word being written, in entries; 0 right after a space.
        since_space = entry.code_point == ' ' ? 0 : since_space + 1;
        // A line needs two glyphs before it can break, so a single glyph wider than the box stays
        // on a line of its own.
        if (!(line.width > box_width && line.count >= 2))
            continue;
        // With a box of 100 and advances of 30, "AB CD" reaches 120 at C: "AB " stays with width
        // 90 and C starts the next line. A word that fills its line from the start is cut instead,
        // after the glyph that crossed the edge.
        if (since_space != 0 && since_space < line.count)
        {
            // The word being written moves down whole: its entries leave this line and
            // are laid again from the first of them.
            const uint32_t word_first = b + 1 - since_space;
            for (uint32_t w = word_first; w <= b; ++w)
                line.width -= advance(w);
            line.count -= since_space;
            // These glyphs are counted again when they are laid on the next line.
            layout.visible -= since_space;
            layout.lines.push_back(line);
            line = {word_first, 0, 0.0f, first_character(word_first)};
            // The loop's increment brings b back to word_first. That is at least 1, because the
            // word is shorter than its line, so this cannot wrap.
            b = word_first - 1;
        }
        else
        {
            layout.lines.push_back(line);
            line = {b + 1, 0, 0.0f, first_character(b + 1)};
        }
        since_space = 0;
    }
    // Text ending in a line feed does not gain an empty last line.
    if (line.count > 0)
        layout.lines.push_back(line);
}

uint32_t mm_font_text::quad_count(const mm_font_text_layout& layout)
{
    // `visible` counts spaces too. Allocation and index writing both use this capped number, so
    // they agree when a text is too long.
    return layout.visible < max_quads ? layout.visible : max_quads;
}

float mm_font_text::line_start_x(const mm_font_text_line& line) const
{
    // The anchor counts through a 3 x 3 grid row by row: 5 is right column, middle row. The box is
    // centred on the origin, so on the right a box of 200 and a line of 60 start at 40 and end at
    // 100.
    switch (anchor % 3)
    {
    case 0:
        return -box_width / 2.0f;
    case 1:
        return -line.width / 2.0f;
    default:
        return box_width / 2.0f - line.width;
    }
}

float mm_font_text::line_top_y(uint32_t i) const
{
    const float line_height = font != nullptr ? float(font->line_height) : 0.0f;
    float top = 0.0f;
    // y runs up. At the bottom, a text 60 high in a box of 200 starts at -40 and ends at -100.
    // This relies on measured_height matching the text being laid out.
    switch (anchor / 3)
    {
    case 0:
        top = box_height / 2.0f;
        break;
    case 1:
        top = measured_height / 2.0f;
        break;
    default:
        top = measured_height - box_height / 2.0f;
        break;
    }
    return top - float(i) * line_height * line_spacing * scale;
}
