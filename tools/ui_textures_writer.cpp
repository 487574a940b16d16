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
// map_compass, semicircle, checkbox_empty, checkbox_tick, microprocessor (a rounded square
// filling the square, dark inside a light rim: the logic view's node panel), logic_input,
// logic_output, logiclink (a white rounded square: link lines, icon backdrops, the
// selection box), logiclink_arrow (a
// chevron pointing along +x), highlight_arrow (pointing up, 512 square), slider_bar (512 square, a bar
// across x 16-496, y 236-260) and logo (512 square, an emblem
// with the product name set in the given font file), and the spot lamps' beam profiles
// ies_default, ies_narrow and ies_wide (grey, bright at the centre, dark at the edge), and
// the renderer's placeholders texture_zero (transparent black) and texture_one (opaque white).
// The HUD adds checkbox_cross (a cross in the checkbox's frame size) and facemask (512
// square: a dark diving-mask rim, soft at its inner edge, around a clear window).
//
// The main menu adds language_thumbnail (256 square: a speech bubble on a dark ground, the
// Workshop preview of a translation) and its multiplayer button's icon to the hud atlas.
// The mission editor adds mission_thumbnail (512 square: an island map with a mission flag,
// an addon's default Workshop preview).
//
// Pictures for the map: dot (a white disc with a soft edge), map_solid_line and
// map_dashed_line (64 square, running along u, soft across v; the dashed one in dashes).
//
// The map screen adds tooltip_arrow_up and tooltip_arrow_down (the tooltip pointers again,
// under the map's names) and testicon (a ringed dot, the map's sample icon); its 3D
// markers' survivor, delivery_object, firemarker, icemarker and mission join the hud atlas.
//
// The editors' key hints: rotate_right and rotate_left (a clockwise and an anticlockwise
// curved arrow) and flip (two mirrored half-arrows about a dashed line).
//
// The Workshop preview templates (template_env and the others) are drawn by
// ui_textures_writer_templates.cpp and written as they are.
//
// Atlases: circle_icons ("c3s1" a disc, "c3s2" a ring), gameicons, gameicons2, gameicons3,
// logic, box_icon and mapicons (the map's 43 pictograms; icons in 64-pixel cells of a
// 512-pixel page); the HUD's hud and items (the inventory's item pictures and slot
// placeholders) are made the same way. The description names the page
// as page-path, the texture's path under "rom/", and gives each sprite's edges as fractions
// of the page, from the bottom.
//
// Rows are written top first with y counted from the bottom, as txtr_writer turns them.

#include "tools/tool_png.h"
#include "tools/ui_textures_shapes.h"
#include "tools/ui_textures_writer_microcontroller_icons.h"
#include "tools/ui_textures_writer_templates.h"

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
using namespace ui_textures_shapes;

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

