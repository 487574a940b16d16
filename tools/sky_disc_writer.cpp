// Draws the sky's sun and moon textures as square RGBA PNGs, one per fog level, the wind
// streak's texture, the jet's flame and the foam particle (level 0 only):
//
//   sky_disc_writer output.png sun|moon|wind_streak|jet|foam level seed
//
// Level 0 is a clear sky: a sharp, bright disc with a thin halo. Each level up softens the
// edge, dims the disc and widens the glow, until level 4 is a wide soft glow. The moon is a
// pale disc shaded by craters placed from the seed, with a faint halo. Colour goes in the
// RGB channels at full strength and the shape in alpha, which fades to nothing at the edges.
// The wind streak is white, brightest along the middle of its ribbon (v = 0.5), fading to
// nothing at both ends (u = 0 and 1) and at both edges.

#include "tools/tool_png.h"
#include "tools/tool_random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t sky_disc_size = 128;
constexpr double sky_disc_radius = 0.2;

struct sky_disc_crater
{
    double x, y, radius, depth;
};

double sky_disc_smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// How much of the disc's surface shows at (x, y) in disc radii from its centre; 1 on the flat.
double sky_disc_crater_shade(const std::vector<sky_disc_crater>& craters, double x, double y)
{
    double shade = 1.0;
    for (const sky_disc_crater& c : craters)
    {
        const double d = std::hypot(x - c.x, y - c.y) / c.radius;
        if (d < 1.0)
            shade -= c.depth * (1.0 - d * d);
        else if (d < 1.2)
            shade += c.depth * 0.4 * (1.2 - d) / 0.2;
    }
    return std::clamp(shade, 0.45, 1.1);
}

// The streak along u (the picture's x) across v (its y).
std::vector<uint8_t> wind_streak_picture()
{
    std::vector<uint8_t> rgba(std::size_t(sky_disc_size) * sky_disc_size * 4);
    for (uint32_t py = 0; py < sky_disc_size; ++py)
        for (uint32_t px = 0; px < sky_disc_size; ++px)
        {
            const double u = (double(px) + 0.5) / double(sky_disc_size);
            const double v = (double(py) + 0.5) / double(sky_disc_size);
            const double across = 1.0 - std::fabs(v - 0.5) * 2.0;
            const double along = std::sin(3.141592653589793 * u);
            const double alpha = std::clamp(across * across * along * along, 0.0, 1.0);
            uint8_t* p = &rgba[(std::size_t(py) * sky_disc_size + px) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(alpha * 255.0));
        }
    return rgba;
}

// The foam particle: a soft white blob whose rim is torn by a ring of random bumps from the
// seed.
std::vector<uint8_t> foam_picture(uint32_t seed)
{
    tool_random random(seed);
    constexpr int bumps = 24;
    double ragged[bumps];
    for (double& r : ragged)
        r = random.range(0.75, 1.0);
    std::vector<uint8_t> rgba(std::size_t(sky_disc_size) * sky_disc_size * 4);
    for (uint32_t py = 0; py < sky_disc_size; ++py)
        for (uint32_t px = 0; px < sky_disc_size; ++px)
        {
            const double x = (double(px) + 0.5) / double(sky_disc_size) * 2.0 - 1.0;
            const double y = (double(py) + 0.5) / double(sky_disc_size) * 2.0 - 1.0;
            const double angle = (std::atan2(y, x) / (2.0 * 3.141592653589793) + 0.5) * bumps;
            const int i = int(angle) % bumps;
            const double f = angle - std::floor(angle);
            const double edge = (ragged[i] * (1.0 - f) + ragged[(i + 1) % bumps] * f) * 0.95;
            const double alpha = 1.0 - sky_disc_smoothstep(edge * 0.45, edge, std::sqrt(x * x + y * y));
            uint8_t* p = &rgba[(std::size_t(py) * sky_disc_size + px) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(alpha * 255.0));
        }
    return rgba;
}

