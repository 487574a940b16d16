#pragma once

// The loose props' meshes, made from a handful of shapes: each shape is drawn in its own
// rough proportions and then fitted exactly into the prop's box (centred on the origin), so
// the mesh's bounds are the prop's physics box at scale 1.

#include "tools/mesh_builder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mesh_tool
{

enum class prop_shape
{
    crate,         // planked box with a lid
    chest,         // box with a domed lid and metal bands
    ball,
    screen_box,    // a box with a dark screen or door on its front
    chair,         // seat, back and four legs
    stool,         // seat on a column and a five-legged base
    trolley,       // two shelves on four legs with wheels
    slab,          // a book or folder: pages with a spine and covers
    stack,         // several slabs
    bottle,        // the turned shapes run along the box's longest axis
    mug,
    glass,
    jug,
    flask,
    tub,
    bin,
    saucepan,
    frying_pan,
    plate,
    funnel,
    barrel,
    canister,
    ring,
    pallet,
    case_box,      // a case with a handle
    open_box,
    drawers,
    lamp,          // a base, an arm and a head
    rod,           // pens, logs, torches: a cylinder with end caps
    flare,
    cartridge,     // a case with a tip
    cartridge_spent, // an open case
    bundle,        // folded cloth
    binoculars,
    coil,
    disc,
    gun,
    shell,         // a large shell: case, band and pointed tip
    lump,          // faceted coal, ore or dirt
    bar,           // an ingot
    boulder,
    drill_rod,     // a long banded cylinder
};

struct prop_mesh_row
{
    const char* stem;
    prop_shape shape;
    // Main and detail colours, 0xAABBGGRR.
    uint32_t main;
    uint32_t detail;
    // The box the mesh fills, in metres.
    double size_x, size_y, size_z;
};

namespace prop_detail
{

// A darker or lighter copy of a colour.
inline uint32_t shade(uint32_t colour, double factor)
{
    uint32_t out = colour & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const double c = double((colour >> shift) & 0xffu) * factor;
        out |= uint32_t(std::clamp(c, 0.0, 255.0)) << shift;
    }
    return out;
}

// Deterministic noise in 0..1 from a seed and an index.
inline double noise(uint32_t seed, uint32_t index)
{
    uint32_t h = seed * 747796405u + index * 2891336453u + 12345u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return double(h & 0xffffffu) / double(0xffffffu);
}

inline uint32_t seed_of(const char* text)
{
    uint32_t h = 2166136261u;
    for (const char* c = text; *c != 0; ++c)
        h = (h ^ uint8_t(*c)) * 16777619u;
    return h;
}

// A lathe band along Y from (y0, r0) to (y1, r1) without caps, facing out (or in).
inline void band(builder& b, double y0, double y1, double r0, double r1, int segments, bool inward = false)
{
    const uint16_t first = uint16_t(b.vertices.size());
    const double height = y1 - y0;
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= segments; ++s)
        {
            const double phi = 2.0 * pi * s / segments;
            const vec3 around = {std::cos(phi), 0.0, std::sin(phi)};
            vec3 n = normalise(around * height + vec3{0.0, r0 - r1, 0.0});
            if (inward)
                n = n * -1.0;
            b.vertex(around * (row == 0 ? r0 : r1) + vec3{0.0, row == 0 ? y0 : y1, 0.0}, n);
        }
    const int stride = segments + 1;
    for (int s = 0; s < segments; ++s)
        b.quad(uint16_t(first + s), uint16_t(first + s + 1), uint16_t(first + stride + s + 1),
               uint16_t(first + stride + s));
}

