#pragma once

// The sky's procedural meshes: lightning bolts and clouds. Each shape is drawn from a fixed
// seed, so the same build writes the same files.
//
// Bolts stand on the origin and reach about 1000 m up: a main channel from a random walk
// with branches forking off it downwards, every segment a thin ribbon crossed with a
// second one at right angles, both sides facing out, so the bolt reads from any side.
// Clouds are a few ellipsoid puffs merged round unit size, cut flat at the bottom.

#include "tools/mesh_builder.h"
#include "tools/tool_random.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace mesh_tool
{

// One segment as two crossed ribbons of the given width, each with a face on both sides.
inline void sky_bolt_segment(builder& b, vec3 from, vec3 to, double width)
{
    const vec3 along = normalise(to - from);
    const vec3 sides[2] = {normalise(cross(along, {0.0, 0.0, 1.0})), normalise(cross(along, {1.0, 0.0, 0.0}))};
    for (const vec3& side : sides)
    {
        const vec3 half = side * (width / 2.0);
        const vec3 face = normalise(cross(along, side));
        for (double facing : {1.0, -1.0})
        {
            const vec3 n = face * facing;
            const uint16_t a = b.vertex(from - half, n);
            const uint16_t c = b.vertex(from + half, n);
            const uint16_t d = b.vertex(to + half, n);
            const uint16_t e = b.vertex(to - half, n);
            b.quad(a, c, d, e);
        }
    }
}

// A walk of `steps` segments from `start`, heading down with the given sideways drift;
// returns the points it passed.
inline std::vector<vec3> sky_bolt_walk(tool_random& random, vec3 start, int steps, double step_length,
                                       vec3 drift, double jitter)
{
    std::vector<vec3> points{start};
    vec3 p = start;
    for (int i = 0; i < steps && p.y > 0.0; ++i)
    {
        vec3 next = p + vec3{drift.x + random.range(-jitter, jitter), -step_length * random.range(0.6, 1.2),
                             drift.z + random.range(-jitter, jitter)};
        if (next.y < 0.0)
            next.y = 0.0;
        points.push_back(next);
        p = next;
    }
    return points;
}

inline void sky_bolt(builder& b, uint32_t seed)
{
    tool_random random(seed);
    // The main channel, walked from the cloud down and set on the ground at the origin.
    std::vector<vec3> channel = sky_bolt_walk(random, {0.0, 1000.0, 0.0}, 200, 25.0, {0.0, 0.0, 0.0}, 14.0);
    const vec3 foot = channel.back();
    for (vec3& p : channel)
        p = p - vec3{foot.x, 0.0, foot.z};
    for (std::size_t i = 0; i + 1 < channel.size(); ++i)
        sky_bolt_segment(b, channel[i], channel[i + 1], 3.0);
    // Branches from the upper two thirds, thinner and shorter as they go lower.
    const int branches = 4 + int(random.unit() * 4.0);
    for (int k = 0; k < branches; ++k)
    {
        const std::size_t at = std::size_t(random.range(0.05, 0.65) * double(channel.size() - 1));
        const double angle = random.range(0.0, 2.0 * pi);
        const vec3 drift{std::cos(angle) * 10.0, 0.0, std::sin(angle) * 10.0};
        const std::vector<vec3> branch = sky_bolt_walk(random, channel[at], 6 + int(random.unit() * 10.0), 20.0,
                                                       drift, 8.0);
        for (std::size_t i = 0; i + 1 < branch.size(); ++i)
            sky_bolt_segment(b, branch[i], branch[i + 1], 1.5);
    }
}

struct sky_cloud_puff
{
    vec3 centre;
    vec3 radii;
};

// An ellipsoid whose part below `floor` is pressed flat onto it, facing down there.
inline void sky_cloud_ellipsoid(builder& b, const sky_cloud_puff& puff, double floor)
{
    const int rings = 10;
    const int segments = 16;
    const uint16_t first = uint16_t(b.vertices.size());
    for (int r = 0; r <= rings; ++r)
    {
        const double theta = pi * r / rings;
        for (int s = 0; s <= segments; ++s)
        {
            const double phi = 2.0 * pi * s / segments;
            const vec3 u{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            vec3 p = puff.centre + vec3{u.x * puff.radii.x, u.y * puff.radii.y, u.z * puff.radii.z};
            vec3 n = normalise({u.x / puff.radii.x, u.y / puff.radii.y, u.z / puff.radii.z});
            if (p.y < floor)
            {
                p.y = floor;
                n = {0.0, -1.0, 0.0};
            }
            b.vertex(p, n);
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const auto at = [&](int rr, int ss) { return uint16_t(first + rr * stride + ss); };
            b.quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
        }
}

// Shape k (0 to 6): most are broad heaps; 1 and 4 are long, 2 and 5 tall.
inline void sky_cloud(builder& b, int k)
{
    tool_random random(uint32_t(9001 + 97 * k));
    const bool long_shape = k == 1 || k == 4;
    const bool tall_shape = k == 2 || k == 5;
    const double stretch_x = long_shape ? 1.8 : 1.0;
    const double stretch_y = tall_shape ? 1.7 : 1.0;
    const int puffs = 4 + int(random.unit() * 4.0);
    const double floor = -0.15;
    for (int i = 0; i < puffs; ++i)
    {
        const double r = random.range(0.18, 0.32);
        const vec3 centre{random.range(-0.28, 0.28) * stretch_x, random.range(-0.05, 0.12) * stretch_y,
                          random.range(-0.2, 0.2)};
        sky_cloud_ellipsoid(b, {centre, {r * random.range(1.0, 1.4), r * stretch_y * random.range(0.7, 1.0), r}},
                            floor);
    }
    // A central heap holds the puffs together.
    sky_cloud_ellipsoid(b, {{0.0, 0.0, 0.0}, {0.42 * stretch_x, 0.25 * stretch_y, 0.32}}, floor);
}

} // namespace mesh_tool
