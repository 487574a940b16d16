/*
 * Turns strings into glyph quads of the draw list in two ways. Plain text walks the bytes on a
 * fixed grid; boxed text leaves shaping and line breaking to mm_rich_text, then places each line
 * by its anchor. Both end in add_glyph, and both stop when the list is full or the deadline has
 * passed, keeping the glyphs added so far.
 */
#include "game/logic/lua/c_screen_draw_list.h"

#include "engine/foundation/system/mm_clock.h"
#include "engine/render/mm_font.h"
#include "engine/ui/text/mm_rich_text.h"

#include <cmath>
#include <vector>

namespace
{

// The fixed grid of monitor text.
constexpr float cell_width = 5.0f;
constexpr float line_step = 6.0f;
constexpr float glyph_width = 4.0f;
constexpr float glyph_height = 5.0f;
constexpr uint32_t tab_spaces = 4;

// Whether laying out may go on at byte `i` of a text: it looks at the clock every so many
// bytes, from the first on.
bool before_deadline(uint64_t deadline_ns, uint32_t i)
{
    // Indices between multiples of 256 pass without a clock read, so a layout can run up to 255
    // steps past its deadline.
    return deadline_ns == 0 || i % c_screen_draw_list::text_bytes_between_clock_reads != 0 ||
           get_time_ns() <= deadline_ns;
}

} // namespace

void c_screen_draw_list::add_text(const mm_font& font, const mm_vec2& position, const mm_string& text,
                                  const mm_color8& color, uint64_t deadline_ns)
{
    const uint32_t length = text.length < max_text_bytes ? text.length : max_text_bytes;
    bool any_glyph = false;
    for (uint32_t i = 0; i < length && !any_glyph; ++i)
        any_glyph = font.find_glyph(uint8_t(text.data[i])) != nullptr;
    if (!any_glyph)
        return;
    mm_vec2 cursor = position;
    for (uint32_t i = 0; i < length && has_room(6) && before_deadline(deadline_ns, i); ++i)
    {
        const uint8_t byte = uint8_t(text.data[i]);
        // The font is asked first, so a space or line feed reaches the branches below only when
        // the font has no glyph for it. Other bytes without a glyph take no cell. With glyphs for
        // the letters alone, AB, a line feed and C at (10, 20) put A at (10, 20), B at (15, 20)
        // and C at (10, 26).
        if (const mm_glyph* glyph = font.find_glyph(byte))
        {
            add_glyph(cursor, *glyph, color);
            cursor.x += cell_width;
        }
        else if (byte == ' ')
            cursor.x += cell_width;
        else if (byte == '\n')
        {
            cursor.x = position.x;
            cursor.y += line_step;
        }
    }
}

void c_screen_draw_list::add_text_box(float width, const mm_font& font, const mm_vec2& position, float height,
                                      uint32_t anchor, const mm_string& text, const mm_color8& color,
                                      uint64_t deadline_ns)
{
    if (!has_room(6) || !before_deadline(deadline_ns, 0))
        return;
    mm_rich_text layout;
    layout.setup(1.0f, width, &font, height, anchor, 1.0f, tab_spaces);
    std::vector<mm_rich_text_glyph> glyphs;
    if (text.length > max_text_bytes)
        layout.shape(text.substr(0, int32_t(max_text_bytes)), glyphs);
    else
        layout.shape(text, glyphs);
    std::vector<mm_rich_text_line> lines;
    // If the lines do not take in every glyph, the box draws nothing at all.
    if (layout.break_lines(glyphs, lines) != glyphs.size())
        return;

    const float cx = position.x + width / 2.0f;
    const float cy = position.y + height / 2.0f;
    const uint32_t n = uint32_t(lines.size());
    // Three lines make 2 * 6 + 5 = 17 pixels: the last one counts its glyph height, not a full
    // step.
    const float block_height = n == 0 ? 0.0f : float(n - 1) * line_step + glyph_height;
    uint32_t laid_out = 0;
    for (uint32_t i = 0; i < n && has_room(6); ++i)
    {
        const mm_rich_text_line& line = lines[i];
        // The line feed that ends a line takes no cell and draws nothing.
        uint32_t m = line.count;
        if (m > 0 && glyphs[line.first + m - 1].code_point == '\n')
            --m;
        // Alignment counts fixed cells, so four glyphs are 3 * 5 + 4 = 19 pixels wide, while
        // drawing steps by each glyph's advance.
        const float line_width = m == 0 ? 0.0f : float(m - 1) * cell_width + glyph_width;
        float x = 0.0f;
        float y = 0.0f;
        if (anchor <= 8)
        {
            const uint32_t column = anchor % 3;
            const uint32_t row = anchor / 3;
            // Offsets are from the box's centre. For a 40-pixel box at x 10 the centre is 30, and
            // a 19-pixel line starts at 10, 20.5 or 31 for columns 0, 1 and 2; the last ends on
            // the right edge at 50.
            x = column == 0 ? -width / 2.0f : column == 1 ? -line_width / 2.0f : width / 2.0f - line_width;
            const float down = line_step * float(i);
            y = row == 0 ? down - height / 2.0f : row == 1 ? down - block_height / 2.0f
                                                           : height / 2.0f - block_height + down;
        }
        const float glyph_y = std::floor(cy + y) - 0.5f;
        for (uint32_t j = 0; j < m && has_room(6); ++j, ++laid_out)
        {
            // The count runs on across lines, so many short lines still reach a clock read. The
            // read at 0 catches time spent on shaping and line breaking.
            if (!before_deadline(deadline_ns, laid_out))
                return;
            const mm_glyph& glyph = *glyphs[line.first + j].glyph;
            add_glyph({std::floor(cx + x) - 0.5f, glyph_y}, glyph, color);
            x += float(glyph.x_advance) * 1.0f;
        }
    }
}
