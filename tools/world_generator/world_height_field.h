#pragma once

// The world generator's terrain: a height function over a tile (or a group of cells cut from
// one landmass) from shaped landforms, the engine's gradient noise and the biome's coast, and
// the hand-placed pads and ramps that buildings and slipways sit on. Heights are metres
// above the sea; x and z are metres from the centre of the tile at cell (0, 0) of the group.

#include "engine/foundation/math/mm_noise.h"
#include "game/world/tiles/map/tile_ground_colours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace world_gen
{

constexpr double tile_size = 1000.0;
constexpr double half_tile = tile_size * 0.5;

enum class biome
{
    temperate,
    arid,
    arctic,
    volcanic
};

// A raised mass: `height` at its centre, falling smoothly to the base at `radius`.
struct landform
{
    double x, z, radius, height;
};

// A level rectangle (half sizes, turned by yaw) blended into the ground over `feather`.
struct pad
{
    double x, z, half_x, half_z, yaw, height, feather;
};

// A straight incline from (x0, z0) at h0 to (x1, z1) at h1, `half_width` to each side. An
// embankment (`over_edge`) keeps its height up to the group's outer edge, where a railway
// carries it on into the next cell.
struct ramp
{
    double x0, z0, x1, z1, half_width, h0, h1, feather;
    bool over_edge = false;
};

// A bowl cut into the ground: down to `floor` at the centre, meeting the ground at `radius`.
struct crater
{
    double x, z, radius, floor;
};

struct terrain_shape
{
    biome kind = biome::temperate;
    uint32_t seed = 1;
    float sea_floor_height = -6.0f;
    // Height of the open sea floor far from land, below the tile's sea floor.
    double base = -30.0;
    double noise_amplitude = 8.0;
    double coast_warp = 40.0;
    std::vector<landform> landforms;
    std::vector<pad> pads;
    std::vector<ramp> ramps;
    std::vector<crater> craters;
    // Which of the 3 x 3 cells around the tile (index (dz + 1) * 3 + dx + 1) belong to its
    // group: edges shared with one are inner edges and are not pulled down to the sea floor.
    // Every tile of a group asks the same question of the same cells near a shared edge, so
    // neighbours meet exactly.
    bool group_cells[9] = {false, false, false, false, true, false, false, false, false};
    // The tile being made: its cell in the group. Heights are asked in the tile's own
    // coordinates and looked up in the group's, so neighbours meet exactly.
    int32_t cell_x = 0, cell_z = 0;
};

inline double smoothstep(double a, double b, double v)
{
    double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Fractal gradient noise in about -1..1, continuous across the whole group.
inline double fractal_noise(uint32_t seed, double x, double z, double cell, int octaves)
{
    double sum = 0.0, amplitude = 1.0, norm = 0.0;
    for (int o = 0; o < octaves; ++o)
    {
        const uint32_t size = uint32_t(std::max(2.0, cell));
        // The noise hashes corner x seed: small seeds keep the hash well spread.
        const uint32_t k = 1u + (seed * 7u + uint32_t(o) * 13u) % 61u;
        sum += amplitude * math_gradient_noise_2d_seeded(mm_noise_cell{size, size}, float(x), float(z), k);
        norm += amplitude;
        amplitude *= 0.5;
        cell *= 0.5;
    }
    return sum / norm * 2.0;
}

// The landmass before pads, ramps and the tile's edge.
inline double natural_height(const terrain_shape& s, double x, double z)
{
    const double wx = x + s.coast_warp * fractal_noise(s.seed + 11, x, z, 256.0, 3);
    const double wz = z + s.coast_warp * fractal_noise(s.seed + 23, x, z, 256.0, 3);
    // The highest landform wins, so overlapping masses keep their own heights.
    double h = s.base;
    for (const landform& f : s.landforms)
    {
        const double t = std::hypot(wx - f.x, wz - f.z) / f.radius;
        if (t < 1.0)
            h = std::max(h, s.base + (f.height - s.base) * (1.0 - t * t) * (1.0 - t * t));
    }
    // Hills and hollows grow with the height above the shore.
    const double land = smoothstep(-2.0, 25.0, h);
    const double shaped = h;
    h += s.noise_amplitude * land * fractal_noise(s.seed + 37, x, z, 128.0, 4);
    // Hollows never sink dry land below half its height, so the noise cuts no lakes.
    if (shaped > 0.0)
        h = std::max(h, 0.5 * shaped);
    switch (s.kind)
    {
    case biome::temperate:
        // Beaches: the band just above the sea lies flatter.
        if (h > -1.5 && h < 4.0)
            h = -1.5 + (h + 1.5) * (0.55 + 0.45 * smoothstep(1.0, 4.0, h));
        break;
    case biome::arid:
        // Red-rock terraces: steps of 9 m with steep risers.
        if (h > 3.0)
        {
            const double step = 9.0;
            const double k = std::floor((h - 3.0) / step);
            const double f = (h - 3.0) / step - k;
            h = 3.0 + step * (k + smoothstep(0.55, 0.9, f));
        }
        break;
    case biome::arctic:
        // Ice cliffs: the shore rises at once to a snow shelf.
        if (h > -1.0)
            h = h + 9.0 * smoothstep(-1.0, 1.5, h);
        break;
    case biome::volcanic:
        break;
    }
    for (const crater& c : s.craters)
    {
        const double t = std::hypot(x - c.x, z - c.z) / c.radius;
        if (t < 1.0)
            h = std::min(h, c.floor + (h - c.floor) * t * t);
    }
    return h;
}

inline double pad_weight(const pad& p, double x, double z)
{
    const double c = std::cos(p.yaw), sn = std::sin(p.yaw);
    const double dx = x - p.x, dz = z - p.z;
    const double lx = std::abs(dx * c - dz * sn) - p.half_x;
    const double lz = std::abs(dx * sn + dz * c) - p.half_z;
    const double outside = std::hypot(std::max(lx, 0.0), std::max(lz, 0.0));
    return 1.0 - smoothstep(0.0, p.feather, outside);
}

// The height at a point of the group, x and z from the centre of its cell (0, 0).
inline double ramp_weight(const ramp& r, double x, double z, double& t)
{
    const double ax = r.x1 - r.x0, az = r.z1 - r.z0;
    const double length2 = ax * ax + az * az;
    t = ((x - r.x0) * ax + (z - r.z0) * az) / length2;
    const double along = std::sqrt(length2);
    const double beyond = std::max({-t * along, (t - 1.0) * along, 0.0});
    const double side = std::abs((x - r.x0) * az - (z - r.z0) * ax) / along - r.half_width;
    const double outside = std::hypot(std::max(side, 0.0), beyond);
    return 1.0 - smoothstep(0.0, r.feather, outside);
}

inline void apply_ramp(const ramp& r, double x, double z, double& h)
{
    double t = 0.0;
    const double w = ramp_weight(r, x, z, t);
    if (w > 0.0)
        h = h + (r.h0 + (r.h1 - r.h0) * std::clamp(t, 0.0, 1.0) - h) * w;
}

// How far the group point lies from the nearest cell around the tile that is not in the
// group (beyond 70 m nothing is pulled).
inline double distance_to_open_sea(const terrain_shape& s, double x, double z)
{
    double nearest = 1.0e9;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx)
        {
            if (s.group_cells[(dz + 1) * 3 + dx + 1])
                continue;
            const double cx = (s.cell_x + dx) * tile_size, cz = (s.cell_z + dz) * tile_size;
            const double ox = std::max(std::abs(x - cx) - half_tile, 0.0);
            const double oz = std::max(std::abs(z - cz) - half_tile, 0.0);
            nearest = std::min(nearest, std::hypot(ox, oz));
        }
    return nearest;
}

// The height at a point of the group, x and z from the centre of its cell (0, 0).
inline double group_height(const terrain_shape& s, double x, double z)
{
    double h = natural_height(s, x, z);
    for (const pad& p : s.pads)
    {
        const double w = pad_weight(p, x, z);
        if (w > 0.0)
            h = h + (p.height - h) * w;
    }
    for (const ramp& r : s.ramps)
        if (!r.over_edge)
            apply_ramp(r, x, z, h);
    // Outer edges of the group run down below the sea floor so that the floor meets them.
    const double floor = double(s.sea_floor_height) - 4.0;
    const double w = 1.0 - smoothstep(0.0, 70.0, distance_to_open_sea(s, x, z));
    if (w > 0.0)
        h = h + (std::min(h, floor) - h) * w;
    for (const ramp& r : s.ramps)
        if (r.over_edge)
            apply_ramp(r, x, z, h);
    return h;
}

// The height at a point of the tile being made, x and z from its centre.
inline double height(const terrain_shape& s, double x, double z)
{
    return group_height(s, x + s.cell_x * tile_size, z + s.cell_z * tile_size);
}

// The ground's steepness: the length of the height gradient (1 is 45 degrees).
inline double slope(const terrain_shape& s, double x, double z, double step)
{
    const double dx = height(s, x + step, z) - height(s, x - step, z);
    const double dz = height(s, x, z + step) - height(s, x, z - step);
    return std::hypot(dx, dz) / (2.0 * step);
}

// The ground classes the map traces, in the colours its bake looks for.
enum class ground
{
    sand,
    grass,
    rock,
    gravel,
    snow
};

struct rgb
{
    int r, g, b;
};

inline ground ground_at(const terrain_shape& s, double h, double steepness)
{
    switch (s.kind)
    {
    case biome::arid:
        if (h < 3.5 && steepness < 0.5)
            return ground::sand;
        if (steepness > 1.1)
            return ground::rock;
        if (steepness > 0.45 || h > 3.5)
            return ground::gravel;
        return ground::sand;
    case biome::arctic:
        return steepness > 0.9 ? ground::rock : ground::snow;
    case biome::volcanic:
        return h > 120.0 ? ground::snow : steepness > 0.7 ? ground::rock : ground::gravel;
    case biome::temperate:
        break;
    }
    if (h < 2.2 && steepness < 0.5)
        return ground::sand;
    if (steepness > 0.85)
        return ground::rock;
    return ground::grass;
}

// The colour of the ground at a vertex: its ground colour with a brightness shift from the
// colour noise, within the shift the map bake allows for (tile_ground_colours.h), so a later
// bake traces the same regions.
inline rgb ground_colour(const terrain_shape& s, ground g, double h, double x, double z)
{
    const bool arid = s.kind == biome::arid;
    const int step = tile_ground_shade_step;
    const int vary = std::clamp(int(std::lround(3.0 * fractal_noise(s.seed + 51, x, z, 16.0, 2))), -step, step);
    tile_ground_colour c = tile_ground_grass;
    switch (g)
    {
    case ground::sand:
        c = arid ? tile_ground_arid_sand : tile_ground_sand;
        break;
    case ground::grass:
        c = tile_ground_grass;
        break;
    case ground::gravel:
        // Red-rock bands alternate with the terraces.
        c = int(std::floor(h / 9.0)) % 2 == 0 ? tile_ground_gravel_light : tile_ground_gravel_dark;
        break;
    case ground::rock:
        c = arid ? tile_ground_arid_rock : tile_ground_rock;
        break;
    case ground::snow:
        c = tile_ground_snow;
        break;
    }
    const int amount = vary * (c.shade / step);
    return rgb{std::clamp(c.r + amount, 0, 255), std::clamp(c.g + amount, 0, 255), std::clamp(c.b + amount, 0, 255)};
}

} // namespace world_gen