// A flat ring in the plane y between two radii, facing up or down (a full disc for inner 0).
inline void annulus(builder& b, double y, double inner, double outer, int segments, double facing)
{
    const vec3 n = {0.0, facing, 0.0};
    const uint16_t first = uint16_t(b.vertices.size());
    for (int s = 0; s <= segments; ++s)
    {
        const double phi = 2.0 * pi * s / segments;
        const vec3 around = {std::cos(phi), 0.0, std::sin(phi)};
        b.vertex(around * inner + vec3{0.0, y, 0.0}, n);
        b.vertex(around * outer + vec3{0.0, y, 0.0}, n);
    }
    for (int s = 0; s < segments; ++s)
    {
        const uint16_t a = uint16_t(first + 2 * s);
        if (inner > 0.0)
            b.quad(a, uint16_t(a + 1), uint16_t(a + 3), uint16_t(a + 2));
        else
            b.triangle(a, uint16_t(a + 1), uint16_t(a + 3));
    }
}

// A closed turned solid through the profile's (y, radius) points, bottom to top.
inline void turned(builder& b, const std::vector<std::array<double, 2>>& profile, int segments)
{
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        band(b, profile[i][0], profile[i + 1][0], profile[i][1], profile[i + 1][1], segments);
    annulus(b, profile.front()[0], 0.0, profile.front()[1], segments, -1.0);
    annulus(b, profile.back()[0], 0.0, profile.back()[1], segments, 1.0);
}

// An open vessel: the outer wall through the profile, a floor, the rim and the inner wall
// `wall` inside the outer one down to the floor.
inline void vessel(builder& b, const std::vector<std::array<double, 2>>& profile, double wall, double floor,
                   int segments)
{
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        band(b, profile[i][0], profile[i + 1][0], profile[i][1], profile[i + 1][1], segments);
    annulus(b, profile.front()[0], 0.0, profile.front()[1], segments, -1.0);
    const double top = profile.back()[0];
    const double rim = profile.back()[1];
    annulus(b, top, rim - wall, rim, segments, 1.0);
    const double bottom = profile.front()[0] + floor;
    const double inner_bottom = std::max(profile.front()[1] - wall, wall);
    // The inside in shadow.
    const uint32_t outside = b.color;
    b.color = shade(outside, 0.7);
    band(b, bottom, top, inner_bottom, rim - wall, segments, true);
    annulus(b, bottom, 0.0, inner_bottom, segments, 1.0);
    b.color = outside;
}

// A cylinder along Y with its caps.
inline void cylinder(builder& b, double y0, double y1, double r, int segments)
{
    turned(b, {{y0, r}, {y1, r}}, segments);
}

// A cylinder along X (for handles, barrels of guns, axles).
inline void cylinder_x(builder& b, double x0, double x1, double y, double z, double r, int segments)
{
    const size_t first = b.vertices.size();
    cylinder(b, x0, x1, r, segments);
    // Turn the new vertices from along Y to along X: (x, y, z) -> (y, -x, z), then place.
    for (size_t i = first; i < b.vertices.size(); ++i)
    {
        mm_vf_pos_clr_normal& v = b.vertices[i];
        const float px = v.x, py = v.y, nx = v.nx, ny = v.ny;
        v.x = py;
        v.y = -px + float(y);
        v.z += float(z);
        v.nx = ny;
        v.ny = -nx;
    }
}

// A faceted lump: a coarse sphere with its points pushed in and out, every face flat and
// shaded a little differently.
inline void lump(builder& b, uint32_t seed, int rings, int segments, double roughness, uint32_t colour)
{
    std::vector<vec3> points;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s)
        {
            const double theta = pi * r / rings;
            const double phi = 2.0 * pi * (s % segments) / segments;
            // Poles and the seam share one radius so the surface stays closed.
            const uint32_t key = r == 0 ? 0u : r == rings ? 1u : uint32_t(2 + r * segments + s % segments);
            const double radius = 0.5 * (1.0 - roughness + roughness * noise(seed, key));
            points.push_back(vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)} *
                             radius);
        }
    const int stride = segments + 1;
    uint32_t face = 0;
    auto flat = [&](vec3 p0, vec3 p1, vec3 p2) {
        vec3 n = cross(p1 - p0, p2 - p0);
        if (dot(n, p0 + p1 + p2) < 0.0)
            n = n * -1.0;
        n = normalise(n);
        b.color = shade(colour, 0.8 + 0.35 * noise(seed + 7u, face++));
        b.triangle(b.vertex(p0, n), b.vertex(p1, n), b.vertex(p2, n));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const vec3 a = points[size_t(r * stride + s)], c = points[size_t(r * stride + s + 1)];
            const vec3 d = points[size_t((r + 1) * stride + s + 1)], e = points[size_t((r + 1) * stride + s)];
            flat(a, c, d);
            flat(a, d, e);
        }
}

