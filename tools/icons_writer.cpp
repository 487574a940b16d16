// Draws the developer overlay's 64 x 64 sprite sheet as a PNG: the banner and the three
// warning-level icons, each inside its fixed rectangle, in colours of the overlay palette.
//
//   icons_writer output.png
//
// Rectangles are given with y counted from the bottom row, as texture coordinates run;
// the PNG is written top row first, so txtr_writer (which turns rows bottom first) puts
// every sprite back where its rectangle says.

#include "tools/tool_png.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t edge = 64;

// Palette entries, red in the low byte.
constexpr uint32_t white = 0xffffffff;
constexpr uint32_t dark_blue = 0xff532b1d;
constexpr uint32_t light_blue = 0xffffad29;
constexpr uint32_t orange = 0xff00a3ff;
constexpr uint32_t yellow = 0xff27ffff;
constexpr uint32_t red = 0xff4d00ff;
constexpr uint32_t black = 0xff000000;
constexpr uint32_t pale = 0xffe8f1ff;

struct sheet
{
    std::vector<uint8_t> rgba = std::vector<uint8_t>(edge * edge * 4, 0);

    // y from the bottom row.
    void set(uint32_t x, uint32_t y, uint32_t colour)
    {
        if (x >= edge || y >= edge)
            return;
        uint8_t* p = &rgba[((edge - 1 - y) * edge + x) * 4];
        for (int c = 0; c < 4; ++c)
            p[c] = uint8_t(colour >> (8 * c));
    }
};

// A sprite's rectangle: x0 <= x < x1, y0 <= y < y1.
struct rect
{
    uint32_t x0, x1, y0, y1;
    uint32_t width() const { return x1 - x0; }
    uint32_t height() const { return y1 - y0; }
};

// Calls paint(local x, local y) for every texel; the colour it returns (0 for none) is set.
template <class F>
void fill(sheet& s, const rect& r, F&& paint)
{
    for (uint32_t y = r.y0; y < r.y1; ++y)
        for (uint32_t x = r.x0; x < r.x1; ++x)
            if (uint32_t c = paint(int(x - r.x0), int(y - r.y0)); c != 0)
                s.set(x, y, c);
}

void draw_banner(sheet& s, const rect& r)
{
    const int w = int(r.width()), h = int(r.height());
    fill(s, r, [&](int x, int y) -> uint32_t {
        // Cut corners.
        bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
        if (corner)
            return 0;
        // A wave running across the lower half.
        double crest = 4.0 + 1.5 * std::sin(double(x) * 0.5);
        if (y < int(crest))
            return y + 1 >= int(crest) ? pale : light_blue;
        // A small hull riding the wave, with a mast and a sail.
        const int above = y - int(crest);
        if (above >= 0 && above < 3 && x >= 8 && x < 20 && (x - 8) >= 2 - above && (19 - x) >= 2 - above)
            return orange;
        if (x == 14 && y >= int(crest) + 3 && y < h - 2)
            return pale;
        if (x > 14 && x < 19 && y >= int(crest) + 4 && y < h - 2 && (x - 14) <= (h - 2 - y))
            return white;
        return dark_blue;
    });
}

// A round icon with a glyph of 1-texel strokes.
void draw_round_icon(sheet& s, const rect& r, uint32_t fill_colour, bool (*glyph)(int, int))
{
    const double cx = (double(r.width()) - 1.0) / 2.0, cy = (double(r.height()) - 1.0) / 2.0;
    fill(s, r, [&](int x, int y) -> uint32_t {
        double dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy > 4.6 * 4.6)
            return 0;
        return glyph(x, y) ? white : fill_colour;
    });
}

bool info_glyph(int x, int y)
{
    return x == 4 && (y == 6 || (y >= 2 && y <= 4));
}

bool cross_glyph(int x, int y)
{
    return x >= 2 && x <= 6 && (x == y || x == 8 - y);
}

void draw_triangle(sheet& s, const rect& r)
{
    const int w = int(r.width()), h = int(r.height());
    fill(s, r, [&](int x, int y) -> uint32_t {
        // Widest at the bottom row, one texel at the top.
        int half = (h - 1 - y) * (w / 2) / (h - 1);
        if (x < w / 2 - half || x > w / 2 + half)
            return 0;
        bool mark = x == w / 2 && (y == 1 || (y >= 3 && y <= 5));
        return mark ? black : yellow;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: icons_writer output.png\n");
        return 1;
    }
    sheet s;
    draw_banner(s, {1, 51, 1, 16});
    draw_round_icon(s, {23, 32, 17, 26}, light_blue, info_glyph);
    draw_triangle(s, {11, 22, 17, 26});
    draw_round_icon(s, {1, 10, 17, 26}, red, cross_glyph);

    return tool_write_png("icons_writer", argv[1], s.rgba, edge, edge) ? 0 : 1;
}
