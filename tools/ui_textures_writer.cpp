// Draws the game widgets' textures as PNG pictures, white shapes on a clear background that
// the widgets tint (the placeholder picture and the logo excepted), and the sprite atlases
// with their descriptions:
//
//   ui_textures_writer name output.png [font file]
//   ui_textures_writer --atlas name page.png description.xml page-path
//
// Pictures: circle (a disc filling the square, anti-aliased), circle_outline (a ring at the
// disc's edge), rectangle_outline (a frame along the square's edges), placeholder_file (the
// neutral picture shown for a file preview that cannot be used), grid (one cell of a grid,
// whose lines lie on its edges so that repeated cells join into a grid), the four tooltip
// pointers (tooltip_up, tooltip_down, tooltip_left, tooltip_right: square, the tip in the
// middle of the named edge), fail, success, progress (three dots), sundial, map_ring,
// map_compass, semicircle, checkbox_empty, checkbox_tick, microprocessor, logic_input,
// logic_output, highlight_arrow (pointing up, 512 square) and logo (512 square, an emblem
// with the product name set in the given font file), and the spot lamps' beam profiles
// ies_default, ies_narrow and ies_wide (grey, bright at the centre, dark at the edge), and
// the renderer's placeholders texture_zero (transparent black) and texture_one (opaque white).
//
// Pictures for the map: dot (a white disc with a soft edge), map_solid_line and
// map_dashed_line (64 square, running along u, soft across v; the dashed one in dashes).
//
// Atlases: circle_icons ("c3s1" a disc, "c3s2" a ring), gameicons, gameicons2, gameicons3,
// logic and mapicons (the map's 43 pictograms; icons in 64-pixel cells of a 512-pixel page). The description names the page
// as page-path, the texture's path under "rom/", and gives each sprite's edges as fractions
// of the page, from the bottom.
//
// Rows are written top first with y counted from the bottom, as txtr_writer turns them.

#include "tools/tool_png.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace
{

struct rgba
{
    uint8_t r, g, b, a;
};

constexpr rgba white{255, 255, 255, 255};

struct picture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;

    picture(uint32_t w, uint32_t h) : width(w), height(h), pixels(std::size_t(w) * h * 4, 0) {}
    explicit picture(uint32_t side) : picture(side, side) {}

    // y from the bottom row.
    uint8_t* at(uint32_t x, uint32_t y) { return &pixels[(std::size_t(height - 1 - y) * width + x) * 4]; }

    void set(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        uint8_t* p = at(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }

    // The colour over what is there, at `coverage` (0 to 1) of its alpha.
    void blend(uint32_t x, uint32_t y, rgba c, double coverage)
    {
        if (coverage <= 0.0)
            return;
        uint8_t* p = at(x, y);
        const double sa = coverage * c.a / 255.0;
        const double da = p[3] / 255.0;
        const double oa = sa + da * (1.0 - sa);
        const uint8_t src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
        {
            const double v = oa > 0.0 ? (src[i] * sa + p[i] * da * (1.0 - sa)) / oa : 0.0;
            p[i] = uint8_t(std::lround(v));
        }
        p[3] = uint8_t(std::lround(oa * 255.0));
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

// Shapes in cell units: (0, 0) the cell's lower-left corner, (1, 1) its upper-right one.
using shape = std::function<bool(double, double)>;

shape disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) < r; };
}

shape ring(double cx, double cy, double outer, double band)
{
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d < outer && d >= outer - band;
    };
}

shape box(double x0, double y0, double x1, double y1)
{
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

// A stroke of half-width w from a to b with round ends.
shape stroke(double ax, double ay, double bx, double by, double w)
{
    return [=](double x, double y) {
        const double dx = bx - ax;
        const double dy = by - ay;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
        t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) < w;
    };
}

shape triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
    return [=](double x, double y) {
        const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
        const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
        const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
        const bool negative = d1 < 0.0 || d2 < 0.0 || d3 < 0.0;
        const bool positive = d1 > 0.0 || d2 > 0.0 || d3 > 0.0;
        return !(negative && positive);
    };
}

// A band of the ring between the angles a0 and a1 (radians from +x, counter-clockwise).
shape arc(double cx, double cy, double outer, double band, double a0, double a1)
{
    const shape full = ring(cx, cy, outer, band);
    return [=](double x, double y) {
        double a = std::atan2(y - cy, x - cx);
        while (a < a0)
            a += 2.0 * M_PI;
        return a <= a1 && full(x, y);
    };
}

shape any_of(std::initializer_list<shape> parts)
{
    std::vector<shape> list(parts);
    return [list](double x, double y) {
        for (const shape& s : list)
            if (s(x, y))
                return true;
        return false;
    };
}

shape minus(shape a, shape b)
{
    return [=](double x, double y) { return a(x, y) && !b(x, y); };
}