// A box given by its centre and half sizes.
inline void block(builder& b, vec3 centre, vec3 half) { b.box(centre - half, centre + half); }

} // namespace prop_detail

// Draws the shape in its own proportions (around the origin, turned shapes along Y).
inline void draw_prop_shape(builder& b, const prop_mesh_row& row)
{
    using namespace prop_detail;
    const uint32_t main = row.main, detail = row.detail;
    const uint32_t dark = shade(main, 0.6);
    const int n = 16;
    b.color = main;
    switch (row.shape)
    {
    case prop_shape::crate:
        block(b, {0, 0, 0}, {0.47, 0.47, 0.47});
        b.color = dark;
        // Planks across each side face and a lid rim on top.
        for (double y : {-0.3, 0.0, 0.3})
        {
            block(b, {0, y, 0.48}, {0.46, 0.1, 0.02});
            block(b, {0, y, -0.48}, {0.46, 0.1, 0.02});
            block(b, {0.48, y, 0}, {0.02, 0.1, 0.46});
            block(b, {-0.48, y, 0}, {0.02, 0.1, 0.46});
        }
        b.color = detail;
        block(b, {0, 0.48, 0}, {0.5, 0.02, 0.5});
        block(b, {0, -0.48, 0}, {0.5, 0.02, 0.5});
        break;
    case prop_shape::chest:
        block(b, {0, -0.15, 0}, {0.48, 0.35, 0.45});
        b.color = dark;
        block(b, {0, 0.3, 0}, {0.5, 0.1, 0.47});
        b.color = detail;
        for (double x : {-0.32, 0.32})
            block(b, {x, 0.0, 0}, {0.04, 0.5, 0.49});
        block(b, {0, 0.05, 0.49}, {0.07, 0.08, 0.01});
        break;
    case prop_shape::ball:
        b.sphere(0.5, 12, 24, false);
        b.color = detail;
        b.torus(0.5, 0.012, 32, 4);
        break;
    case prop_shape::screen_box:
        block(b, {0, 0, -0.05}, {0.5, 0.4, 0.35});
        b.color = detail;
        block(b, {0, 0.02, 0.32}, {0.42, 0.32, 0.02});
        b.color = dark;
        block(b, {0, -0.43, -0.05}, {0.3, 0.03, 0.25});
        break;
    case prop_shape::chair:
        block(b, {0, 0, 0.02}, {0.25, 0.03, 0.23});
        block(b, {0, 0.28, -0.22}, {0.25, 0.22, 0.03});
        b.color = detail;
        for (double x : {-0.22, 0.22})
            for (double z : {-0.2, 0.2})
                block(b, {x, -0.26, z}, {0.025, 0.24, 0.025});
        break;
    case prop_shape::stool:
        cylinder(b, 0.2, 0.3, 0.35, n);
        b.color = detail;
        cylinder(b, -0.25, 0.2, 0.04, 8);
        for (int leg = 0; leg < 5; ++leg)
        {
            const double a = 2.0 * pi * leg / 5.0;
            block(b, {0.18 * std::cos(a), -0.27, 0.18 * std::sin(a)}, {0.05, 0.02, 0.05});
            block(b, {0.35 * std::cos(a), -0.28, 0.35 * std::sin(a)}, {0.03, 0.02, 0.03});
        }
        break;
    case prop_shape::trolley:
        for (double y : {0.35, -0.15})
            block(b, {0, y, 0}, {0.45, 0.03, 0.3});
        b.color = detail;
        for (double x : {-0.42, 0.42})
            for (double z : {-0.27, 0.27})
            {
                block(b, {x, 0.0, z}, {0.02, 0.38, 0.02});
                b.color = dark;
                block(b, {x, -0.43, z}, {0.04, 0.05, 0.02});
                b.color = detail;
            }
        break;
    case prop_shape::slab:
        // Pages, two covers and the spine on -x.
        b.color = detail;
        block(b, {0.01, 0, 0}, {0.46, 0.07, 0.48});
        b.color = main;
        block(b, {0, 0.085, 0}, {0.5, 0.015, 0.5});
        block(b, {0, -0.085, 0}, {0.5, 0.015, 0.5});
        b.color = dark;
        block(b, {-0.48, 0, 0}, {0.02, 0.1, 0.5});
        break;
    case prop_shape::stack:
        for (int i = 0; i < 5; ++i)
        {
            b.color = i % 2 == 0 ? main : detail;
            const double shift = 0.02 * double((i * 3) % 5 - 2);
            block(b, {shift, -0.4 + 0.2 * i, -shift}, {0.45, 0.09, 0.45});
        }
        break;
    case prop_shape::bottle:
        turned(b, {{-0.5, 0.16}, {0.1, 0.16}, {0.25, 0.06}, {0.45, 0.05}}, n);
        b.color = detail;
        cylinder(b, 0.45, 0.5, 0.055, n);
        break;
    case prop_shape::mug:
        vessel(b, {{-0.5, 0.3}, {0.5, 0.32}}, 0.03, 0.05, n);
        b.color = detail;
        {
            const size_t first = b.vertices.size();
            b.torus(0.22, 0.05, 12, 6);
            for (size_t i = first; i < b.vertices.size(); ++i)
                b.vertices[i].x += 0.32f;
        }
        break;
    case prop_shape::glass:
        vessel(b, {{-0.5, 0.25}, {0.5, 0.32}}, 0.02, 0.1, n);
        break;
    case prop_shape::jug:
        vessel(b, {{-0.45, 0.3}, {0.35, 0.3}}, 0.02, 0.05, n);
        b.color = detail;
        annulus(b, -0.45, 0.0, 0.32, n, -1.0);
        cylinder(b, -0.5, -0.45, 0.32, n);
        cylinder(b, 0.35, 0.42, 0.32, n);
        cylinder(b, 0.42, 0.5, 0.04, 8);
        block(b, {0.36, 0.0, 0}, {0.04, 0.3, 0.04});
        break;
    case prop_shape::flask:
        vessel(b, {{-0.5, 0.45}, {-0.3, 0.45}, {0.2, 0.12}, {0.5, 0.12}}, 0.02, 0.03, n);
        break;
    case prop_shape::tub:
        turned(b, {{-0.5, 0.42}, {0.4, 0.45}}, n);
        b.color = detail;
        cylinder(b, 0.4, 0.5, 0.47, n);
        break;
    case prop_shape::bin:
        vessel(b, {{-0.5, 0.4}, {0.45, 0.45}}, 0.02, 0.03, n);
        b.color = detail;
        band(b, 0.45, 0.5, 0.47, 0.47, n);
        annulus(b, 0.5, 0.43, 0.47, n, 1.0);
        annulus(b, 0.45, 0.43, 0.47, n, -1.0);
        break;
    case prop_shape::saucepan:
        vessel(b, {{-0.5, 0.3}, {0.2, 0.3}}, 0.02, 0.03, n);
        b.color = detail;
        block(b, {0.4, 0.1, 0}, {0.1, 0.03, 0.04});
        break;
    case prop_shape::frying_pan:
        vessel(b, {{-0.5, 0.3}, {0.0, 0.33}}, 0.02, 0.1, n);
        b.color = detail;
        block(b, {0.45, -0.2, 0}, {0.15, 0.04, 0.04});
        break;
    case prop_shape::plate:
        vessel(b, {{-0.5, 0.3}, {-0.3, 0.45}, {0.0, 0.5}}, 0.02, 0.2, n);
        break;
    case prop_shape::funnel:
        vessel(b, {{-0.5, 0.06}, {0.0, 0.06}, {0.5, 0.45}}, 0.02, 0.05, n);
        break;
    case prop_shape::barrel:
        turned(b, {{-0.5, 0.42}, {-0.2, 0.46}, {0.2, 0.46}, {0.5, 0.42}}, 20);
        b.color = detail;
        for (double y : {-0.42, -0.12, 0.12, 0.42})
            band(b, y - 0.03, y + 0.03, 0.47 - 0.1 * std::fabs(y) * std::fabs(y), 0.47 - 0.1 * std::fabs(y) * std::fabs(y), 20);
        annulus(b, 0.5, 0.3, 0.42, 20, 1.0);
        break;
    case prop_shape::canister:
        turned(b, {{-0.5, 0.4}, {0.25, 0.4}, {0.38, 0.25}, {0.4, 0.1}}, n);
        b.color = detail;
        cylinder(b, 0.4, 0.5, 0.08, 8);
        band(b, -0.45, -0.4, 0.41, 0.41, n);
        break;
    case prop_shape::ring:
        // Around Z, so it lies in the box's wide x-y plane; four bands of the detail colour.
        {
            const size_t first = b.vertices.size();
            const int rings = 24, segments = 10;
            b.torus(0.35, 0.15, rings, segments);
            for (size_t i = first; i < b.vertices.size(); ++i)
            {
                const int ring = int(i - first) / (segments + 1);
                if (ring % 6 >= 4)
                    b.vertices[i].color = detail;
            }
        }
        break;
    case prop_shape::pallet:
        for (int i = 0; i < 6; ++i)
            block(b, {-0.42 + 0.168 * i, 0.42, 0}, {0.07, 0.08, 0.5});
        b.color = dark;
        for (double z : {-0.42, 0.0, 0.42})
        {
            block(b, {0, 0.0, z}, {0.5, 0.25, 0.08});
            block(b, {0, -0.42, z}, {0.5, 0.08, 0.08});
        }
        break;
    case prop_shape::case_box:
        block(b, {0, -0.06, 0}, {0.5, 0.44, 0.5});
        b.color = detail;
        block(b, {0, 0.2, 0}, {0.51, 0.03, 0.51});
        b.color = dark;
        block(b, {0, 0.44, 0}, {0.2, 0.06, 0.05});
        break;
    case prop_shape::open_box:
        block(b, {0, -0.47, 0}, {0.48, 0.03, 0.48});
        for (double s : {-1.0, 1.0})
        {
            block(b, {0.47 * s, -0.05, 0}, {0.03, 0.42, 0.5});
            block(b, {0, -0.05, 0.47 * s}, {0.47, 0.42, 0.03});
        }
        b.color = detail;
        block(b, {0, 0.4, 0.5}, {0.45, 0.1, 0.0});
        block(b, {0, 0.4, -0.5}, {0.45, 0.1, 0.0});
        break;
    case prop_shape::drawers:
        block(b, {0, 0, -0.02}, {0.5, 0.5, 0.48});
        for (int i = 0; i < 5; ++i)
        {
            b.color = detail;
            block(b, {0, -0.38 + 0.19 * i, 0.47}, {0.45, 0.08, 0.02});
            b.color = dark;
            block(b, {0, -0.38 + 0.19 * i, 0.5}, {0.15, 0.015, 0.01});
        }
        break;
    case prop_shape::lamp:
        cylinder(b, -0.5, -0.42, 0.45, n);
        b.color = detail;
        block(b, {0, -0.05, 0}, {0.04, 0.4, 0.04});
        b.color = main;
        vessel(b, {{0.2, 0.12}, {0.5, 0.4}}, 0.02, 0.02, n);
        break;
    case prop_shape::rod:
        cylinder(b, -0.45, 0.45, 0.45, n);
        b.color = detail;
        cylinder(b, 0.45, 0.5, 0.3, n);
        cylinder(b, -0.5, -0.45, 0.4, n);
        break;
    case prop_shape::flare:
        cylinder(b, -0.5, 0.3, 0.4, n);
        b.color = detail;
        cylinder(b, 0.3, 0.5, 0.45, n);
        break;
    case prop_shape::cartridge:
        b.color = detail;
        cylinder(b, -0.5, -0.45, 0.46, n);
        b.color = main;
        turned(b, {{-0.45, 0.42}, {0.05, 0.42}, {0.1, 0.36}}, n);
        b.color = dark;
        turned(b, {{0.1, 0.34}, {0.3, 0.3}, {0.5, 0.02}}, n);
        break;
    case prop_shape::cartridge_spent:
        b.color = detail;
        cylinder(b, -0.5, -0.45, 0.46, n);
        b.color = main;
        vessel(b, {{-0.45, 0.42}, {0.4, 0.42}, {0.5, 0.36}}, 0.04, 0.02, n);
        break;
    case prop_shape::bundle:
        // Folded cloth: a slab folded over itself, a belt across it.
        block(b, {0, -0.22, 0}, {0.5, 0.24, 0.5});
        block(b, {-0.03, 0.22, -0.02}, {0.45, 0.22, 0.46});
        b.color = detail;
        block(b, {0, 0.0, 0.1}, {0.51, 0.5, 0.06});
        break;
    case prop_shape::binoculars:
        for (double x : {-0.25, 0.25})
        {
            const size_t first = b.vertices.size();
            cylinder(b, -0.5, 0.35, 0.22, n);
            cylinder(b, 0.35, 0.5, 0.18, n);
            for (size_t i = first; i < b.vertices.size(); ++i)
                b.vertices[i].x += float(x);
        }
        b.color = dark;
        block(b, {0, 0.1, 0}, {0.1, 0.15, 0.08});
        break;
    case prop_shape::coil:
        // Loops of rope or cable stacked along Y.
        for (int i = 0; i < 4; ++i)
        {
            const size_t first = b.vertices.size();
            b.torus(0.3, 0.12, 20, 8);
            for (size_t v = first; v < b.vertices.size(); ++v)
            {
                mm_vf_pos_clr_normal& p = b.vertices[v];
                // Around Z to around Y: (x, y, z) -> (x, z, -y).
                const float y = p.y, ny = p.ny;
                p.y = p.z + float(-0.36 + 0.24 * i);
                p.z = -y;
                p.ny = p.nz;
                p.nz = -ny;
            }
            b.color = i % 2 == 0 ? detail : main;
        }
        break;
    case prop_shape::disc:
        cylinder(b, -0.5, 0.2, 0.5, n);
        b.color = detail;
        cylinder(b, 0.2, 0.3, 0.42, n);
        b.color = dark;
        block(b, {0, 0.35, 0}, {0.3, 0.05, 0.04});
        break;
    case prop_shape::gun:
        // Body along Y (the box's long axis), grip down along -z... kept inside the box.
        block(b, {0, 0.0, 0.1}, {0.2, 0.3, 0.15});
        b.color = detail;
        block(b, {0, 0.3, 0.12}, {0.06, 0.2, 0.06});
        block(b, {0, -0.1, -0.25}, {0.12, 0.08, 0.25});
        b.color = dark;
        block(b, {0, -0.4, 0.1}, {0.15, 0.1, 0.1});
        break;
    case prop_shape::shell:
        b.color = detail;
        cylinder(b, -0.5, -0.2, 0.45, n);
        band(b, -0.2, -0.15, 0.47, 0.47, n);
        b.color = main;
        turned(b, {{-0.15, 0.45}, {0.2, 0.45}, {0.4, 0.25}, {0.5, 0.05}}, n);
        break;
    case prop_shape::lump:
        lump(b, seed_of(row.stem), 5, 8, 0.45, main);
        break;
    case prop_shape::bar:
        // A trapezoid bar: narrower on top, along X.
        {
            const vec3 lo[4] = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, -0.5, 0.5}, {-0.5, -0.5, 0.5}};
            const vec3 hi[4] = {{-0.4, 0.5, -0.35}, {0.4, 0.5, -0.35}, {0.4, 0.5, 0.35}, {-0.4, 0.5, 0.35}};
            auto face = [&](vec3 a, vec3 c, vec3 d, vec3 e, uint32_t colour) {
                vec3 normal = normalise(cross(c - a, d - a));
                if (dot(normal, a + c + d + e) < 0.0)
                    normal = normal * -1.0;
                b.color = colour;
                b.quad(b.vertex(a, normal), b.vertex(c, normal), b.vertex(d, normal), b.vertex(e, normal));
            };
            face(lo[0], lo[1], lo[2], lo[3], dark);
            face(hi[0], hi[1], hi[2], hi[3], shade(main, 1.15));
            for (int i = 0; i < 4; ++i)
                face(lo[i], lo[(i + 1) % 4], hi[(i + 1) % 4], hi[i], i % 2 == 0 ? main : shade(main, 0.85));
            b.color = detail;
            block(b, {0, 0.5, 0}, {0.2, 0.01, 0.1});
        }
        break;
    case prop_shape::boulder:
        lump(b, seed_of(row.stem), 9, 14, 0.35, main);
        break;
    case prop_shape::drill_rod:
        cylinder(b, -0.5, 0.5, 0.4, 12);
        b.color = detail;
        for (int i = 0; i <= 10; ++i)
        {
            const double y = -0.49 + 0.098 * i;
            band(b, y - 0.004, y + 0.004, 0.5, 0.5, 12);
            annulus(b, y - 0.004, 0.4, 0.5, 12, -1.0);
            annulus(b, y + 0.004, 0.4, 0.5, 12, 1.0);
        }
        break;
    }
}

