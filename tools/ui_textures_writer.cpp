// Draws one of the game widgets' textures as a PNG, white shapes on a clear background that
// the widgets tint (the placeholder picture excepted):
//
//   ui_textures_writer name output.png
//
// Names: circle (a disc filling the square, anti-aliased), circle_outline (a ring at the
// disc's edge), rectangle_outline (a frame along the square's edges), placeholder_file (the
// neutral picture shown for a file preview that cannot be used) and grid (one cell of a
// grid, whose lines lie on its edges so that repeated cells join into a grid). Rows are
// written top first with y counted from the bottom, as txtr_writer turns them.

#include "tools/tool_png.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct picture
{
    uint32_t edge = 0;
    std::vector<uint8_t> rgba;

    explicit picture(uint32_t side) : edge(side), rgba(std::size_t(side) * side * 4, 0) {}

    // y from the bottom row.
    void set(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        uint8_t* p = &rgba[(std::size_t(edge - 1 - y) * edge + x) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
};

// The share of a texel's 4 x 4 sample points for which inside(x, y) holds, as an alpha.
template <class F>
uint8_t coverage(uint32_t tx, uint32_t ty, F&& inside)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += inside(double(tx) + (sx + 0.5) / 4.0, double(ty) + (sy + 0.5) / 4.0) ? 1 : 0;
    return uint8_t((hits * 255 + 8) / 16);
}

// White, with the coverage of a shape given in texel units from the lower-left corner.
template <class F>
picture white_shape(uint32_t edge, F&& inside)
{
    picture p(edge);
    for (uint32_t y = 0; y < edge; ++y)
        for (uint32_t x = 0; x < edge; ++x)
            p.set(x, y, 255, 255, 255, coverage(x, y, inside));
    return p;
}

double distance_from_centre(double x, double y, double centre)
{
    return std::hypot(x - centre, y - centre);
}

picture circle()
{
    constexpr double half = 64.0;
    return white_shape(128, [&](double x, double y) { return distance_from_centre(x, y, half) < half; });
}

picture circle_outline()
{
    constexpr double half = 64.0;
    constexpr double band = 8.0;
    return white_shape(128, [&](double x, double y) {
        const double d = distance_from_centre(x, y, half);
        return d < half && d >= half - band;
    });
}

picture rectangle_outline()
{
    constexpr double edge = 128.0;
    constexpr double band = 8.0;
    return white_shape(128, [&](double x, double y) {
        return x < band || y < band || x >= edge - band || y >= edge - band;
    });
}

// A grey card with a lighter sun and hills: a picture that stands for no picture.
picture placeholder_file()
{
    constexpr uint32_t edge = 128;
    picture p(edge);
    for (uint32_t y = 0; y < edge; ++y)
        for (uint32_t x = 0; x < edge; ++x)
        {
            const double fx = double(x) + 0.5;
            const double fy = double(y) + 0.5;
            const bool sun = std::hypot(fx - 88.0, fy - 88.0) < 12.0;
            const bool hill = fy < 56.0 - std::fabs(fx - 44.0) * 0.6 || fy < 40.0 - std::fabs(fx - 96.0) * 0.4;
            const uint8_t level = sun ? 168 : hill ? 128 : 88;
            p.set(x, y, level, level, level, 255);
        }
    return p;
}

// Lines one texel wide on all four edges: cells side by side give lines two texels wide
// centred on the cell boundaries.
picture grid()
{
    constexpr uint32_t edge = 64;
    picture p(edge);
    for (uint32_t y = 0; y < edge; ++y)
        for (uint32_t x = 0; x < edge; ++x)
        {
            const bool line = x == 0 || y == 0 || x == edge - 1 || y == edge - 1;
            p.set(x, y, 255, 255, 255, line ? 255 : 0);
        }
    return p;
}

struct texture_kind
{
    const char* name;
    picture (*draw)();
};

constexpr texture_kind kinds[] = {{"circle", circle},
                                  {"circle_outline", circle_outline},
                                  {"rectangle_outline", rectangle_outline},
                                  {"placeholder_file", placeholder_file},
                                  {"grid", grid}};

} // namespace

int main(int argc, char** argv)
{
    const texture_kind* kind = nullptr;
    if (argc == 3)
        for (const texture_kind& k : kinds)
            if (std::strcmp(argv[1], k.name) == 0)
                kind = &k;
    if (kind == nullptr)
    {
        std::fprintf(stderr, "usage: ui_textures_writer circle|circle_outline|rectangle_outline|"
                             "placeholder_file|grid output.png\n");
        return 1;
    }
    const picture p = kind->draw();
    return tool_write_png("ui_textures_writer", argv[2], p.rgba, p.edge, p.edge) ? 0 : 1;
}