// Paints the shape over the square cell of `side` texels at (cx, cy).
void paint(picture& p, uint32_t cx, uint32_t cy, uint32_t side, const shape& s, rgba c = white)
{
    const double unit = double(side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
        {
            const uint8_t cover = coverage(x, y, [&](double tx, double ty) { return s(tx / unit, ty / unit); });
            p.blend(cx + x, cy + y, c, cover / 255.0);
        }
}

picture drawn(uint32_t side, const shape& s)
{
    picture p(side);
    paint(p, 0, 0, side, s);
    return p;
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

// Shapes shared by pictures and icons.

shape cross_mark()
{
    return any_of({stroke(0.25, 0.25, 0.75, 0.75, 0.08), stroke(0.25, 0.75, 0.75, 0.25, 0.08)});
}

shape tick_mark()
{
    return any_of({stroke(0.2, 0.52, 0.42, 0.3, 0.08), stroke(0.42, 0.3, 0.8, 0.72, 0.08)});
}

shape arrow_up(double x0, double x1, double y0, double y1)
{
    const double mid = (x0 + x1) * 0.5;
    const double shaft = (x1 - x0) * 0.18;
    const double head = y0 + (y1 - y0) * 0.5;
    return any_of({triangle(x0, head, x1, head, mid, y1), box(mid - shaft, y0, mid + shaft, head + 0.01)});
}

shape arrow_right(double x0, double x1, double y0, double y1)
{
    const double mid = (y0 + y1) * 0.5;
    const double shaft = (y1 - y0) * 0.18;
    const double head = x0 + (x1 - x0) * 0.55;
    return any_of({triangle(head, y0, head, y1, x1, mid), box(x0, mid - shaft, head + 0.01, mid + shaft)});
}

picture tooltip_up()
{
    return drawn(128, triangle(0.0, 0.0, 1.0, 0.0, 0.5, 1.0));
}

picture tooltip_down()
{
    return drawn(128, triangle(0.0, 1.0, 1.0, 1.0, 0.5, 0.0));
}

picture tooltip_left()
{
    return drawn(128, triangle(1.0, 0.0, 1.0, 1.0, 0.0, 0.5));
}

picture tooltip_right()
{
    return drawn(128, triangle(0.0, 0.0, 0.0, 1.0, 1.0, 0.5));
}

picture fail()
{
    return drawn(128, cross_mark());
}

picture success()
{
    return drawn(128, tick_mark());
}

picture progress()
{
    return drawn(128, any_of({disc(0.2, 0.5, 0.1), disc(0.5, 0.5, 0.1), disc(0.8, 0.5, 0.1)}));
}

picture sundial()
{
    return drawn(128, any_of({ring(0.5, 0.5, 0.48, 0.06), stroke(0.5, 0.5, 0.5, 0.85, 0.04), disc(0.5, 0.5, 0.07)}));
}

picture map_ring()
{
    return drawn(128, any_of({ring(0.5, 0.5, 0.48, 0.03), box(0.485, 0.86, 0.515, 0.98), box(0.485, 0.02, 0.515, 0.14),
                              box(0.02, 0.485, 0.14, 0.515), box(0.86, 0.485, 0.98, 0.515)}));
}

picture map_compass()
{
    picture p(128);
    paint(p, 0, 0, 128, triangle(0.35, 0.5, 0.65, 0.5, 0.5, 0.95));
    paint(p, 0, 0, 128, triangle(0.35, 0.5, 0.65, 0.5, 0.5, 0.05), rgba{255, 255, 255, 110});
    return p;
}

picture semicircle()
{
    return drawn(128, minus(disc(0.5, 0.5, 0.5), box(0.0, 0.0, 1.0, 0.5)));
}

picture checkbox_empty()
{
    return drawn(128, minus(box(0.1, 0.1, 0.9, 0.9), box(0.18, 0.18, 0.82, 0.82)));
}

picture checkbox_tick()
{
    return drawn(128, tick_mark());
}

picture microprocessor()
{
    shape pins = [](double x, double y) {
        const bool row = std::fmod(x * 10.0, 2.0) >= 1.0 && x > 0.25 && x < 0.75;
        const bool column = std::fmod(y * 10.0, 2.0) >= 1.0 && y > 0.25 && y < 0.75;
        return (row && (y < 0.25 || y >= 0.75) && y > 0.08 && y < 0.92) ||
               (column && (x < 0.25 || x >= 0.75) && x > 0.08 && x < 0.92);
    };
    return drawn(128, any_of({minus(box(0.22, 0.22, 0.78, 0.78), disc(0.32, 0.68, 0.04)), pins}));
}

picture logic_input()
{
    return drawn(128, any_of({arrow_right(0.08, 0.62, 0.3, 0.7), box(0.72, 0.15, 0.86, 0.85)}));
}

picture logic_output()
{
    return drawn(128, any_of({box(0.14, 0.15, 0.28, 0.85), arrow_right(0.38, 0.92, 0.3, 0.7)}));
}

picture highlight_arrow()
{
    return drawn(512, arrow_up(0.2, 0.8, 0.05, 0.95));
}

// The product name laid out in the font at `pixels` high, centred on x, its baseline at y
// (texels from the bottom). False when the font cannot be read.
bool paint_text(picture& p, const std::string& font_path, const char* text, double pixels, double centre_x,
                double baseline_y, rgba c)
{
    std::ifstream file(font_path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo face;
    const int offset = data.size() >= 16 ? stbtt_GetFontOffsetForIndex(data.data(), 0) : -1;
    if (offset < 0 || std::size_t(offset) >= data.size() || !stbtt_InitFont(&face, data.data(), offset))
        return false;
    const float scale = stbtt_ScaleForPixelHeight(&face, float(pixels));
    double text_width = 0.0;
    for (const char* ch = text; *ch != 0; ++ch)
    {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face, *ch, &advance, &bearing);
        text_width += advance * scale;
    }
    double pen = centre_x - text_width * 0.5;
    for (const char* ch = text; *ch != 0; ++ch)
    {
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* glyph = stbtt_GetCodepointBitmap(&face, scale, scale, *ch, &w, &h, &xoff, &yoff);
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx)
            {
                const long x = std::lround(pen) + xoff + gx;
                // Glyph rows go down from the baseline's top offset.
                const long y = std::lround(baseline_y) - yoff - gy - 1;
                if (x >= 0 && y >= 0 && x < long(p.width) && y < long(p.height))
                    p.blend(uint32_t(x), uint32_t(y), c, glyph[gy * w + gx] / 255.0);
            }
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face, *ch, &advance, &bearing);
        pen += advance * scale;
    }
    return true;
}

