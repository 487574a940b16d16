/*
 * Draws the template pictures by testing points against shapes and saves them as PNG files. A
 * shape is a function that says whether a point lies inside it, and the pictograms are built by
 * joining and cutting simpler ones. The name lookup gives an empty shape for an unknown name, and
 * both the name test and the drawing rely on that. Drawing takes 16 samples per texel, using them
 * for the banner's alpha and for how much of the texel is white. Writing draws first, encodes in
 * memory, and puts the finished file in place with a rename.
 */
#include "tools/ui_textures_writer_templates.h"

#include "tools/ui_textures_shapes.h"

#include <lodepng.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace
{

constexpr uint32_t side = 512;
// The banner: the triangle of the top-right corner whose legs are this long, fading to
// clear over the last `soft_edge` texels towards its long edge.
constexpr double banner_leg = 250.0;
constexpr double soft_edge = 10.0;
// Where the pictograms stand: a box of `icon_size` around this point, y up.
constexpr double icon_x = 430.0;
constexpr double icon_y = 430.0;
constexpr double icon_size = 96.0;
constexpr uint8_t accent[3] = {192, 120, 86};

// Shapes in pictogram units: -1 to 1 across its box, y up.
using namespace ui_textures_shapes;

// A convex or concave polygon by the even-odd rule.
shape polygon(std::initializer_list<double> coordinates)
{
    // The closure needs its own copy, because the list's backing storage is gone once the call
    // that passed it ends.
    std::vector<double> p(coordinates);
    return [p](double x, double y) {
        bool inside = false;
        const std::size_t n = p.size() / 2;
        // Starting j at the last point closes the outline, so callers don't repeat the first one.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
            // The first test is true only when the edge's ends have different heights, which also
            // keeps the division from dividing by zero. Comparing both ends with the same > counts
            // a corner shared by a rising pair of edges once, not twice.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                inside = !inside;
        }
        return inside;
    };
}

shape leaf()
{
    // Two discs overlapping into an almond along the diagonal, a stem, and a vein cut out.
    const shape almond = [](double x, double y) {
        return std::hypot(x - 0.55, y + 0.55) <= 1.25 && std::hypot(x + 0.55, y - 0.55) <= 1.25;
    };
    // The vein is cut from the almond before the stem is joined, so the cut cannot reach the stem.
    return any_of({minus(almond, stroke(-0.45, -0.45, 0.5, 0.5, 0.045)), stroke(-0.9, -0.9, -0.45, -0.45, 0.07)});
}

shape flag()
{
    return any_of({box(-0.75, -0.95, -0.6, 0.95),
                   polygon({-0.6, 0.9, 0.2, 0.75, 0.85, 0.85, 0.85, 0.05, 0.2, -0.05, -0.6, 0.1})});
}

shape boat_and_car()
{
    const shape boat = any_of({polygon({-1.0, -0.1, -0.05, -0.1, -0.2, -0.45, -0.85, -0.45}),
                               box(-0.75, -0.1, -0.35, 0.15), box(-0.6, 0.15, -0.55, 0.5)});
    const shape car_body = any_of({box(0.05, -0.3, 1.0, 0.0), polygon({0.25, 0.0, 0.85, 0.0, 0.7, 0.3, 0.35, 0.3})});
    const shape wheels = any_of({disc(0.3, -0.3, 0.15), disc(0.78, -0.3, 0.15)});
    // Wells of radius 0.2 are cut from the body before the wheels of radius 0.15 are added, which
    // leaves a clear ring 0.05 wide around each wheel.
    const shape car = any_of({minus(car_body, any_of({disc(0.3, -0.3, 0.2), disc(0.78, -0.3, 0.2)})), wheels});
    return any_of({boat, car});
}

shape chip()
{
    std::vector<shape> pins;
    for (int i = 0; i < 4; ++i)
    {
        // Gives -0.45, -0.15, 0.15 and 0.45. The pins start at 0.6 while the body ends at 0.62, so
        // they overlap and no gap shows.
        const double at = -0.45 + 0.3 * i;
        pins.push_back(box(at - 0.07, 0.6, at + 0.07, 0.95));
        pins.push_back(box(at - 0.07, -0.95, at + 0.07, -0.6));
        pins.push_back(box(0.6, at - 0.07, 0.95, at + 0.07));
        pins.push_back(box(-0.95, at - 0.07, -0.6, at + 0.07));
    }
    const shape body = minus(box(-0.62, -0.62, 0.62, 0.62), disc(-0.3, 0.3, 0.12));
    return [pins, body](double x, double y) {
        if (body(x, y))
            return true;
        for (const shape& p : pins)
            if (p(x, y))
                return true;
        return false;
    };
}

