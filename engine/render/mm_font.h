#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One character of a font atlas. Sizes and offsets are atlas texels; the y offset runs down
// from the top of the line. Texture coordinates have v = 0 at the texture's bottom row.
struct mm_glyph
{
    uint32_t code_point = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t x_offset = 0;
    int16_t y_offset = 0;
    int16_t x_advance = 0;
    float u_left = 0.0f;
    float u_right = 0.0f;
    float v_bottom = 0.0f;
    float v_top = 0.0f;
};

// The spacing adjustment between two characters, keyed (first << 16) | (second & 0xFFFF).
struct mm_kerning_pair
{
    uint32_t key = 0;
    int32_t amount = 0;
};

// A font's metrics and glyphs. The atlas texture belongs to whoever owns the font.
class mm_font
{
public:
    int16_t line_height = 0;
    // From the top of a line down to the baseline.
    int16_t base = 0;
    int16_t texture_width = 0;
    int16_t texture_height = 0;
    // Sorted by code point, without duplicates.
    mm_queue<mm_glyph> glyphs;
    // Sorted by key.
    mm_queue<mm_kerning_pair> kernings;

    // Appends what a bitmap-font XML descriptor holds (top element "font"): the metrics of
    // "common", the glyphs of "chars" and the pairs of "kernings". A character already held
    // is kept and the new one skipped. A missing file or element adds nothing; missing
    // attributes read 0.
    void load_bmfont(mm_file_system& files, const mm_file_path& path);

    // Sorts the glyphs by code point and drops repeats, keeping the one that came first.
    void sort_glyphs();

    // Null when the font has no glyph for the code point.
    const mm_glyph* find_glyph(uint32_t code_point) const;
    // The adjustment between `previous` and `current`, or 0.
    int32_t find_kerning(uint32_t previous, uint32_t current) const;
};
