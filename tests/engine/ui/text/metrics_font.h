#pragma once

#include "engine/render/mm_font.h"

#include <cstdint>

// A font of known metrics for layouts without GL: every printable ASCII character but "@"
// is 8 pixels wide with an advance of 10, the line is 20 high, and "A" before "V" kerns by
// -2. With a glyph scale of 0.01 an advance is 0.1 units and a line 0.2.
inline void make_metrics_font(mm_font& font)
{
    font.line_height = 20;
    font.base = 16;
    for (uint32_t c = 32; c < 127; ++c)
    {
        if (c == '@')
            continue;
        mm_glyph g;
        g.code_point = c;
        g.width = 8;
        g.height = 16;
        g.x_offset = 1;
        g.y_offset = 2;
        g.x_advance = 10;
        g.u_left = float(c);
        g.u_right = float(c) + 0.5f;
        font.glyphs.push_back(g);
    }
    font.kernings.push_back({(uint32_t('A') << 16) | uint32_t('V'), -2});
}