// True for the shapes turned about an axis, which follow the box's longest side.
inline bool prop_shape_is_turned(prop_shape shape)
{
    switch (shape)
    {
    case prop_shape::bottle:
    case prop_shape::rod:
    case prop_shape::flare:
    case prop_shape::cartridge:
    case prop_shape::cartridge_spent:
    case prop_shape::shell:
    case prop_shape::drill_rod:
    case prop_shape::canister:
        return true;
    default:
        return false;
    }
}

// The whole mesh: the shape, turned onto the box's longest side when it is a turned one,
// then stretched so that its bounds are exactly the box around the origin.
inline void build_prop_mesh(builder& b, const prop_mesh_row& row)
{
    draw_prop_shape(b, row);
    if (b.vertices.empty())
        return;
    const double size[3] = {row.size_x, row.size_y, row.size_z};
    if (prop_shape_is_turned(row.shape))
    {
        int longest = 1;
        for (int k : {0, 2})
            if (size[k] > size[longest])
                longest = k;
        for (mm_vf_pos_clr_normal& v : b.vertices)
        {
            if (longest == 0)
            {
                // About -Z: y becomes x.
                const float x = v.x, nx = v.nx;
                v.x = v.y;
                v.y = -x;
                v.nx = v.ny;
                v.ny = -nx;
            }
            else if (longest == 2)
            {
                // About +X: y becomes z.
                const float z = v.z, nz = v.nz;
                v.z = v.y;
                v.y = -z;
                v.nz = v.ny;
                v.ny = -nz;
            }
        }
    }
    double lo[3] = {DBL_MAX, DBL_MAX, DBL_MAX}, hi[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const mm_vf_pos_clr_normal& v : b.vertices)
    {
        const double p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    double scale[3];
    for (int k = 0; k < 3; ++k)
        scale[k] = hi[k] > lo[k] ? size[k] / (hi[k] - lo[k]) : 1.0;
    for (mm_vf_pos_clr_normal& v : b.vertices)
    {
        float* p[3] = {&v.x, &v.y, &v.z};
        for (int k = 0; k < 3; ++k)
            *p[k] = float((double(*p[k]) - (lo[k] + hi[k]) * 0.5) * scale[k]);
        // Normals take the inverse stretch.
        const vec3 n = normalise({v.nx / scale[0], v.ny / scale[1], v.nz / scale[2]});
        v.nx = float(n.x);
        v.ny = float(n.y);
        v.nz = float(n.z);
    }
}

} // namespace mesh_tool