// The jet's flame along v (the picture's y from the bottom: the nozzle at v = 0, the tip at
// v = 1) across u. The jet quad samples u from 0.375 to 0.625 only, so the flame fills that
// band: white-hot along its middle near the nozzle, then yellow and orange outwards and
// towards the tip, transparent at the band's edges and at the tip.
std::vector<uint8_t> jet_picture()
{
    std::vector<uint8_t> rgba(std::size_t(sky_disc_size) * sky_disc_size * 4);
    for (uint32_t py = 0; py < sky_disc_size; ++py)
        for (uint32_t px = 0; px < sky_disc_size; ++px)
        {
            const double u = (double(px) + 0.5) / double(sky_disc_size);
            const double v = 1.0 - (double(py) + 0.5) / double(sky_disc_size);
            // 0 on the middle line, 1 at the band's edge; the flame narrows towards the tip.
            const double width = 0.125 * (1.0 - 0.6 * v);
            const double across = std::clamp(std::fabs(u - 0.5) / width, 0.0, 1.0);
            const double heat = std::clamp((1.0 - across * across) * (1.0 - v), 0.0, 1.0);
            const double alpha = sky_disc_smoothstep(1.0, 0.55, across) * sky_disc_smoothstep(1.0, 0.7, v);
            // Orange (cool) to yellow to white (hot).
            const double r = 1.0;
            const double g = std::clamp(0.45 + 0.9 * heat, 0.0, 1.0);
            const double b = std::clamp(2.2 * heat - 1.2, 0.0, 1.0);
            uint8_t* p = &rgba[(std::size_t(py) * sky_disc_size + px) * 4];
            p[0] = uint8_t(std::lround(r * 255.0));
            p[1] = uint8_t(std::lround(g * 255.0));
            p[2] = uint8_t(std::lround(b * 255.0));
            p[3] = uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::fprintf(stderr, "usage: sky_disc_writer output.png sun|moon|wind_streak|jet|foam level seed\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string kind = argv[2];
    const int level = std::atoi(argv[3]);
    const uint32_t seed = uint32_t(std::strtoul(argv[4], nullptr, 10));
    if (kind == "wind_streak")
        return tool_write_png("sky_disc_writer", output, wind_streak_picture(), sky_disc_size, sky_disc_size) ? 0 : 1;
    if (kind == "foam")
        return tool_write_png("sky_disc_writer", output, foam_picture(seed), sky_disc_size, sky_disc_size) ? 0 : 1;
    if (kind == "jet")
        return tool_write_png("sky_disc_writer", output, jet_picture(), sky_disc_size, sky_disc_size) ? 0 : 1;
    if ((kind != "sun" && kind != "moon") || level < 0 || level > 4)
    {
        std::fprintf(stderr, "sky_disc_writer: kind sun or moon, level 0 to 4\n");
        return 2;
    }
    const bool sun = kind == "sun";
    const double l = double(level);
    const double edge = 0.006 + 0.05 * l;
    const double core_strength = 1.0 - 0.17 * l;
    const double halo_width = (sun ? 0.26 : 0.24) + (sun ? 0.14 : 0.1) * l;
    const double halo_strength = sun ? 0.3 + 0.12 * l : 0.12 + 0.05 * l;
    const double colour[3] = {sun ? 1.0 : 0.86, sun ? 0.95 : 0.88, sun ? 0.84 : 0.93};

    tool_random random(seed);
    std::vector<sky_disc_crater> craters;
    if (!sun)
        for (int i = 0; i < 14; ++i)
        {
            const double a = random.range(0.0, 6.283185307179586);
            const double r = std::sqrt(random.unit()) * 0.85;
            craters.push_back({std::cos(a) * r, std::sin(a) * r, random.range(0.06, 0.3), random.range(0.08, 0.3)});
        }

    std::vector<uint8_t> rgba(std::size_t(sky_disc_size) * sky_disc_size * 4);
    for (uint32_t py = 0; py < sky_disc_size; ++py)
        for (uint32_t px = 0; px < sky_disc_size; ++px)
        {
            // -1 to 1 across the picture.
            const double x = (double(px) + 0.5) / double(sky_disc_size) * 2.0 - 1.0;
            const double y = (double(py) + 0.5) / double(sky_disc_size) * 2.0 - 1.0;
            const double d = std::hypot(x, y);
            const double core = sky_disc_smoothstep(sky_disc_radius + edge, sky_disc_radius - edge, d) * core_strength;
            const double halo = std::exp(-(d / halo_width) * (d / halo_width)) * halo_strength;
            // Nothing towards the picture's border, so a repeating sampler shows no seam.
            const double border = sky_disc_smoothstep(1.0, 0.7, d);
            const double alpha = std::clamp((core + halo * (1.0 - core)) * border, 0.0, 1.0);
            double shade = 1.0;
            if (!sun && d < sky_disc_radius)
                shade = sky_disc_crater_shade(craters, x / sky_disc_radius, y / sky_disc_radius);
            uint8_t* p = &rgba[(std::size_t(py) * sky_disc_size + px) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::lround(std::clamp(colour[c] * (core > 0.05 ? shade : 1.0), 0.0, 1.0) * 255.0));
            p[3] = uint8_t(std::lround(alpha * 255.0));
        }
    return tool_write_png("sky_disc_writer", output, rgba, sky_disc_size, sky_disc_size) ? 0 : 1;
}