shape speech_bubble()
{
    const double r = 0.3;
    const shape rounded = any_of({box(-0.95 + r, -0.45, 0.95 - r, 0.85), box(-0.95, -0.45 + r, 0.95, 0.85 - r),
                                  disc(-0.95 + r, -0.45 + r, r), disc(0.95 - r, -0.45 + r, r),
                                  disc(-0.95 + r, 0.85 - r, r), disc(0.95 - r, 0.85 - r, r)});
    // The tail's top edge at -0.4 lies above the bubble's lower edge at -0.45, so the two join
    // without a seam.
    const shape tail = polygon({-0.55, -0.4, -0.15, -0.4, -0.7, -0.95});
    // Three dots of text cut out of the bubble.
    const shape dots = any_of({disc(-0.45, 0.2, 0.12), disc(0.0, 0.2, 0.12), disc(0.45, 0.2, 0.12)});
    return minus(any_of({rounded, tail}), dots);
}

shape pictogram(const std::string& name)
{
    if (name == "template_env")
        return leaf();
    if (name == "template_mission")
        return flag();
    if (name == "template_mission_env")
        return any_of({placed(flag(), 0.1, 0.4, 0.55), placed(leaf(), -0.1, -0.5, 0.5)});
    if (name == "template_vehicle")
        return boat_and_car();
    if (name == "template_controller")
        return chip();
    if (name == "template_language")
        return speech_bubble();
    // An empty shape marks an unknown name; it must be tested before it is called.
    return nullptr;
}

// The banner's alpha (0 to 1) at a texel centre, y up: 1 inside, falling to 0 across the
// soft edge along the long side.
double banner_alpha(double x, double y)
{
    // Distance inside the long edge x + y = 2 * side - banner_leg, towards the corner.
    const double inside = (x + y - (2.0 * side - banner_leg)) / std::sqrt(2.0);
    // At (392, 392) the sum is 10 past the edge's 774, which is 7.07 texels inside and gives an
    // alpha of about 0.71.
    return std::clamp(inside / soft_edge, 0.0, 1.0);
}

} // namespace

bool ui_textures_draw_workshop_template(const std::string& name, std::vector<uint8_t>& rgba, uint32_t& width,
                                        uint32_t& height)
{
    const shape icon = pictogram(name);
    // Returns before the outputs are touched, so an unknown name leaves the caller's buffer and
    // sizes as they were.
    if (!icon)
        return false;
    width = side;
    height = side;
    // Starts fully clear; texels outside the banner are skipped below and keep these zeros.
    rgba.assign(std::size_t(side) * side * 4, 0);
    for (uint32_t ty = 0; ty < side; ++ty)
        for (uint32_t tx = 0; tx < side; ++tx)
        {
            double banner = 0.0;
            int covered = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                {
                    const double x = tx + (sx + 0.5) / 4.0;
                    const double y = ty + (sy + 0.5) / 4.0;
                    banner += banner_alpha(x, y) / 16.0;
                    covered += icon((x - icon_x) / (icon_size / 2.0), (y - icon_y) / (icon_size / 2.0)) ? 1 : 0;
                }
            if (banner <= 0.0)
                continue;
            // White over the accent by the pictogram's coverage; the banner's alpha for both.
            const double white = covered / 16.0;
            // ty counts upwards but the rows are stored top first, so ty = 511 goes to row 0.
            uint8_t* p = &rgba[(std::size_t(side - 1 - ty) * side + tx) * 4];
            // With 8 of 16 samples covered, the red channel becomes 192 + 63 * 0.5 = 223.5,
            // rounded to 224.
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::lround(accent[c] + (255.0 - accent[c]) * white));
            p[3] = uint8_t(std::lround(banner * 255.0));
        }
    return true;
}

bool ui_textures_is_workshop_template(const std::string& name)
{
    return static_cast<bool>(pictogram(name));
}

bool ui_textures_write_workshop_template(const std::string& name, const std::string& output)
{
    std::vector<uint8_t> rgba;
    uint32_t w = 0;
    uint32_t h = 0;
    if (!ui_textures_draw_workshop_template(name, rgba, w, h))
        return false;
    lodepng::State state;
    // Left on, this would let lodepng choose a smaller colour type, such as a palette, from the
    // pixels.
    state.encoder.auto_convert = 0;
    state.info_raw.colortype = LCT_RGBA;
    state.info_raw.bitdepth = 8;
    state.info_png.color.colortype = LCT_RGBA;
    state.info_png.color.bitdepth = 8;
    std::vector<unsigned char> png;
    // Being in the output's own folder keeps the rename within one file system. A failure before
    // the rename leaves an existing output untouched.
    const std::string temporary = output + ".partial";
    unsigned error = lodepng::encode(png, rgba, w, h, state);
    if (error == 0)
        error = lodepng::save_file(png, temporary);
    if (error != 0)
    {
        std::fprintf(stderr, "ui_textures_writer: %s: %s\n", output.c_str(), lodepng_error_text(error));
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0)
    {
        std::fprintf(stderr, "ui_textures_writer: %s: cannot be written\n", output.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