// Our own emblem: an accent ring around a sea of two blue waves under a pale sun, and the
// product name under it.
bool logo(picture& p, const std::string& font_path)
{
    constexpr rgba accent{192, 120, 86, 255};
    constexpr rgba sea{64, 145, 180, 255};
    constexpr rgba deep{40, 96, 128, 255};
    constexpr rgba sun{236, 214, 170, 255};
    const double cx = 0.5;
    const double cy = 0.6;
    const double r = 0.36;
    paint(p, 0, 0, 512, disc(cx, cy + 0.08, 0.1), sun);
    auto below_wave = [=](double phase, double level) {
        return [=](double x, double y) {
            return y < cy + level + 0.03 * std::sin((x - cx) * 14.0 + phase) && std::hypot(x - cx, y - cy) < r - 0.04;
        };
    };
    paint(p, 0, 0, 512, below_wave(0.0, -0.02), sea);
    paint(p, 0, 0, 512, below_wave(2.0, -0.12), deep);
    paint(p, 0, 0, 512, ring(cx, cy, r, 0.05), accent);
    return paint_text(p, font_path, "TIDEHOLLOW", 64.0, 256.0, 512.0 * 0.1, white);
}

// A spot lamp's beam profile: grey levels falling smoothly from the centre to the edge
// of the cone, opaque. `sharpness` above 1 narrows the bright core.
picture ies_profile(double sharpness)
{
    constexpr uint32_t edge = 64;
    constexpr double half = 32.0;
    picture p(edge);
    for (uint32_t y = 0; y < edge; ++y)
        for (uint32_t x = 0; x < edge; ++x)
        {
            const double r = std::min(1.0, std::hypot(double(x) + 0.5 - half, double(y) + 0.5 - half) / half);
            const double falloff = std::pow(0.5 + 0.5 * std::cos(3.141592653589793 * r), sharpness);
            const uint8_t level = uint8_t(std::lround(255.0 * falloff));
            p.set(x, y, level, level, level, 255);
        }
    return p;
}

picture ies_default()
{
    return ies_profile(1.0);
}

picture ies_narrow()
{
    return ies_profile(3.0);
}

picture ies_wide()
{
    return ies_profile(0.5);
}

// The renderer's placeholders for an absent texture: every texel transparent black, or
// every texel opaque white.
picture texture_zero()
{
    return picture(4);
}

picture texture_one()
{
    picture p(4);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            p.set(x, y, 255, 255, 255, 255);
    return p;
}