// A ringed dot.
picture testicon()
{
    return drawn(128, any_of({ring(0.5, 0.5, 0.44, 0.08), disc(0.5, 0.5, 0.18)}));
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

// A white square with rounded corners filling the picture, each corner within its quadrant,
// so that a nine-slice panel stretches only the straight middle lines.
shape rounded_square(double r)
{
    return any_of({box(r, 0.0, 1.0 - r, 1.0), box(0.0, r, 1.0, 1.0 - r), disc(r, r, r), disc(1.0 - r, r, r),
                   disc(r, 1.0 - r, r), disc(1.0 - r, 1.0 - r, r)});
}

// The node panel: a dark body, so that the white labels the logic view writes on it read,
// inside a light rim that takes the hover and selection tints.
picture microprocessor()
{
    constexpr double rim = 0.08;
    picture p(128);
    paint(p, 0, 0, 128, rounded_square(0.35), rgba{196, 200, 204, 255});
    paint(p, 0, 0, 128, placed(rounded_square(0.35 - rim), rim, rim, 1.0 - 2.0 * rim), rgba{44, 47, 51, 255});
    return p;
}

picture logiclink()
{
    return drawn(128, rounded_square(0.35));
}

picture logiclink_arrow()
{
    return drawn(128, any_of({stroke(0.28, 0.18, 0.72, 0.5, 0.09), stroke(0.72, 0.5, 0.28, 0.82, 0.09)}));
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
// product name under it. The title screen lays its button row and two lines over the
// picture's lowest 0.19 (up from its bottom edge), so the name and the emblem stay above
// that band to be read.
bool logo(picture& p, const std::string& font_path)
{
    constexpr rgba accent{192, 120, 86, 255};
    constexpr rgba sea{64, 145, 180, 255};
    constexpr rgba deep{40, 96, 128, 255};
    constexpr rgba sun{236, 214, 170, 255};
    constexpr double name_baseline = 0.215;
    const double cx = 0.5;
    const double cy = 0.645;
    const double r = 0.33;
    // The emblem's details keep their proportions to the ring.
    const double s = r / 0.36;
    paint(p, 0, 0, 512, disc(cx, cy + 0.08 * s, 0.1 * s), sun);
    auto below_wave = [=](double phase, double level) {
        return [=](double x, double y) {
            return y < cy + level * s + 0.03 * s * std::sin((x - cx) * 14.0 / s + phase) &&
                   std::hypot(x - cx, y - cy) < r - 0.04 * s;
        };
    };
    paint(p, 0, 0, 512, below_wave(0.0, -0.02), sea);
    paint(p, 0, 0, 512, below_wave(2.0, -0.12), deep);
    paint(p, 0, 0, 512, ring(cx, cy, r, 0.05 * s), accent);
    return paint_text(p, font_path, "TIDEHOLLOW", 64.0, 256.0, 512.0 * name_baseline, white);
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

// The track of the sliders: a white bar across the middle of a 512 square page.
picture slider_bar()
{
    picture p(512);
    for (uint32_t y = 236; y < 260; ++y)
        for (uint32_t x = 16; x < 496; ++x)
            p.set(x, y, 255, 255, 255, 255);
    return p;
}

// The HUD's pictures.

picture checkbox_cross()
{
    return drawn(128, cross_mark());
}

// A diving mask seen from inside: a dark rim whose inner edge fades softly into a clear
// window of two lenses joined over the nose.
picture facemask()
{
    constexpr uint32_t side = 512;
    picture p(side);
    const auto window_depth = [](double x, double y) {
        // Distance inside the window (negative outside), in page fractions.
        const double lens_left = 0.34 - std::hypot((x - 0.33) / 1.15, (y - 0.55) / 0.95);
        const double lens_right = 0.34 - std::hypot((x - 0.67) / 1.15, (y - 0.55) / 0.95);
        const double bridge = std::min(0.2 - std::fabs(y - 0.6), 0.22 - std::fabs(x - 0.5));
        return std::max({lens_left, lens_right, std::min(bridge, 0.12)});
    };
    for (uint32_t ty = 0; ty < side; ++ty)
        for (uint32_t tx = 0; tx < side; ++tx)
        {
            const double depth = window_depth((tx + 0.5) / side, (ty + 0.5) / side);
            // Opaque rim outside, clear from 0.06 inside the window's edge.
            const double t = std::clamp(depth / 0.06, 0.0, 1.0);
            const double opacity = 1.0 - t * t * (3.0 - 2.0 * t);
            p.set(tx, ty, 12, 14, 16, uint8_t(std::lround(opacity * 250.0)));
        }
    return p;
}

// The main menu's pictures.

// The Workshop preview of a translation: a white speech bubble holding three lines of text
// on a dark ground, 256 square.
picture language_thumbnail()
{
    constexpr uint32_t side = 256;
    picture p(side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            p.set(x, y, 24, 34, 48, 255);
    const shape bubble = any_of({box(0.18, 0.34, 0.82, 0.78), disc(0.18, 0.56, 0.22), disc(0.82, 0.56, 0.22),
                                 triangle(0.3, 0.4, 0.44, 0.4, 0.24, 0.16)});
    const shape lines = any_of({box(0.24, 0.64, 0.76, 0.69), box(0.24, 0.54, 0.7, 0.59), box(0.24, 0.44, 0.58, 0.49)});
    paint(p, 0, 0, side, minus(bubble, lines), rgba{240, 240, 240, 255});
    return p;
}

// The default Workshop preview of an addon, 512 square: on the dark ground (15, 22, 32) a
// rounded sea panel holding an island in the location maps' colours (shallows, sand, grass,
// gravel, rock and a snowy peak) with a mission flag planted on it.
picture mission_thumbnail()
{
    constexpr uint32_t side = 512;
    picture p(side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            p.set(x, y, 15, 22, 32, 255);
    // The island as a few overlapping lobes; each layer grows or shrinks them alike.
    const auto island = [](double grow) {
        return any_of({disc(0.46, 0.46, 0.2 + grow), disc(0.62, 0.52, 0.15 + grow), disc(0.36, 0.6, 0.12 + grow),
                       disc(0.55, 0.33, 0.11 + grow)});
    };
    const shape panel = any_of({box(0.1, 0.14, 0.9, 0.86), box(0.14, 0.1, 0.86, 0.9), disc(0.14, 0.14, 0.04),
                                disc(0.86, 0.14, 0.04), disc(0.14, 0.86, 0.04), disc(0.86, 0.86, 0.04)});
    paint(p, 0, 0, side, panel, rgba{40, 100, 110, 255});
    paint(p, 0, 0, side, island(0.045), rgba{83, 185, 209, 255});
    paint(p, 0, 0, side, island(0.0), rgba{227, 208, 141, 255});
    paint(p, 0, 0, side, island(-0.03), rgba{164, 184, 117, 255});
    paint(p, 0, 0, side, any_of({disc(0.42, 0.5, 0.07), disc(0.5, 0.44, 0.06)}), rgba{88, 62, 45, 255});
    paint(p, 0, 0, side, disc(0.46, 0.48, 0.045), rgba{46, 39, 35, 255});
    paint(p, 0, 0, side, disc(0.46, 0.48, 0.02), rgba{255, 255, 255, 255});
    // The flag on the eastern lobe: a pole and a pennant.
    paint(p, 0, 0, side, stroke(0.64, 0.5, 0.64, 0.72, 0.008), rgba{230, 230, 230, 255});
    paint(p, 0, 0, side, triangle(0.644, 0.72, 0.644, 0.62, 0.76, 0.67), rgba{220, 60, 40, 255});
    paint(p, 0, 0, side, disc(0.64, 0.5, 0.014), rgba{46, 39, 35, 255});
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

// Three quarters of a ring, from the right round the bottom to the top, whose head at the
// top points right: clockwise; mirrored, the same arrow runs anticlockwise.
shape curved_arrow(bool clockwise)
{
    const shape curve = arc(0.5, 0.5, 0.38, 0.1, M_PI * 0.5, M_PI * 2.0);
    const shape head = triangle(0.5, 1.0, 0.5, 0.66, 0.72, 0.83);
    const shape arrow = any_of({curve, head});
    if (clockwise)
        return arrow;
    return [arrow](double x, double y) { return arrow(1.0 - x, y); };
}

picture rotate_right()
{
    return drawn(128, curved_arrow(true));
}

picture rotate_left()
{
    return drawn(128, curved_arrow(false));
}

picture flip()
{
    shape dashes = [](double x, double y) { return x >= 0.47 && x < 0.53 && std::fmod(y * 8.0, 1.0) < 0.55; };
    return drawn(128, any_of({dashes, triangle(0.42, 0.25, 0.42, 0.75, 0.08, 0.5),
                              triangle(0.58, 0.25, 0.58, 0.75, 0.92, 0.5)}));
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
                                     {"logiclink", logiclink},
                                     {"logiclink_arrow", logiclink_arrow},
                                     {"highlight_arrow", highlight_arrow},
                                     {"slider_bar", slider_bar},
                                     {"checkbox_cross", checkbox_cross},
                                     {"facemask", facemask},
                                     {"dot", dot},
                                     {"map_solid_line", map_solid_line},
                                     {"map_dashed_line", map_dashed_line},
                                     {"language_thumbnail", language_thumbnail},
                                     {"mission_thumbnail", mission_thumbnail},
                                     // The map screen's pictures.
                                     {"tooltip_arrow_up", tooltip_up},
                                     {"tooltip_arrow_down", tooltip_down},
                                     {"testicon", testicon},
                                     // The editors' key hints.
                                     {"rotate_right", rotate_right},
                                     {"rotate_left", rotate_left},
                                     {"flip", flip}};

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

// The addon selector's "Group: Date" button: three short rows under a tab, like a calendar's leaves.
shape icon_group_category()
{
    return any_of({box(0.2, 0.62, 0.45, 0.78), stroke(0.2, 0.5, 0.8, 0.5, 0.05), stroke(0.2, 0.34, 0.8, 0.34, 0.05),
                   stroke(0.2, 0.18, 0.8, 0.18, 0.05)});
}

// A block with a port in its face: a component without a picture of its own.
shape icon_component()
{
    return any_of({minus(box(0.18, 0.18, 0.82, 0.82), box(0.26, 0.26, 0.74, 0.74)), ring(0.5, 0.5, 0.15, 0.06),
                   box(0.66, 0.44, 0.82, 0.56)});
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

// The pause menu's pictograms (box icons).

// Three linked stations.
shape icon_network()
{
    return any_of({disc(0.5, 0.78, 0.1), disc(0.22, 0.26, 0.1), disc(0.78, 0.26, 0.1), stroke(0.5, 0.78, 0.22, 0.26, 0.04),
                   stroke(0.5, 0.78, 0.78, 0.26, 0.04), stroke(0.22, 0.26, 0.78, 0.26, 0.04)});
}

// A door left through, with the arrow going out.
shape icon_mainmenu()
{
    return any_of({minus(box(0.18, 0.14, 0.58, 0.86), box(0.25, 0.21, 0.51, 0.79)), stroke(0.42, 0.5, 0.8, 0.5, 0.05),
                   triangle(0.72, 0.38, 0.72, 0.62, 0.9, 0.5)});
}

// A storage disk with its shutter and label.
shape icon_save()
{
    return any_of({minus(box(0.18, 0.16, 0.82, 0.84), any_of({box(0.25, 0.23, 0.75, 0.5), box(0.32, 0.62, 0.62, 0.84)})),
                   box(0.5, 0.66, 0.57, 0.8)});
}

// An opened folder.
shape icon_load()
{
    return any_of({minus(box(0.14, 0.2, 0.86, 0.7), box(0.2, 0.26, 0.8, 0.62)), box(0.14, 0.7, 0.42, 0.78)});
}

// A gear wheel.
shape icon_mechanics()
{
    std::vector<shape> teeth;
    for (int i = 0; i < 8; ++i)
    {
        const double a = double(i) * M_PI / 4.0;
        teeth.push_back(stroke(0.5 + 0.28 * std::cos(a), 0.5 + 0.28 * std::sin(a), 0.5 + 0.4 * std::cos(a),
                               0.5 + 0.4 * std::sin(a), 0.06));
    }
    const shape wheel = [teeth](double x, double y) {
        for (const shape& t : teeth)
            if (t(x, y))
                return true;
        return false;
    };
    return minus(any_of({disc(0.5, 0.5, 0.3), wheel}), disc(0.5, 0.5, 0.12));
}

// A camera body with its lens.
shape icon_camera()
{
    return any_of({minus(box(0.14, 0.24, 0.86, 0.7), disc(0.5, 0.47, 0.16)), disc(0.5, 0.47, 0.08), box(0.36, 0.7, 0.6, 0.78)});
}

// The waves behind a hull.
shape icon_wake()
{
    const shape waves = [](double x, double y) {
        for (double base : {0.34, 0.56})
            if (x > 0.12 && x < 0.88 && std::abs(y - (base + 0.06 * std::sin((x - 0.12) * 4.0 * M_PI))) < 0.04)
                return true;
        return false;
    };
    return any_of({waves, triangle(0.3, 0.7, 0.7, 0.7, 0.5, 0.84)});
}

// A flag on its pole.
shape icon_mission()
{
    return any_of({stroke(0.28, 0.14, 0.28, 0.86, 0.04), triangle(0.3, 0.86, 0.3, 0.5, 0.8, 0.68)});
}

// A screen with the play mark.
shape icon_video()
{
    return any_of({minus(box(0.12, 0.22, 0.88, 0.78), box(0.18, 0.28, 0.82, 0.72)), triangle(0.42, 0.36, 0.42, 0.64, 0.62, 0.5)});
}

// A beetle: head, body and six legs.
shape icon_bugs()
{
    return any_of({disc(0.5, 0.42, 0.2), disc(0.5, 0.7, 0.1), stroke(0.3, 0.5, 0.14, 0.6, 0.035), stroke(0.3, 0.4, 0.12, 0.4, 0.035),
                   stroke(0.32, 0.3, 0.16, 0.18, 0.035), stroke(0.7, 0.5, 0.86, 0.6, 0.035), stroke(0.7, 0.4, 0.88, 0.4, 0.035),
                   stroke(0.68, 0.3, 0.84, 0.18, 0.035)});
}

// A wooden crate of shared creations.
shape icon_workshop_crate()
{
    return any_of({minus(box(0.16, 0.16, 0.84, 0.84), box(0.22, 0.22, 0.78, 0.78)), stroke(0.22, 0.22, 0.78, 0.78, 0.04),
                   stroke(0.16, 0.5, 0.84, 0.5, 0.03)});
}

// A shirt.
shape icon_outfit()
{
    return any_of({box(0.32, 0.14, 0.68, 0.74), triangle(0.32, 0.74, 0.12, 0.56, 0.32, 0.5), triangle(0.68, 0.74, 0.88, 0.56, 0.68, 0.5),
                   box(0.32, 0.74, 0.42, 0.82), box(0.58, 0.74, 0.68, 0.82)});
}

// Two speech bubbles.
shape icon_community_chat()
{
    return any_of({stroke(0.2, 0.66, 0.56, 0.66, 0.12), triangle(0.24, 0.58, 0.36, 0.58, 0.2, 0.4),
                   stroke(0.48, 0.36, 0.8, 0.36, 0.1), triangle(0.7, 0.3, 0.8, 0.3, 0.84, 0.14)});
}

// The creative menu's disasters, one pictogram each.
shape icon_tsunami()
{
    return any_of({box(0.08, 0.12, 0.92, 0.26), arc(0.5, 0.42, 0.36, 0.1, 0.0, 1.5 * M_PI), disc(0.84, 0.44, 0.07)});
}

shape icon_whirlpool()
{
    return any_of({arc(0.5, 0.5, 0.44, 0.07, 0.0, 1.5 * M_PI), arc(0.5, 0.5, 0.3, 0.07, 0.5 * M_PI, 2.0 * M_PI),
                   disc(0.5, 0.5, 0.08)});
}

shape icon_tornado()
{
    return any_of({stroke(0.12, 0.86, 0.88, 0.86, 0.08), stroke(0.22, 0.68, 0.76, 0.68, 0.08),
                   stroke(0.32, 0.5, 0.64, 0.5, 0.08), stroke(0.4, 0.32, 0.56, 0.32, 0.07),
                   stroke(0.46, 0.15, 0.5, 0.15, 0.06)});
}

shape icon_meteor()
{
    return any_of({disc(0.64, 0.36, 0.2), stroke(0.14, 0.86, 0.54, 0.46, 0.07), stroke(0.32, 0.9, 0.62, 0.6, 0.04),
                   stroke(0.1, 0.68, 0.4, 0.38, 0.04)});
}

shape icon_volcanic_eruption()
{
    return any_of({minus(triangle(0.06, 0.1, 0.94, 0.1, 0.5, 0.64), box(0.42, 0.52, 0.58, 0.7)),
                   disc(0.5, 0.8, 0.09), disc(0.36, 0.88, 0.07), disc(0.64, 0.88, 0.07)});
}

shape icon_shark()
{
    return any_of({triangle(0.28, 0.36, 0.74, 0.36, 0.56, 0.86), box(0.06, 0.22, 0.94, 0.3)});
}

shape icon_kraken()
{
    return any_of({disc(0.5, 0.66, 0.22), stroke(0.34, 0.5, 0.16, 0.12, 0.06), stroke(0.45, 0.46, 0.4, 0.08, 0.06),
                   stroke(0.55, 0.46, 0.6, 0.08, 0.06), stroke(0.66, 0.5, 0.84, 0.12, 0.06)});
}

struct icon
{
    const char* name;
    shape (*draw)();
};

// The HUD's icons: status, debuffs and rewards.

shape icon_controller()
{
    return minus(any_of({box(0.22, 0.35, 0.78, 0.65), disc(0.25, 0.45, 0.17), disc(0.75, 0.45, 0.17)}),
                 any_of({box(0.22, 0.47, 0.36, 0.53), box(0.26, 0.43, 0.32, 0.57), disc(0.68, 0.52, 0.035),
                         disc(0.76, 0.46, 0.035)}));
}

shape icon_speaker()
{
    return any_of({box(0.18, 0.4, 0.32, 0.6), triangle(0.3, 0.5, 0.52, 0.78, 0.52, 0.22),
                   arc(0.52, 0.5, 0.2, 0.05, -0.9, 0.9), arc(0.52, 0.5, 0.32, 0.05, -0.9, 0.9)});
}

shape icon_money()
{
    return any_of({minus(disc(0.5, 0.5, 0.38), disc(0.5, 0.5, 0.3)), box(0.46, 0.3, 0.54, 0.7),
                   box(0.38, 0.56, 0.6, 0.62), box(0.4, 0.38, 0.62, 0.44)});
}

shape icon_missions()
{
    return any_of({minus(box(0.24, 0.14, 0.76, 0.82), box(0.3, 0.2, 0.7, 0.76)), box(0.38, 0.78, 0.62, 0.88),
                   box(0.36, 0.6, 0.64, 0.65), box(0.36, 0.46, 0.64, 0.51), box(0.36, 0.32, 0.56, 0.37)});
}

shape icon_star()
{
    return [](double x, double y) {
        const double dx = x - 0.5;
        const double dy = y - 0.48;
        const double r = std::hypot(dx, dy);
        const double a = std::atan2(dy, dx) - M_PI / 2.0;
        // Five points: the radius swings between the inner and outer star.
        const double swing = std::fabs(std::fmod(a * 5.0 / (2.0 * M_PI) + 100.0, 1.0) - 0.5) * 2.0;
        return r < 0.18 + 0.22 * std::pow(swing, 1.6);
    };
}

shape icon_research()
{
    return any_of({minus(triangle(0.22, 0.14, 0.78, 0.14, 0.5, 0.62), triangle(0.3, 0.19, 0.7, 0.19, 0.5, 0.52)),
                   box(0.42, 0.55, 0.58, 0.84), box(0.36, 0.82, 0.64, 0.88), box(0.3, 0.19, 0.7, 0.3)});
}

shape icon_blueprint()
{
    return any_of({minus(box(0.16, 0.2, 0.84, 0.8), box(0.22, 0.26, 0.78, 0.74)), stroke(0.3, 0.34, 0.7, 0.34, 0.03),
                   stroke(0.3, 0.34, 0.3, 0.66, 0.03), ring(0.56, 0.54, 0.12, 0.03)});
}

shape icon_fire()
{
    return minus(any_of({disc(0.5, 0.36, 0.22), triangle(0.28, 0.38, 0.72, 0.38, 0.5, 0.9), triangle(0.3, 0.42, 0.44, 0.4, 0.3, 0.7)}),
                 any_of({disc(0.5, 0.3, 0.09), triangle(0.41, 0.3, 0.59, 0.3, 0.5, 0.52)}));
}

shape icon_oxygen()
{
    return any_of({ring(0.5, 0.5, 0.3, 0.07), disc(0.78, 0.78, 0.09), disc(0.86, 0.58, 0.05)});
}

shape icon_wet()
{
    return any_of({disc(0.5, 0.36, 0.22), triangle(0.29, 0.42, 0.71, 0.42, 0.5, 0.88)});
}

shape icon_high_pressure()
{
    return any_of({arrow_up(0.4, 0.6, 0.55, 0.92), any_of({triangle(0.4, 0.45, 0.6, 0.45, 0.5, 0.08), box(0.46, 0.45, 0.54, 0.55)}),
                   stroke(0.15, 0.5, 0.35, 0.5, 0.05), stroke(0.65, 0.5, 0.85, 0.5, 0.05)});
}

shape icon_cold()
{
    return any_of({stroke(0.5, 0.12, 0.5, 0.88, 0.05), stroke(0.17, 0.31, 0.83, 0.69, 0.05),
                   stroke(0.17, 0.69, 0.83, 0.31, 0.05), stroke(0.4, 0.8, 0.5, 0.72, 0.04), stroke(0.6, 0.8, 0.5, 0.72, 0.04),
                   stroke(0.4, 0.2, 0.5, 0.28, 0.04), stroke(0.6, 0.2, 0.5, 0.28, 0.04)});
}

shape icon_heater()
{
    return any_of({box(0.2, 0.14, 0.8, 0.24), arc(0.35, 0.42, 0.1, 0.04, -1.6, 1.6), arc(0.35, 0.62, 0.1, 0.04, 1.6, 4.7),
                   arc(0.65, 0.42, 0.1, 0.04, -1.6, 1.6), arc(0.65, 0.62, 0.1, 0.04, 1.6, 4.7)});
}

shape icon_radiation()
{
    shape blades = [](double x, double y) {
        const double r = std::hypot(x - 0.5, y - 0.5);
        const double a = std::atan2(y - 0.5, x - 0.5) + M_PI / 2.0;
        return r > 0.12 && r < 0.4 && std::fmod(a * 3.0 / (2.0 * M_PI) + 100.0 + 1.0 / 6.0, 1.0) < 1.0 / 3.0;
    };
    return any_of({disc(0.5, 0.5, 0.08), blades});
}

shape icon_redo()
{
    return any_of({arc(0.5, 0.46, 0.3, 0.08, 0.35, 2.0 * M_PI - 0.7), triangle(0.6, 0.62, 0.92, 0.62, 0.78, 0.88)});
}

// The in-game panels' buttons: sleeping and respawning.

// A large Z with a small one above it to the right.
shape icon_snooze()
{
    const auto letter = [](double x0, double y0, double size, double w) {
        return any_of({stroke(x0, y0 + size, x0 + size, y0 + size, w), stroke(x0 + size, y0 + size, x0, y0, w),
                       stroke(x0, y0, x0 + size, y0, w)});
    };
    return any_of({letter(0.14, 0.16, 0.42, 0.08), letter(0.62, 0.58, 0.24, 0.06)});
}

// The redo arrow turned the other way.
shape icon_undo()
{
    const shape redo = icon_redo();
    return [redo](double x, double y) { return redo(1.0 - x, y); };
}

// The character creator's Randomise: a small body on a ring round a centre, the ring cut
// open where the body sits.
shape icon_orbit()
{
    const double bx = 0.5 + 0.31 * std::cos(0.8);
    const double by = 0.5 + 0.31 * std::sin(0.8);
    return any_of({disc(0.5, 0.5, 0.13), minus(ring(0.5, 0.5, 0.36, 0.1), disc(bx, by, 0.19)), disc(bx, by, 0.12)});
}

// The item icons: outfits as silhouettes, tools and weapons by their outline, ammunition as
// boxes that grow with the calibre.

shape outfit_body()
{
    return any_of({disc(0.5, 0.82, 0.1), box(0.32, 0.3, 0.68, 0.68), stroke(0.34, 0.66, 0.18, 0.4, 0.07),
                   stroke(0.66, 0.66, 0.82, 0.4, 0.07), box(0.34, 0.06, 0.47, 0.32), box(0.53, 0.06, 0.66, 0.32)});
}

// A silhouette with its mark cut out of the chest.
shape outfit_with(shape mark)
{
    return minus(outfit_body(), mark);
}

shape pistol_shape()
{
    return any_of({box(0.2, 0.55, 0.8, 0.7), triangle(0.3, 0.56, 0.46, 0.56, 0.3, 0.24), box(0.3, 0.24, 0.42, 0.56)});
}

shape long_gun(double length)
{
    return any_of({box(0.1, 0.5, 0.1 + length, 0.6), box(0.1, 0.38, 0.26, 0.58), box(0.44, 0.34, 0.52, 0.52)});
}

shape ammo_box(double size)
{
    const double h = size * 0.5;
    return minus(box(0.5 - size * 0.5, 0.5 - h, 0.5 + size * 0.5, 0.5 + h * 0.6),
                 box(0.5 - size * 0.38, 0.5 - h * 0.7, 0.5 + size * 0.38, 0.5 + h * 0.3));
}

shape rounds(uint32_t count)
{
    return [count](double x, double y) {
        const double step = 0.6 / count;
        const double local = std::fmod(x - 0.2, step);
        return x > 0.2 && x < 0.8 && local < step * 0.6 && y > 0.25 && y < 0.7 - (local > step * 0.45 ? 0.06 : 0.0);
    };
}

shape bottle()
{
    return any_of({box(0.38, 0.14, 0.62, 0.7), disc(0.5, 0.7, 0.12), box(0.45, 0.78, 0.55, 0.88)});
}

shape strobe(shape mark)
{
    return any_of({box(0.4, 0.14, 0.6, 0.52), minus(disc(0.5, 0.64, 0.16), disc(0.5, 0.64, 0.08)), mark});
}

const std::vector<icon>& item_icons()
{
    static const std::vector<icon> list = {
        {"item_large", [] { return minus(box(0.2, 0.2, 0.8, 0.8), box(0.26, 0.26, 0.74, 0.74)); }},
        {"item_small", [] { return minus(box(0.3, 0.3, 0.7, 0.7), box(0.36, 0.36, 0.64, 0.64)); }},
        {"outfit", [] { return minus(outfit_body(), any_of({box(0.38, 0.36, 0.62, 0.62), disc(0.5, 0.82, 0.05)})); }},
        {"outfit_deepdiver", [] { return any_of({outfit_body(), disc(0.5, 0.82, 0.15)}); }},
        {"outfit_fire", [] { return outfit_with(any_of({box(0.32, 0.42, 0.68, 0.46), box(0.32, 0.54, 0.68, 0.58)})); }},
        {"outfit_diver", [] { return outfit_with(any_of({box(0.36, 0.36, 0.44, 0.62), box(0.56, 0.36, 0.64, 0.62)})); }},
        {"outfit_parachute", [] { return any_of({outfit_body(), arc(0.5, 0.62, 0.4, 0.06, 0.3, M_PI - 0.3)}); }},
        {"outfit_arctic", [] { return outfit_with(icon_cold()); }},
        {"item_binocular", [] { return any_of({disc(0.32, 0.4, 0.16), disc(0.68, 0.4, 0.16), box(0.26, 0.4, 0.74, 0.66)}); }},
        {"item_cable", [] { return any_of({arc(0.5, 0.42, 0.26, 0.06, 0.0, M_PI), box(0.18, 0.3, 0.3, 0.44), box(0.7, 0.3, 0.82, 0.44)}); }},
        {"item_compass", [] { return any_of({ring(0.5, 0.5, 0.38, 0.06), triangle(0.44, 0.5, 0.56, 0.5, 0.5, 0.8), triangle(0.46, 0.5, 0.54, 0.5, 0.5, 0.26)}); }},
        {"item_defib", [] { return any_of({minus(box(0.2, 0.22, 0.8, 0.7), box(0.26, 0.28, 0.74, 0.64)), stroke(0.3, 0.46, 0.42, 0.46, 0.04), stroke(0.42, 0.46, 0.5, 0.58, 0.04), stroke(0.5, 0.58, 0.56, 0.36, 0.04), stroke(0.56, 0.36, 0.7, 0.46, 0.04)}); }},
        {"item_extinguisher", [] { return any_of({bottle(), stroke(0.5, 0.86, 0.74, 0.82, 0.05)}); }},
        {"item_firstaid", [] { return minus(box(0.2, 0.24, 0.8, 0.76), any_of({box(0.44, 0.32, 0.56, 0.68), box(0.32, 0.44, 0.68, 0.56)})); }},
        {"item_flare", [] { return any_of({box(0.44, 0.14, 0.56, 0.58), triangle(0.4, 0.6, 0.6, 0.6, 0.5, 0.88)}); }},
        {"item_flaregun", [] { return any_of({pistol_shape(), box(0.66, 0.5, 0.84, 0.75)}); }},
        {"item_flaregun_ammo", [] { return any_of({box(0.38, 0.2, 0.62, 0.66), box(0.34, 0.2, 0.66, 0.26)}); }},
        {"item_torch", [] { return any_of({box(0.2, 0.44, 0.6, 0.56), triangle(0.58, 0.5, 0.82, 0.7, 0.82, 0.3)}); }},
        {"item_hose", [] { return any_of({arc(0.42, 0.42, 0.24, 0.07, 0.0, 1.5 * M_PI), box(0.64, 0.38, 0.86, 0.48)}); }},
        {"item_binocular_nv", [] { return any_of({disc(0.32, 0.4, 0.16), disc(0.68, 0.4, 0.16), box(0.26, 0.4, 0.74, 0.62), disc(0.5, 0.78, 0.08)}); }},
        {"item_air", [] { return any_of({bottle(), ring(0.5, 0.4, 0.08, 0.03)}); }},
        {"item_radio", [] { return any_of({box(0.32, 0.14, 0.68, 0.66), stroke(0.6, 0.66, 0.66, 0.9, 0.04)}); }},
        {"item_trans_finder", [] { return any_of({box(0.3, 0.14, 0.7, 0.5), arc(0.5, 0.5, 0.2, 0.05, 0.3, M_PI - 0.3), arc(0.5, 0.5, 0.34, 0.05, 0.5, M_PI - 0.5)}); }},
        {"item_remote", [] { return minus(box(0.34, 0.14, 0.66, 0.8), any_of({disc(0.5, 0.62, 0.07), box(0.4, 0.28, 0.6, 0.34)})); }},
        {"item_rope", [] { return any_of({ring(0.5, 0.5, 0.34, 0.06), ring(0.5, 0.5, 0.22, 0.06), stroke(0.78, 0.4, 0.9, 0.14, 0.05)}); }},
        {"item_strobe_light", [] { return strobe(box(0.0, 0.0, 0.0, 0.0)); }},
        {"item_strobe_ir", [] { return strobe(box(0.42, 0.24, 0.58, 0.28)); }},
        {"item_strobe_trans", [] { return strobe(arc(0.5, 0.64, 0.3, 0.04, 0.4, M_PI - 0.4)); }},
        {"item_welder_electric", [] { return any_of({box(0.16, 0.4, 0.56, 0.52), stroke(0.56, 0.46, 0.8, 0.3, 0.04), stroke(0.72, 0.7, 0.62, 0.56, 0.04), stroke(0.62, 0.56, 0.74, 0.52, 0.04)}); }},
        {"item_welder_gas", [] { return any_of({box(0.16, 0.4, 0.56, 0.52), stroke(0.56, 0.46, 0.8, 0.3, 0.04), disc(0.82, 0.26, 0.06)}); }},
        {"item_coal", [] { return any_of({disc(0.38, 0.4, 0.16), disc(0.6, 0.44, 0.18), disc(0.48, 0.62, 0.14)}); }},
        {"outfit_hazmat", [] { return outfit_with(disc(0.5, 0.5, 0.08)); }},
        {"item_geiger_counter", [] { return any_of({minus(box(0.22, 0.14, 0.7, 0.62), box(0.3, 0.4, 0.62, 0.56)), stroke(0.7, 0.4, 0.86, 0.78, 0.05)}); }},
        {"item_c4", [] { return any_of({box(0.2, 0.3, 0.8, 0.44), box(0.2, 0.5, 0.8, 0.64), box(0.44, 0.26, 0.56, 0.68)}); }},
        {"item_c4_detonator", [] { return any_of({box(0.32, 0.14, 0.68, 0.6), box(0.46, 0.6, 0.54, 0.84), box(0.36, 0.82, 0.64, 0.88)}); }},
        {"item_speargun", [] { return any_of({long_gun(0.78), triangle(0.84, 0.5, 0.84, 0.6, 0.96, 0.55)}); }},
        {"item_speargun_ammo", [] { return any_of({stroke(0.14, 0.5, 0.8, 0.5, 0.03), triangle(0.78, 0.44, 0.78, 0.56, 0.92, 0.5)}); }},
        {"item_pistol", pistol_shape},
        {"item_pistol_ammo", [] { return rounds(3); }},
        {"item_smg", [] { return any_of({long_gun(0.56), box(0.36, 0.18, 0.44, 0.5)}); }},
        {"item_smg_ammo", [] { return rounds(4); }},
        {"item_rifle", [] { return long_gun(0.8); }},
        {"item_rifle_ammo", [] { return rounds(5); }},
        {"item_grenade", [] { return any_of({disc(0.5, 0.42, 0.24), box(0.42, 0.62, 0.58, 0.76), stroke(0.58, 0.72, 0.74, 0.5, 0.04)}); }},
        {"item_ammo_xs", [] { return ammo_box(0.3); }},
        {"item_ammo_s", [] { return ammo_box(0.4); }},
        {"item_ammo_v", [] { return ammo_box(0.5); }},
        {"item_ammo_m", [] { return ammo_box(0.6); }},
        {"item_ammo_l", [] { return ammo_box(0.7); }},
        {"item_ammo_xl", [] { return ammo_box(0.8); }},
        {"item_glowstick", [] { return any_of({stroke(0.3, 0.2, 0.7, 0.8, 0.08), disc(0.7, 0.8, 0.06)}); }},
        {"item_whistle", [] { return any_of({box(0.2, 0.36, 0.56, 0.56), disc(0.6, 0.4, 0.16)}); }},
        {"outfit_bomb_disposal", [] { return any_of({outfit_body(), box(0.28, 0.3, 0.72, 0.7), disc(0.5, 0.82, 0.14)}); }},
        {"outfit_chest_rig", [] { return outfit_with(any_of({box(0.34, 0.4, 0.44, 0.5), box(0.56, 0.4, 0.66, 0.5)})); }},
        {"outfit_black_hawk", [] { return outfit_with(box(0.4, 0.34, 0.6, 0.6)); }},
        {"outfit_plate_vest", [] { return outfit_with(box(0.36, 0.38, 0.64, 0.42)); }},
        {"outfit_armour_vest", [] { return outfit_with(any_of({box(0.36, 0.38, 0.64, 0.42), box(0.36, 0.5, 0.64, 0.54)})); }},
    };
    return list;
}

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

// The map panel's and its research view's icons, in the HUD atlas.
shape icon_fog()
{
    return any_of({stroke(0.2, 0.7, 0.72, 0.7, 0.05), stroke(0.28, 0.5, 0.8, 0.5, 0.05),
                   stroke(0.2, 0.3, 0.64, 0.3, 0.05), stroke(0.76, 0.3, 0.82, 0.3, 0.05)});
}

shape icon_timer()
{
    return any_of({ring(0.5, 0.44, 0.32, 0.06), stroke(0.5, 0.44, 0.5, 0.64, 0.045), stroke(0.5, 0.44, 0.64, 0.36, 0.045),
                   box(0.44, 0.8, 0.56, 0.88), box(0.48, 0.74, 0.52, 0.8)});
}

shape icon_difficulty()
{
    return any_of({box(0.16, 0.18, 0.32, 0.42), box(0.42, 0.18, 0.58, 0.62), box(0.68, 0.18, 0.84, 0.82)});
}

shape icon_distance()
{
    return any_of({stroke(0.24, 0.5, 0.76, 0.5, 0.05), triangle(0.1, 0.5, 0.28, 0.62, 0.28, 0.38),
                   triangle(0.9, 0.5, 0.72, 0.38, 0.72, 0.62), box(0.1, 0.26, 0.14, 0.74), box(0.86, 0.26, 0.9, 0.74)});
}

shape icon_padlock()
{
    return any_of({minus(box(0.24, 0.14, 0.76, 0.54), any_of({disc(0.5, 0.38, 0.06), box(0.475, 0.22, 0.525, 0.36)})),
                   arc(0.5, 0.54, 0.2, 0.065, 0.0, M_PI), box(0.3, 0.5, 0.365, 0.56), box(0.635, 0.5, 0.7, 0.56)});
}

// The server list's expansion mark: a sun over a dune.
shape icon_arid()
{
    return any_of({disc(0.68, 0.7, 0.12), triangle(0.1, 0.2, 0.9, 0.2, 0.42, 0.56), box(0.1, 0.14, 0.9, 0.2)});
}

// The main menu's multiplayer button: two people side by side.
shape icon_multiplayer()
{
    const auto person = [](double x) {
        return any_of({disc(x, 0.6, 0.11), minus(disc(x, 0.2, 0.2), box(0.0, 0.0, 1.0, 0.2))});
    };
    return any_of({person(0.34), person(0.66)});
}

// The key table's axis-invert button: one arrow up, one down.
shape icon_arrows()
{
    const shape up = arrow_up(0.1, 0.46, 0.15, 0.85);
    const shape down = arrow_up(0.54, 0.9, 0.15, 0.85);
    return any_of({up, [down](double x, double y) { return down(x, 1.0 - y); }});
}

// The research tree's technologies, one picture each, named as the tree names them.

// A swept-wing jet seen from above, nose up.
shape jet_plan()
{
    return any_of({stroke(0.5, 0.16, 0.5, 0.88, 0.07), triangle(0.14, 0.34, 0.86, 0.34, 0.5, 0.66),
                   triangle(0.32, 0.12, 0.68, 0.12, 0.5, 0.3)});
}

shape rocket()
{
    return any_of({box(0.42, 0.24, 0.58, 0.7), triangle(0.42, 0.7, 0.58, 0.7, 0.5, 0.88), triangle(0.42, 0.24, 0.42, 0.42, 0.3, 0.18),
                   triangle(0.58, 0.24, 0.58, 0.42, 0.7, 0.18)});
}

// A door in its frame, its handle on the right.
shape door()
{
    return any_of({minus(box(0.28, 0.12, 0.72, 0.88), box(0.34, 0.12, 0.66, 0.82)), disc(0.6, 0.48, 0.04)});
}

shape life_ring()
{
    return minus(ring(0.5, 0.5, 0.34, 0.14), any_of({box(0.46, 0.0, 0.54, 1.0), box(0.0, 0.46, 1.0, 0.54)}));
}

// Waves of a signal from a point at the lower left.
shape signal()
{
    return any_of({disc(0.24, 0.24, 0.07), arc(0.24, 0.24, 0.36, 0.06, 0.0, M_PI / 2.0),
                   arc(0.24, 0.24, 0.58, 0.06, 0.0, M_PI / 2.0)});
}

// A screen on its stand.
shape display()
{
    return any_of({minus(box(0.14, 0.32, 0.86, 0.82), box(0.2, 0.38, 0.8, 0.76)), box(0.46, 0.2, 0.54, 0.32),
                   box(0.34, 0.14, 0.66, 0.2)});
}

// An "and" gate with its two inputs and its output.
shape logic_gate()
{
    return any_of({minus(any_of({box(0.3, 0.3, 0.5, 0.7), disc(0.5, 0.5, 0.2)}), any_of({box(0.36, 0.36, 0.5, 0.64), disc(0.5, 0.5, 0.14)})),
                   stroke(0.12, 0.4, 0.3, 0.4, 0.03), stroke(0.12, 0.6, 0.3, 0.6, 0.03), stroke(0.7, 0.5, 0.88, 0.5, 0.03)});
}

shape bolt()
{
    return any_of({triangle(0.56, 0.9, 0.28, 0.46, 0.52, 0.46), triangle(0.48, 0.54, 0.72, 0.54, 0.44, 0.1)});
}

shape plus_mark()
{
    return any_of({box(0.44, 0.2, 0.56, 0.8), box(0.2, 0.44, 0.8, 0.56)});
}

// A track seen from the side: its band round two wheels, as thick as given.
shape track(double thickness)
{
    return minus(any_of({stroke(0.26, 0.4, 0.74, 0.4, thickness), disc(0.26, 0.4, thickness), disc(0.74, 0.4, thickness)}),
                 any_of({disc(0.26, 0.4, thickness * 0.5), disc(0.74, 0.4, thickness * 0.5)}));
}

shape truck()
{
    return any_of({box(0.08, 0.3, 0.62, 0.66), box(0.64, 0.3, 0.9, 0.54), disc(0.24, 0.26, 0.09), disc(0.5, 0.26, 0.09),
                   disc(0.76, 0.26, 0.09)});
}

shape train()
{
    return any_of({box(0.14, 0.3, 0.86, 0.74), minus(box(0.22, 0.52, 0.78, 0.68), box(0.46, 0.52, 0.54, 0.68)),
                   disc(0.3, 0.26, 0.07), disc(0.7, 0.26, 0.07), box(0.06, 0.12, 0.94, 0.16)});
}

shape keypad()
{
    std::vector<shape> keys;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            keys.push_back(box(0.2 + column * 0.22, 0.2 + row * 0.22, 0.36 + column * 0.22, 0.36 + row * 0.22));
    return [keys](double x, double y) {
        for (const shape& k : keys)
            if (k(x, y))
                return true;
        return false;
    };
}

// A cloud over falling rain.
shape cloud()
{
    return any_of({disc(0.36, 0.56, 0.16), disc(0.58, 0.62, 0.2), box(0.2, 0.42, 0.78, 0.56), stroke(0.34, 0.3, 0.3, 0.18, 0.03),
                   stroke(0.54, 0.3, 0.5, 0.18, 0.03), stroke(0.74, 0.3, 0.7, 0.18, 0.03)});
}

// A needle in a compass ring.
shape compass()
{
    return any_of({ring(0.5, 0.5, 0.38, 0.06), triangle(0.42, 0.5, 0.58, 0.5, 0.5, 0.84), triangle(0.44, 0.5, 0.56, 0.5, 0.5, 0.22)});
}

shape railing()
{
    return any_of({box(0.12, 0.7, 0.88, 0.78), box(0.12, 0.16, 0.88, 0.22), box(0.16, 0.16, 0.24, 0.78), box(0.46, 0.16, 0.54, 0.78),
                   box(0.76, 0.16, 0.84, 0.78)});
}

// The letter f with brackets: a function.
shape function_mark()
{
    return any_of({arc(0.5, 0.66, 0.14, 0.05, 0.2, M_PI), stroke(0.36, 0.66, 0.36, 0.16, 0.035), stroke(0.26, 0.5, 0.48, 0.5, 0.03),
                   arc(0.5, 0.5, 0.38, 0.04, 2.4, 3.9), arc(0.5, 0.5, 0.38, 0.04, -0.75, 0.75)});
}

shape pipe_elbow()
{
    return any_of({box(0.12, 0.56, 0.5, 0.72), box(0.5, 0.14, 0.66, 0.72), box(0.08, 0.52, 0.14, 0.76), box(0.46, 0.1, 0.7, 0.16)});
}

std::vector<icon> research_icons()
{
    return {
        {"research_helicopters", map_helicopter},
        {"research_planes", map_plane},
        {"research_heavy_aircraft",
         [] { return any_of({map_plane(), disc(0.3, 0.44, 0.06), disc(0.7, 0.44, 0.06)}); }},
        {"research_jets", jet_plan},
        {"research_jet_afterburner",
         [] { return any_of({placed(jet_plan(), 0.12, 0.24, 0.76), triangle(0.42, 0.22, 0.58, 0.22, 0.5, 0.04)}); }},
        {"research_vtol_jet", [] { return any_of({placed(jet_plan(), 0.0, 0.2, 0.66), arrow_up(0.68, 0.94, 0.1, 0.7)}); }},
        {"research_large_jets",
         [] { return any_of({jet_plan(), disc(0.3, 0.42, 0.05), disc(0.7, 0.42, 0.05), disc(0.2, 0.38, 0.04), disc(0.8, 0.38, 0.04)}); }},
        {"research_jet_ducting",
         [] { return any_of({ring(0.5, 0.5, 0.3, 0.07), stroke(0.1, 0.5, 0.24, 0.5, 0.04), stroke(0.76, 0.5, 0.9, 0.5, 0.04)}); }},
        {"research_solid_rockets", rocket},
        {"research_doors", door},
        {"research_docking_doors",
         [] { return any_of({box(0.16, 0.14, 0.44, 0.86), box(0.56, 0.14, 0.84, 0.86), arrow_right(0.02, 0.14, 0.42, 0.58)}); }},
        {"research_custom_doors", [] { return any_of({door(), placed(icon_star(), 0.6, 0.6, 0.38)}); }},
        {"research_large_boats", map_ship},
        {"research_shipping", [] { return any_of({placed(map_ship(), 0.0, 0.0, 0.8), box(0.62, 0.56, 0.9, 0.84)}); }},
        {"research_navigation", compass},
        {"research_rescue_equipment", life_ring},
        {"research_diving_equipment", icon_oxygen},
        {"research_deep_sea_diving",
         [] { return any_of({placed(icon_oxygen(), 0.1, 0.28, 0.72), stroke(0.1, 0.14, 0.9, 0.14, 0.03)}); }},
        {"research_firefighting_equipment", icon_fire},
        {"research_advanced_rescue_equipment",
         [] { return any_of({placed(life_ring(), 0.0, 0.0, 0.76), placed(plus_mark(), 0.56, 0.56, 0.44)}); }},
        {"research_arctic_rescue",
         [] { return any_of({placed(life_ring(), 0.0, 0.0, 0.76), placed(icon_cold(), 0.54, 0.54, 0.46)}); }},
        {"research_sensors", signal},
        {"research_advanced_sensors", [] { return any_of({signal(), placed(plus_mark(), 0.56, 0.0, 0.44)}); }},
        {"research_weather_sensors", cloud},
        {"research_buttons", [] { return any_of({disc(0.5, 0.5, 0.2), ring(0.5, 0.5, 0.36, 0.06)}); }},
        {"research_keypads", keypad},
        {"research_displays", display},
        {"research_advanced_displays",
         [] { return any_of({display(), box(0.3, 0.5, 0.5, 0.66), box(0.54, 0.44, 0.7, 0.7)}); }},
        // Also the main menu's icon of the same name.
        {"video_logic", icon_video},
        {"research_basic_mechanics", icon_mechanics},
        {"research_compact_mechanics",
         [] { return any_of({placed(icon_mechanics(), 0.0, 0.3, 0.6), placed(icon_mechanics(), 0.46, 0.0, 0.54)}); }},
        {"research_land_vehicles", map_car},
        {"research_heavy_land_vehicles", truck},
        {"research_trains", train},
        {"research_tank_tracks", [] { return track(0.1); }},
        {"research_tank_tracks_medium", [] { return track(0.14); }},
        {"research_tank_tracks_large", [] { return track(0.2); }},
        {"research_arctic_land_vehicles",
         [] { return any_of({placed(map_car(), 0.0, 0.0, 0.76), placed(icon_cold(), 0.54, 0.54, 0.46)}); }},
        {"research_decorations", icon_star},
        {"research_railings", railing},
        {"research_basic_logic", logic_gate},
        {"research_functions", function_mark},
        {"research_behaviour", icon_action_dots},
        {"research_advanced_logic",
         [] { return any_of({placed(logic_gate(), 0.0, 0.2, 0.76), placed(plus_mark(), 0.56, 0.0, 0.44)}); }},
        {"research_electrics", bolt},
        {"research_high_capacity_electrics",
         [] { return any_of({placed(bolt(), -0.1, 0.05, 0.9), placed(bolt(), 0.2, 0.05, 0.9)}); }},
        {"research_fluid_management", icon_wet},
        {"research_advanced_fluid_management",
         [] { return any_of({placed(icon_wet(), 0.36, 0.3, 0.64), placed(pipe_elbow(), 0.0, 0.0, 0.6)}); }},
        {"research_water_jets",
         [] { return any_of({arrow_right(0.1, 0.7, 0.36, 0.64), disc(0.8, 0.58, 0.05), disc(0.86, 0.44, 0.05), disc(0.78, 0.34, 0.04)}); }},
    };
}

#include "tools/ui_textures_writer_editor_icons.h"

// The logic atlas: the script and menu marks, then one pictogram per node type key.
std::vector<icon> logic_icons()
{
    std::vector<icon> icons = {{"lua", icon_lua}, {"action_dots", icon_action_dots}};
    for (const ui_textures_microcontroller_node_icon& node_icon : ui_textures_microcontroller_node_icons())
        icons.push_back({node_icon.name, node_icon.draw});
    return icons;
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
          {"map", icon_map},
          {"tsunami", icon_tsunami},
          {"whirlpool", icon_whirlpool},
          {"tornado", icon_tornado},
          {"meteor", icon_meteor},
          {"volcanic_eruption", icon_volcanic_eruption},
          {"shark", icon_shark},
          {"kraken", icon_kraken}}},
        {"gameicons2",
         512,
         512,
         64,
         {{"calendar", icon_calendar},
          {"messages", icon_messages},
          {"group_none", icon_group_none},
          {"group_atoz", icon_group_atoz},
          // The addon selector's grouping by date.
          {"group_category", icon_group_category},
          // The component chooser's and the dragged block's fallback, and the cost line's icon.
          {"component", icon_component}}},
        {"gameicons3",
         512,
         512,
         64,
         {{"move_axis", icon_move_axis},
          {"rotate", icon_rotate},
          // A steering wheel: rim, hub and three spokes.
          {"vehicle_control",
           [] {
               return any_of({ring(0.5, 0.5, 0.4, 0.08), disc(0.5, 0.5, 0.1), stroke(0.5, 0.5, 0.5, 0.14, 0.08),
                              stroke(0.5, 0.5, 0.15, 0.62, 0.08), stroke(0.5, 0.5, 0.85, 0.62, 0.08)});
           }}}},
        {"logic", 512, 512, 64, logic_icons()},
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
        {"box_icon",
         512,
         512,
         64,
         {{"network", icon_network},
          {"mainmenu", icon_mainmenu},
          {"save", icon_save},
          {"load", icon_load},
          {"mechanics", icon_mechanics},
          {"camera", icon_camera},
          {"wake", icon_wake},
          {"mission", icon_mission},
          {"video_logic", icon_video},
          {"bugs", icon_bugs},
          {"steam", icon_workshop_crate},
          {"outfit_fire", icon_outfit},
          {"community_chat", icon_community_chat}}},

        // The HUD's own icons and the inventory's items.
        {"hud",
         512,
         512,
         64,
         {{"controller", icon_controller},
          {"speaker", icon_speaker},
          {"money", icon_money},
          {"missions", icon_missions},
          {"star", icon_star},
          {"research", icon_research},
          {"blueprint", icon_blueprint},
          {"fire", icon_fire},
          {"oxygen", icon_oxygen},
          {"wet", icon_wet},
          {"high_pressure", icon_high_pressure},
          {"cold", icon_cold},
          {"heater", icon_heater},
          {"radiation", icon_radiation},
          {"redo", icon_redo},
          {"network", icon_network},
          // The map panel's and its research view's.
          {"fog", icon_fog},
          {"timer", icon_timer},
          {"difficulty", icon_difficulty},
          {"distance", icon_distance},
          {"padlock", icon_padlock},
          // The 3D markers' pictures, which the map's own atlases lack.
          {"survivor", map_survivor},
          {"delivery_object", map_crate},
          {"firemarker", map_fire},
          {"icemarker", map_ice},
          {"mission", icon_mission},
          // The sleep and incapacitated menus'.
          {"snooze", icon_snooze},
          {"undo", icon_undo},
          // The character creator's.
          {"orbit", icon_orbit},
          // The server list's expansion mark.
          {"item_arid", icon_arid},
          // The main menu's.
          {"multiplayer", icon_multiplayer},
          // The settings key table's.
          {"arrows", icon_arrows}}},
        {"items", 512, 512, 64, item_icons()},
        // The research view's and its notices' pictures of the technologies.
        {"research", 512, 512, 64, research_icons()},
        // The editors' tools, planes and modes.
        {"editoricons", 512, 512, 64, editor_icons()},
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

// The vehicle editor's pictures (ui_textures_writer_vehicle_editor.cpp).
int write_vehicle_editor_picture(const char* name, const std::string& png);

int main(int argc, char** argv)
{
    if (argc == 3)
        if (const int written = write_vehicle_editor_picture(argv[1], argv[2]); written >= 0)
            return written;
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
    if (argc == 3 && ui_textures_is_workshop_template(argv[1]))
        return ui_textures_write_workshop_template(argv[1], argv[2]) ? 0 : 1;
    if (argc == 3)
        for (const picture_kind& k : pictures)
            if (std::strcmp(argv[1], k.name) == 0)
            {
                const picture p = k.draw();
                return tool_write_png("ui_textures_writer", argv[2], p.pixels, p.width, p.height) ? 0 : 1;
            }
    return usage();
}
