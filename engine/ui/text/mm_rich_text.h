#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/mm_font.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/templates/mm_geometry_data.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>
#include <vector>

// One of a layout's colour entries; glyphs of an italic entry lean.
struct mm_rich_text_color
{
    mm_color8 color{255, 255, 255, 255};
    uint8_t italic = 0;
};

// One shaped character. Every character that is drawn, newlines and tabs included, has
// one, so caret indices and screen positions map both ways.
struct mm_rich_text_glyph
{
    // Never null.
    const mm_glyph* glyph = nullptr;
    uint32_t code_point = 0;
    // With the previous character, in font pixels.
    int32_t kerning = 0;
    // One of the layout's colour entries; a colourer may point it elsewhere after shaping.
    mm_rich_text_color* color = nullptr;
    // Among the code points of the source text, markup and skipped characters included.
    uint32_t char_index = 0;
};

struct mm_rich_text_line
{
    uint32_t first = 0;
    uint32_t count = 0;
    float width = 0.0f;
    // The line starts because the previous one was wrapped, not after a newline.
    uint8_t wrapped = 0;
};

using mm_rich_text_chunk = mm_geometry_data<24>;

// The layout of an editable text: UTF-8 shaped with a bitmap font into one record per
// character, with sixteen colour entries, tabs, newlines and word wrapping, and the mapping
// between character indices and positions. Lengths are UI units, y up, from the centre of
// the layout box. The owner keeps the records and turns the emitted chunks into meshes.
class mm_rich_text
{
public:
    // One mesh addresses its vertices with 16-bit indices.
    static constexpr uint32_t glyphs_per_chunk = 16384;
    static constexpr uint32_t color_count = 16;

    // Copies of the font's space glyph; the tab's is tab width spaces wide.
    mm_glyph tab_glyph{};
    mm_glyph newline_glyph{};
    float line_spacing = 1.0f;
    // 0 to 8: column = kind mod 3 (left, centre, right), row = kind / 3 (top, middle, bottom).
    uint32_t anchor_kind = 0;
    // Also the wrap width.
    float box_width = 0.0f;
    float box_height = 0.0f;
    // Set by emit_quads.
    float measured_width = 0.0f;
    float measured_height = 0.0f;
    // UI units per font pixel.
    float glyph_scale = 1.0f;
    const mm_font* font = nullptr;
    // The owner's meshes, one per chunk; the owner releases them before the layout goes.
    mm_queue<mm_resource_geometry*> meshes;
    mm_rich_text_color colors[color_count];
    // "<" n ">" selects colour entry n (0 to 15; others select 0); "<<" draws one "<".
    bool markup_enabled = false;

    void setup(float scale, float width, const mm_font* text_font, float height, uint32_t anchor, float spacing,
               uint32_t tab_width);

    // One record per character the font can draw (newlines and tabs always); other
    // characters are skipped but still counted in the char indices. Any bytes are accepted.
    void shape(const mm_string& text, std::vector<mm_rich_text_glyph>& out) const;
    // Lines no wider than the box where a word boundary allows; a word longer than a line is
    // cut where it overflows. Returns the number of glyphs placed.
    uint32_t break_lines(const std::vector<mm_rich_text_glyph>& glyphs, std::vector<mm_rich_text_line>& out) const;
    // Sets the measured size and writes the quads, at most glyphs_per_chunk per chunk.
    void emit_quads(std::vector<mm_rich_text_chunk>& chunks, const std::vector<mm_rich_text_glyph>& glyphs,
                    const std::vector<mm_rich_text_line>& lines);

    // Font line height x spacing x scale.
    float line_height() const;
    // The line under a point (0 above the text; may be past the last line).
    uint32_t line_at(const mm_vec2& point) const;
    // The y of a line's centre.
    float line_y(uint32_t line) const;
    // The char index nearest a point; a caret never lands after a line's newline or wrap
    // point except on the last line.
    uint32_t index_at_point(const mm_vec2& point, const std::vector<mm_rich_text_glyph>& glyphs,
                            const std::vector<mm_rich_text_line>& lines) const;
    // The caret position before the character.
    mm_vec2 position_of_index(uint32_t char_index, const std::vector<mm_rich_text_glyph>& glyphs,
                              const std::vector<mm_rich_text_line>& lines) const;
    // The x before the character within one line (the line's end when it lies beyond).
    float line_x(uint32_t char_index, const std::vector<mm_rich_text_glyph>& glyphs,
                 const mm_rich_text_line& line) const;

private:
    float start_x(float line_width) const;
    float top_y() const;
    float advance(const mm_rich_text_glyph& g) const { return float(g.glyph->x_advance) * glyph_scale; }
};