// A white disc whose edge fades over its outer third: drawn stretched, it gives lines a soft
// profile.
picture dot()
{
    constexpr uint32_t side = 64;
    picture p(side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
        {
            const double d = distance_from_centre(x + 0.5, y + 0.5, side / 2.0) / (side / 2.0);
            const double a = d >= 1.0 ? 0.0 : d <= 2.0 / 3.0 ? 1.0 : (1.0 - d) * 3.0;
            p.set(x, y, 255, 255, 255, uint8_t(std::lround(a * 255.0)));
        }
    return p;
}

// The map's line textures run along u; their middle row is what the line quad samples, and
// v fades to the edges for a smooth stroke.
picture map_line(bool dashed)
{
    constexpr uint32_t width = 64;
    constexpr uint32_t height = 64;
    picture p(width, height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const double v = std::fabs((y + 0.5) / height - 0.5) * 2.0;
            const double across = v <= 0.5 ? 1.0 : (1.0 - v) * 2.0;
            // Two dashes of a quarter of the texture each, so repeats keep the rhythm.
            const bool gap = dashed && (x % 32) >= 16;
            p.set(x, y, 255, 255, 255, gap ? 0 : uint8_t(std::lround(across * 255.0)));
        }
    return p;
}

picture map_solid_line()
{
    return map_line(false);
}

picture map_dashed_line()
{
    return map_line(true);
}

struct picture_kind
{
    const char* name;
    picture (*draw)();
};

constexpr picture_kind pictures[] = {{"circle", circle},
                                     {"circle_outline", circle_outline},
                                     {"rectangle_outline", rectangle_outline},
                                     {"placeholder_file", placeholder_file},
                                     {"grid", grid},
                                     {"ies_default", ies_default},
                                     {"ies_narrow", ies_narrow},
                                     {"ies_wide", ies_wide},
                                     {"texture_zero", texture_zero},
                                     {"texture_one", texture_one},
                                     {"tooltip_up", tooltip_up},
                                     {"tooltip_down", tooltip_down},
                                     {"tooltip_left", tooltip_left},
                                     {"tooltip_right", tooltip_right},
                                     {"fail", fail},
                                     {"success", success},
                                     {"progress", progress},
                                     {"sundial", sundial},
                                     {"map_ring", map_ring},
                                     {"map_compass", map_compass},
                                     {"semicircle", semicircle},
                                     {"checkbox_empty", checkbox_empty},
                                     {"checkbox_tick", checkbox_tick},
                                     {"microprocessor", microprocessor},
                                     {"logic_input", logic_input},
                                     {"logic_output", logic_output},
                                     {"highlight_arrow", highlight_arrow},
                                     {"dot", dot},
                                     {"map_solid_line", map_solid_line},
                                     {"map_dashed_line", map_dashed_line}};

// Icons: the names the widgets and screens use.

shape icon_trash()
{
    return any_of({minus(box(0.3, 0.15, 0.7, 0.68), any_of({box(0.39, 0.24, 0.44, 0.6), box(0.56, 0.24, 0.61, 0.6)})),
                   box(0.22, 0.72, 0.78, 0.78), box(0.42, 0.78, 0.58, 0.85)});
}

shape icon_calendar()
{
    shape days = [](double x, double y) {
        return x > 0.25 && x < 0.75 && y > 0.2 && y < 0.55 && std::fmod(x * 10.0, 1.25) < 0.6 &&
               std::fmod(y * 10.0, 1.25) < 0.6;
    };
    return any_of({minus(box(0.18, 0.12, 0.82, 0.8), box(0.24, 0.18, 0.76, 0.62)), days, box(0.3, 0.8, 0.36, 0.9),
                   box(0.64, 0.8, 0.7, 0.9)});
}

shape icon_messages()
{
    return any_of({stroke(0.28, 0.6, 0.72, 0.6, 0.16), triangle(0.3, 0.5, 0.45, 0.5, 0.26, 0.22)});
}

shape icon_info()
{
    return any_of({ring(0.5, 0.5, 0.45, 0.07), disc(0.5, 0.7, 0.06), box(0.45, 0.22, 0.55, 0.58)});
}

// A warning triangle with an exclamation mark: shown above a misconfigured vehicle block.
shape icon_warning()
{
    return any_of({stroke(0.1, 0.15, 0.9, 0.15, 0.07), stroke(0.9, 0.15, 0.5, 0.88, 0.07),
                   stroke(0.5, 0.88, 0.1, 0.15, 0.07), box(0.46, 0.4, 0.54, 0.68), disc(0.5, 0.29, 0.05)});
}

shape icon_group_none()
{
    return any_of({stroke(0.2, 0.72, 0.8, 0.72, 0.05), stroke(0.2, 0.5, 0.8, 0.5, 0.05), stroke(0.2, 0.28, 0.8, 0.28, 0.05)});
}

shape icon_group_atoz()
{
    return any_of({stroke(0.2, 0.72, 0.8, 0.72, 0.05), stroke(0.2, 0.5, 0.62, 0.5, 0.05), stroke(0.2, 0.28, 0.44, 0.28, 0.05)});
}

shape icon_move_axis()
{
    return any_of({stroke(0.5, 0.2, 0.5, 0.8, 0.04), stroke(0.2, 0.5, 0.8, 0.5, 0.04), triangle(0.4, 0.78, 0.6, 0.78, 0.5, 0.95),
                   triangle(0.4, 0.22, 0.6, 0.22, 0.5, 0.05), triangle(0.78, 0.4, 0.78, 0.6, 0.95, 0.5),
                   triangle(0.22, 0.4, 0.22, 0.6, 0.05, 0.5)});
}

shape icon_rotate()
{
    return any_of({arc(0.5, 0.5, 0.38, 0.09, 0.3, 2.0 * M_PI - 0.3), triangle(0.72, 0.48, 0.98, 0.48, 0.85, 0.7)});
}

shape icon_lua()
{
    return any_of({minus(disc(0.45, 0.45, 0.34), disc(0.56, 0.56, 0.12)), disc(0.82, 0.82, 0.1)});
}

// A map folded in three, with a pin: the map waypoint.
shape icon_map()
{
    return any_of({minus(box(0.16, 0.22, 0.84, 0.74), box(0.22, 0.28, 0.78, 0.68)), stroke(0.38, 0.22, 0.38, 0.74, 0.05),
                   stroke(0.62, 0.22, 0.62, 0.74, 0.05), disc(0.62, 0.76, 0.09)});
}

// Three dots in a row: more actions.
shape icon_action_dots()
{
    return any_of({disc(0.22, 0.5, 0.09), disc(0.5, 0.5, 0.09), disc(0.78, 0.5, 0.09)});
}

struct icon
{
    const char* name;
    shape (*draw)();
};

// Map icons: white pictograms that the map's icon slots tint.

shape map_dashed_circle()
{
    return [](double x, double y) {
        const double a = std::atan2(y - 0.5, x - 0.5) + M_PI;
        // Twelve dashes, each two thirds of its twelfth of the turn.
        return std::fmod(a / (2.0 * M_PI) * 12.0, 1.0) < 2.0 / 3.0 && ring(0.5, 0.5, 0.48, 0.08)(x, y);
    };
}

shape map_player_circle()
{
    return any_of({disc(0.5, 0.45, 0.34), triangle(0.36, 0.72, 0.64, 0.72, 0.5, 0.97)});
}

shape map_waypoint()
{
    return minus(any_of({disc(0.5, 0.64, 0.26), triangle(0.27, 0.55, 0.73, 0.55, 0.5, 0.06)}), disc(0.5, 0.64, 0.1));
}

shape map_vehicle_hull()
{
    return any_of({box(0.36, 0.12, 0.64, 0.62), triangle(0.36, 0.62, 0.64, 0.62, 0.5, 0.9)});
}

shape map_survivor()
{
    return any_of({disc(0.5, 0.74, 0.12), stroke(0.5, 0.58, 0.5, 0.32, 0.1), stroke(0.5, 0.32, 0.36, 0.1, 0.07),
                   stroke(0.5, 0.32, 0.64, 0.1, 0.07), stroke(0.3, 0.5, 0.7, 0.5, 0.06)});
}

shape map_fire()
{
    return any_of({disc(0.5, 0.36, 0.22), triangle(0.3, 0.4, 0.7, 0.4, 0.5, 0.92), triangle(0.28, 0.36, 0.44, 0.46, 0.3, 0.68)});
}

shape map_ice()
{
    return any_of({stroke(0.5, 0.12, 0.5, 0.88, 0.05), stroke(0.17, 0.31, 0.83, 0.69, 0.05),
                   stroke(0.17, 0.69, 0.83, 0.31, 0.05)});
}

shape map_question()
{
    return any_of({arc(0.5, 0.64, 0.22, 0.08, -0.5 * M_PI, M_PI), stroke(0.5, 0.42, 0.5, 0.3, 0.05), disc(0.5, 0.16, 0.06)});
}

shape map_crate()
{
    return any_of({minus(box(0.2, 0.2, 0.8, 0.8), box(0.28, 0.28, 0.72, 0.72)), stroke(0.26, 0.26, 0.74, 0.74, 0.05),
                   stroke(0.26, 0.74, 0.74, 0.26, 0.05)});
}

shape map_mission_marker()
{
    return any_of({triangle(0.2, 0.8, 0.8, 0.8, 0.5, 0.15), disc(0.5, 0.15, 0.05)});
}

shape map_hangar()
{
    return minus(any_of({box(0.15, 0.2, 0.85, 0.55), disc(0.5, 0.55, 0.35)}), any_of({box(0.35, 0.2, 0.65, 0.5), box(0.0, 0.0, 1.0, 0.2)}));
}

shape map_home()
{
    return any_of({box(0.25, 0.15, 0.75, 0.55), triangle(0.12, 0.55, 0.88, 0.55, 0.5, 0.88)});
}

shape map_home_purchase()
{
    return any_of({minus(map_home(), box(0.32, 0.22, 0.68, 0.5)), stroke(0.5, 0.26, 0.5, 0.46, 0.04)});
}

shape map_network()
{
    return any_of({disc(0.5, 0.2, 0.07), arc(0.5, 0.2, 0.34, 0.07, 0.25 * M_PI, 0.75 * M_PI),
                   arc(0.5, 0.2, 0.58, 0.07, 0.25 * M_PI, 0.75 * M_PI)});
}

shape map_cross()
{
    return any_of({stroke(0.22, 0.22, 0.78, 0.78, 0.09), stroke(0.22, 0.78, 0.78, 0.22, 0.09)});
}

shape map_wreckage()
{
    return any_of({triangle(0.1, 0.3, 0.62, 0.3, 0.3, 0.66), triangle(0.5, 0.2, 0.9, 0.24, 0.78, 0.6), box(0.1, 0.16, 0.9, 0.22)});
}

shape map_terminal()
{
    return any_of({minus(box(0.15, 0.3, 0.85, 0.8), box(0.22, 0.37, 0.78, 0.73)), box(0.4, 0.18, 0.6, 0.3), box(0.28, 0.12, 0.72, 0.18)});
}

shape map_military()
{
    return any_of({triangle(0.5, 0.9, 0.38, 0.58, 0.62, 0.58), box(0.12, 0.5, 0.88, 0.62), triangle(0.2, 0.1, 0.8, 0.1, 0.5, 0.62)});
}

shape map_heritage()
{
    return any_of({triangle(0.12, 0.72, 0.88, 0.72, 0.5, 0.92), box(0.22, 0.24, 0.3, 0.7), box(0.46, 0.24, 0.54, 0.7),
                   box(0.7, 0.24, 0.78, 0.7), box(0.14, 0.12, 0.86, 0.22)});
}

shape map_rig()
{
    return any_of({box(0.12, 0.44, 0.88, 0.54), stroke(0.2, 0.1, 0.26, 0.44, 0.04), stroke(0.8, 0.1, 0.74, 0.44, 0.04),
                   triangle(0.5, 0.92, 0.36, 0.54, 0.64, 0.54)});
}

shape map_industrial()
{
    return any_of({box(0.12, 0.12, 0.88, 0.4), triangle(0.12, 0.4, 0.4, 0.4, 0.12, 0.6), triangle(0.4, 0.4, 0.68, 0.4, 0.4, 0.6),
                   box(0.72, 0.4, 0.82, 0.86)});
}

shape map_hospital()
{
    return any_of({box(0.4, 0.15, 0.6, 0.85), box(0.15, 0.4, 0.85, 0.6)});
}

shape map_science()
{
    return any_of({box(0.42, 0.55, 0.58, 0.88), triangle(0.42, 0.56, 0.58, 0.56, 0.5, 0.5), triangle(0.18, 0.12, 0.82, 0.12, 0.5, 0.62)});
}

shape map_airport()
{
    return any_of({stroke(0.5, 0.12, 0.5, 0.88, 0.07), triangle(0.1, 0.5, 0.9, 0.5, 0.5, 0.7), triangle(0.32, 0.14, 0.68, 0.14, 0.5, 0.26)});
}

shape map_coastguard()
{
    return any_of({ring(0.5, 0.5, 0.42, 0.12), stroke(0.5, 0.08, 0.5, 0.92, 0.05), stroke(0.08, 0.5, 0.92, 0.5, 0.05)});
}

shape map_lighthouse()
{
    return any_of({triangle(0.3, 0.1, 0.7, 0.1, 0.5, 0.7), box(0.4, 0.7, 0.6, 0.82), triangle(0.36, 0.82, 0.64, 0.82, 0.5, 0.94),
                   stroke(0.62, 0.76, 0.9, 0.86, 0.03), stroke(0.38, 0.76, 0.1, 0.86, 0.03)});
}

shape map_fuel_pump()
{
    return any_of({minus(box(0.2, 0.12, 0.6, 0.84), box(0.28, 0.56, 0.52, 0.76)), stroke(0.6, 0.7, 0.78, 0.6, 0.04),
                   stroke(0.78, 0.6, 0.78, 0.24, 0.04)});
}

shape map_cargo(bool pick_up)
{
    const double from = pick_up ? 0.62 : 0.92;
    const double to = pick_up ? 0.92 : 0.62;
    return any_of({box(0.2, 0.1, 0.8, 0.52), stroke(0.5, from, 0.5, to, 0.05),
                   triangle(0.36, to + (pick_up ? -0.1 : 0.1), 0.64, to + (pick_up ? -0.1 : 0.1), 0.5, to)});
}

shape map_flag(bool second)
{
    const shape cloth = second ? any_of({triangle(0.3, 0.5, 0.3, 0.9, 0.82, 0.7)}) : box(0.3, 0.56, 0.8, 0.9);
    return any_of({stroke(0.28, 0.1, 0.28, 0.92, 0.04), cloth});
}

shape map_house()
{
    return any_of({box(0.28, 0.12, 0.72, 0.5), triangle(0.18, 0.5, 0.82, 0.5, 0.5, 0.8)});
}

shape map_car()
{
    return any_of({box(0.1, 0.3, 0.9, 0.52), box(0.28, 0.52, 0.7, 0.7), disc(0.28, 0.28, 0.1), disc(0.72, 0.28, 0.1)});
}

shape map_plane()
{
    return any_of({stroke(0.5, 0.1, 0.5, 0.9, 0.06), triangle(0.08, 0.5, 0.92, 0.5, 0.5, 0.68), box(0.34, 0.1, 0.66, 0.16)});
}

shape map_tank()
{
    return any_of({box(0.12, 0.18, 0.88, 0.4), box(0.3, 0.4, 0.66, 0.58), stroke(0.6, 0.5, 0.92, 0.56, 0.03)});
}

shape map_helicopter()
{
    return any_of({disc(0.42, 0.42, 0.18), stroke(0.56, 0.44, 0.9, 0.5, 0.04), stroke(0.1, 0.72, 0.9, 0.72, 0.03),
                   stroke(0.42, 0.6, 0.42, 0.72, 0.03)});
}

shape map_ship()
{
    return any_of({triangle(0.08, 0.4, 0.92, 0.4, 0.78, 0.16), box(0.22, 0.16, 0.78, 0.4), box(0.38, 0.4, 0.62, 0.62),
                   box(0.46, 0.62, 0.54, 0.82)});
}

shape map_small_boat()
{
    return any_of({triangle(0.12, 0.36, 0.88, 0.36, 0.7, 0.18), box(0.3, 0.18, 0.7, 0.36), triangle(0.5, 0.38, 0.5, 0.88, 0.82, 0.4)});
}

shape map_attack()
{
    return any_of({stroke(0.2, 0.2, 0.8, 0.8, 0.05), stroke(0.2, 0.8, 0.8, 0.2, 0.05), triangle(0.72, 0.92, 0.92, 0.72, 0.9, 0.9),
                   triangle(0.08, 0.72, 0.28, 0.92, 0.1, 0.9)});
}

shape map_defence()
{
    return any_of({box(0.22, 0.45, 0.78, 0.86), triangle(0.22, 0.45, 0.78, 0.45, 0.5, 0.1)});
}

// Pages are square with a power-of-two side, as the texture format wants.
struct atlas_kind
{
    const char* name;
    uint32_t width;
    uint32_t height;
    uint32_t cell;
    std::vector<icon> icons;
};

// Cells fill the page left to right from the top row down.
const std::vector<atlas_kind>& atlases()
{
    static const std::vector<atlas_kind> list = {
        {"circle_icons",
         256,
         256,
         128,
         {{"c3s1", [] { return disc(0.5, 0.5, 0.5); }}, {"c3s2", [] { return ring(0.5, 0.5, 0.5, 0.0625); }}}},
        {"gameicons",
         512,
         512,
         64,
         {{"activate", [] { return disc(0.5, 0.5, 0.32); }},
          {"trash", icon_trash},
          {"resume", [] { return triangle(0.3, 0.18, 0.3, 0.82, 0.82, 0.5); }},
          {"new", [] { return any_of({stroke(0.5, 0.2, 0.5, 0.8, 0.07), stroke(0.2, 0.5, 0.8, 0.5, 0.07)}); }},
          {"action_cross", cross_mark},
          {"action_tick", tick_mark},
          {"info_icon", icon_info},
          {"warning", icon_warning},
          {"loading", [] { return arc(0.5, 0.5, 0.42, 0.12, 0.0, 1.5 * M_PI); }},
          {"arrow_left", [] { return any_of({stroke(0.62, 0.2, 0.36, 0.5, 0.08), stroke(0.36, 0.5, 0.62, 0.8, 0.08)}); }},
          {"arrow_right", [] { return any_of({stroke(0.38, 0.2, 0.64, 0.5, 0.08), stroke(0.64, 0.5, 0.38, 0.8, 0.08)}); }},
          {"map", icon_map}}},
        {"gameicons2",
         512,
         512,
         64,
         {{"calendar", icon_calendar},
          {"messages", icon_messages},
          {"group_none", icon_group_none},
          {"group_atoz", icon_group_atoz}}},
        {"gameicons3", 512, 512, 64, {{"move_axis", icon_move_axis}, {"rotate", icon_rotate}}},
        {"logic", 512, 512, 64, {{"lua", icon_lua}, {"action_dots", icon_action_dots}}},
        {"mapicons",
         512,
         512,
         64,
         {{"waypoint", map_waypoint},
          {"targetcircle", [] { return ring(0.5, 0.5, 0.48, 0.1); }},
          {"survivoricon", map_survivor},
          {"fireicon", map_fire},
          {"iceicon", map_ice},
          {"mysteryicon", map_question},
          {"crateicon", map_crate},
          {"playercircle", map_player_circle},
          {"circle", [] { return disc(0.5, 0.5, 0.48); }},
          {"dashedcircle", map_dashed_circle},
          {"missionmarker", map_mission_marker},
          {"questionmark", map_question},
          {"vehicle", map_vehicle_hull},
          {"hangar", map_hangar},
          {"home", map_home},
          {"home_purchase", map_home_purchase},
          {"network", map_network},
          {"iconcross", map_cross},
          {"iconwreckage", map_wreckage},
          {"iconterminal", map_terminal},
          {"iconmilitary", map_military},
          {"iconheritage", map_heritage},
          {"iconrig", map_rig},
          {"iconindustrial", map_industrial},
          {"iconhospital", map_hospital},
          {"iconscience", map_science},
          {"iconairport", map_airport},
          {"iconcoastguard", map_coastguard},
          {"iconlighthouse", map_lighthouse},
          {"iconfuel", map_fuel_pump},
          {"cargo_dropoff", [] { return map_cargo(false); }},
          {"cargo_pickup", [] { return map_cargo(true); }},
          {"flag1", [] { return map_flag(false); }},
          {"flag2", [] { return map_flag(true); }},
          {"house", map_house},
          {"car", map_car},
          {"plane2", map_plane},
          {"tank", map_tank},
          {"helicopter", map_helicopter},
          {"ship2", map_ship},
          {"small_boat", map_small_boat},
          {"attack", map_attack},
          {"defence", map_defence}}},
    };
    return list;
}

std::string fraction(uint32_t value, uint32_t size)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", double(value) / double(size));
    return text;
}

