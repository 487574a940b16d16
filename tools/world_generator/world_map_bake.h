#pragma once

// The tile map drawn from the height field, as the tile editor's bake lays it out: the land
// ("fill") and lakes ("holes"), four shallow bands, ten contour ribbons and the ground-colour
// regions. Polygons are cut from a square grid by marching squares: a corner above the level
// is always inside, one below always outside. Vertices are (x, 0, z) in tile metres.

#include "game/world/tiles/map/c_tile_map_geometry.h"
#include "game/world/tiles/map/tile_ground_colours.h"
#include "tools/world_generator/world_height_field.h"

#include <functional>

namespace world_gen
{

// No list of the map file may hold more entries than this.
constexpr uint32_t map_list_limit = 32768;
// Heights of the shallow bands' outer edges and of the contour lines.
constexpr double shallows_depth[4] = {-3.0, -7.0, -12.0, -20.0};
constexpr double contour_step = 20.0;

// Samples of a field on a square grid over the tile.
struct map_grid
{
    int cells = 0;
    double step = 0.0;
    std::vector<double> values; // (cells + 1)^2, row by row along x

    double at(int i, int j) const { return values[size_t(j) * size_t(cells + 1) + size_t(i)]; }
    double x(int i) const { return -half_tile + step * i; }
    double z(int j) const { return -half_tile + step * j; }
};

inline map_grid sample_grid(int cells, const std::function<double(double, double)>& f)
{
    map_grid g;
    g.cells = cells;
    g.step = tile_size / cells;
    g.values.resize(size_t(cells + 1) * size_t(cells + 1));
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            g.values[size_t(j) * size_t(cells + 1) + size_t(i)] = f(g.x(i), g.z(j));
    return g;
}

// False when a list would pass the limit; the layer is then left as it stood.
inline bool layer_polygon(c_tile_map_geometry_layer& layer, const std::vector<mm_vec3>& polygon)
{
    if (polygon.size() < 3 || layer.vertices.size() + polygon.size() > map_list_limit ||
        layer.indices.size() + (polygon.size() - 2) * 3 > map_list_limit)
        return false;
    const uint16_t first = uint16_t(layer.vertices.size());
    for (const mm_vec3& v : polygon)
        layer.vertices.push_back(v);
    for (size_t k = 1; k + 1 < polygon.size(); ++k)
        for (uint16_t index : {first, uint16_t(first + k), uint16_t(first + k + 1)})
            layer.indices.push_back(index);
    return true;
}

// The region where the grid's values exceed `level`: whole cells merged into runs along x,
// cut cells as the polygon of their inside corners and edge crossings.
inline bool fill_region(c_tile_map_geometry_layer& layer, const map_grid& g, double level)
{
    for (int j = 0; j < g.cells; ++j)
    {
        int run_start = -1;
        auto close_run = [&](int end) {
            if (run_start < 0)
                return true;
            const float x0 = float(g.x(run_start)), x1 = float(g.x(end)), z0 = float(g.z(j)), z1 = float(g.z(j + 1));
            run_start = -1;
            return layer_polygon(layer, {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        };
        for (int i = 0; i < g.cells; ++i)
        {
            const int ci[4] = {i, i + 1, i + 1, i};
            const int cj[4] = {j, j, j + 1, j + 1};
            int inside = 0;
            for (int k = 0; k < 4; ++k)
                inside += g.at(ci[k], cj[k]) > level ? 1 : 0;
            if (inside == 4)
            {
                if (run_start < 0)
                    run_start = i;
                continue;
            }
            if (!close_run(i))
                return false;
            if (inside == 0)
                continue;
            std::vector<mm_vec3> polygon;
            for (int k = 0; k < 4; ++k)
            {
                const int n = (k + 1) % 4;
                const double a = g.at(ci[k], cj[k]), b = g.at(ci[n], cj[n]);
                const double ax = g.x(ci[k]), az = g.z(cj[k]), bx = g.x(ci[n]), bz = g.z(cj[n]);
                if (a > level)
                    polygon.push_back({float(ax), 0.0f, float(az)});
                if ((a > level) != (b > level))
                {
                    const double t = (level - a) / (b - a);
                    polygon.push_back({float(ax + (bx - ax) * t), 0.0f, float(az + (bz - az) * t)});
                }
            }
            if (!layer_polygon(layer, polygon))
                return false;
        }
        if (!close_run(g.cells))
            return false;
    }
    return true;
}

// The line where the values cross `level`, as quads of four vertices with uv across.
inline bool contour_ribbon(c_tile_map_geometry_contour& contour, const map_grid& g, double level)
{
    for (int j = 0; j < g.cells; ++j)
        for (int i = 0; i < g.cells; ++i)
        {
            const int ci[4] = {i, i + 1, i + 1, i};
            const int cj[4] = {j, j, j + 1, j + 1};
            std::vector<mm_vec2> crossings;
            for (int k = 0; k < 4; ++k)
            {
                const int n = (k + 1) % 4;
                const double a = g.at(ci[k], cj[k]), b = g.at(ci[n], cj[n]);
                if ((a > level) != (b > level))
                {
                    const double t = (level - a) / (b - a);
                    crossings.push_back({float(g.x(ci[k]) + (g.x(ci[n]) - g.x(ci[k])) * t),
                                         float(g.z(cj[k]) + (g.z(cj[n]) - g.z(cj[k])) * t)});
                }
            }
            for (size_t s = 0; s + 1 < crossings.size(); s += 2)
            {
                if (contour.vertices.size() + 4 > map_list_limit)
                    return false;
                const mm_vec2 p = crossings[s], q = crossings[s + 1];
                const float dx = q.x - p.x, dz = q.y - p.y;
                const float length = std::sqrt(dx * dx + dz * dz);
                if (length <= 0.0f)
                    continue;
                const float nx = -dz / length * tile_map_contour_half_width, nz = dx / length * tile_map_contour_half_width;
                const map_geometry_vertex quad[4] = {{{p.x - nx, 0, p.y - nz}, {0, 0}},
                                                     {{p.x + nx, 0, p.y + nz}, {0, 1}},
                                                     {{q.x + nx, 0, q.y + nz}, {1, 1}},
                                                     {{q.x - nx, 0, q.y - nz}, {1, 0}}};
                for (const map_geometry_vertex& v : quad)
                    contour.vertices.push_back(v);
            }
        }
    return true;
}

// Whether a grid point is sea that the open water at the tile's edge reaches (a point at or
// below the sea that it cannot reach is a lake).
inline std::vector<char> open_sea(const map_grid& heights)
{
    const int side = heights.cells + 1;
    std::vector<char> sea(size_t(side) * size_t(side), 0);
    std::vector<int> open;
    auto visit = [&](int e) {
        if (!sea[size_t(e)] && heights.values[size_t(e)] <= 0.0)
        {
            sea[size_t(e)] = 1;
            open.push_back(e);
        }
    };
    for (int k = 0; k < side; ++k)
        for (int e : {k, k * side, (side - 1) * side + k, k * side + side - 1})
            visit(e);
    while (!open.empty())
    {
        const int e = open.back();
        open.pop_back();
        const int i = e % side, j = e / side;
        if (i > 0)
            visit(e - 1);
        if (i + 1 < side)
            visit(e + 1);
        if (j > 0)
            visit(e - side);
        if (j + 1 < side)
            visit(e + side);
    }
    return sea;
}

// Layer order: fill, grass, sand, holes, snow, gravel, rock, shallows 0 to 3. Each list is
// traced on the finest grid it fits in, halving the grid until it does. False when a list
// fits in none.
inline bool bake_map(const terrain_shape& shape, int finest_cells, c_tile_map_geometry& map)
{
    map = c_tile_map_geometry();
    std::vector<map_grid> heights, kinds;
    std::vector<std::vector<char>> seas;
    for (int cells = finest_cells; cells >= 25; cells /= 2)
    {
        heights.push_back(sample_grid(cells, [&](double x, double z) { return height(shape, x, z); }));
        kinds.push_back(sample_grid(cells, [&](double x, double z) {
            const double h = height(shape, x, z);
            return h <= 0.0 ? -1.0 : double(int(ground_at(shape, h, slope(shape, x, z, 2.0))));
        }));
        seas.push_back(open_sea(heights.back()));
    }
    // Tries each grid from the finest; `make` fills the list from grid k or returns false.
    auto fit = [&](auto&& clear, auto&& make) {
        for (size_t k = 0; k < heights.size(); ++k)
        {
            clear();
            if (make(k))
                return true;
        }
        clear();
        return false;
    };
    auto layer_fit = [&](int layer, auto&& grid_of) {
        return fit([&] { map.layers[layer] = c_tile_map_geometry_layer(); },
                   [&](size_t k) { return fill_region(map.layers[layer], grid_of(k), 0.0); });
    };
    bool fits = layer_fit(0, [&](size_t k) { return heights[k]; });
    for (int i = 0; i < 4; ++i)
        fits = fits && fit([&] { map.layers[7 + i] = c_tile_map_geometry_layer(); },
                           [&](size_t k) { return fill_region(map.layers[7 + i], heights[k], shallows_depth[i]); });
    fits = fits && layer_fit(3, [&](size_t k) {
        map_grid lakes = heights[k];
        for (size_t e = 0; e < lakes.values.size(); ++e)
            lakes.values[e] = heights[k].values[e] <= 0.0 && !seas[k][e] ? 1.0 : -1.0;
        return lakes;
    });
    for (int c = 0; c < c_tile_map_geometry::contour_count; ++c)
        fits = fits && fit([&] { map.contours[c] = c_tile_map_geometry_contour(); },
                           [&](size_t k) { return contour_ribbon(map.contours[c], heights[k], contour_step * c); });
    // Ground classes over land, each traced as a mask: 1 inside the class, -1 outside.
    const ground classes[5] = {ground::grass, ground::sand, ground::snow, ground::gravel, ground::rock};
    const int layer_of[5] = {1, 2, 4, 5, 6};
    for (int c = 0; c < 5; ++c)
        fits = fits && layer_fit(layer_of[c], [&](size_t k) {
            map_grid mask = kinds[k];
            for (double& v : mask.values)
                v = v == double(int(classes[c])) ? 1.0 : -1.0;
            return mask;
        });
    return fits;
}

} // namespace world_gen