bool write_atlas(const atlas_kind& atlas, const std::string& png, const std::string& xml_path,
                 const std::string& page_path)
{
    picture page(atlas.width, atlas.height);
    const uint32_t columns = atlas.width / atlas.cell;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atlas name=\"" + page_path + "\" width=\"" +
                      std::to_string(atlas.width) + "\" height=\"" + std::to_string(atlas.height) + "\">\n\t<regions>\n";
    for (std::size_t i = 0; i < atlas.icons.size(); ++i)
    {
        const uint32_t left = uint32_t(i % columns) * atlas.cell;
        const uint32_t bottom = atlas.height - (uint32_t(i / columns) + 1) * atlas.cell;
        paint(page, left, bottom, atlas.cell, atlas.icons[i].draw());
        xml += std::string("\t\t<region name=\"") + atlas.icons[i].name + "\" l=\"" + fraction(left, atlas.width) +
               "\" r=\"" + fraction(left + atlas.cell, atlas.width) + "\" b=\"" + fraction(bottom, atlas.height) +
               "\" t=\"" + fraction(bottom + atlas.cell, atlas.height) + "\"/>\n";
    }
    xml += "\t</regions>\n</atlas>\n";
    if (!tool_write_png("ui_textures_writer", png, page.pixels, page.width, page.height))
        return false;
    const std::string temporary = xml_path + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << xml;
        if (!out.flush())
        {
            std::fprintf(stderr, "ui_textures_writer: %s: cannot be written\n", xml_path.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), xml_path.c_str()) != 0)
    {
        std::fprintf(stderr, "ui_textures_writer: %s: cannot be written\n", xml_path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: ui_textures_writer name output.png [font file]\n"
                         "       ui_textures_writer --atlas name page.png description.xml page-path\n"
                         "pictures:");
    for (const picture_kind& k : pictures)
        std::fprintf(stderr, " %s", k.name);
    std::fprintf(stderr, " logo\natlases:");
    for (const atlas_kind& a : atlases())
        std::fprintf(stderr, " %s", a.name);
    std::fprintf(stderr, "\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--atlas") == 0)
    {
        for (const atlas_kind& atlas : atlases())
            if (std::strcmp(argv[2], atlas.name) == 0)
                return write_atlas(atlas, argv[3], argv[4], argv[5]) ? 0 : 1;
        return usage();
    }
    if (argc == 4 && std::strcmp(argv[1], "logo") == 0)
    {
        picture p(512);
        if (!logo(p, argv[3]))
        {
            std::fprintf(stderr, "ui_textures_writer: not a font: %s\n", argv[3]);
            return 1;
        }
        return tool_write_png("ui_textures_writer", argv[2], p.pixels, p.width, p.height) ? 0 : 1;
    }
    if (argc == 3)
        for (const picture_kind& k : pictures)
            if (std::strcmp(argv[1], k.name) == 0)
            {
                const picture p = k.draw();
                return tool_write_png("ui_textures_writer", argv[2], p.pixels, p.width, p.height) ? 0 : 1;
            }
    return usage();
}
