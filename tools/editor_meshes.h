#pragma once

// The vehicle editor's own meshes for mesh_writer: markers and guides on the 0.25 m voxel
// grid, wound counter-clockwise like the other basic shapes (the editor draws them with its
// own culling).

#include "tools/mesh_builder.h"

#include <cmath>
#include <utility>
#include <vector>

namespace editor_meshes
{
using mesh_tool::builder;
using mesh_tool::vec3;

constexpr double cell = 0.25;
constexpr double half_cell = cell * 0.5;
// The cross-section of outline and grid bars.
constexpr double line_half_width = 0.004;
constexpr int dashes_per_edge = 4;

// A bar of square section from a to c, its four sides and two ends flat.
inline void bar(builder& b, vec3 a, vec3 c, double half_width)
{
    const vec3 along = mesh_tool::normalise(c - a);
    const vec3 helper = std::fabs(along.y) < 0.9 ? vec3{0.0, 1.0, 0.0} : vec3{1.0, 0.0, 0.0};
    const vec3 u = mesh_tool::normalise(mesh_tool::cross(along, helper)) * half_width;
    const vec3 v = mesh_tool::normalise(mesh_tool::cross(along, u)) * half_width;
    const vec3 sides[4][2] = {{u, v}, {v, u * -1.0}, {u * -1.0, v * -1.0}, {v * -1.0, u}};
    for (const auto& side : sides)
    {
        const vec3 n = mesh_tool::normalise(side[0]);
        const vec3 p = side[0], q = side[1];
        b.quad(b.vertex(a + p - q, n), b.vertex(c + p - q, n), b.vertex(c + p + q, n), b.vertex(a + p + q, n));
    }
    for (const auto& end : {std::pair<vec3, vec3>{a, along * -1.0}, std::pair<vec3, vec3>{c, along}})
        b.quad(b.vertex(end.first - u - v, end.second), b.vertex(end.first + u - v, end.second),
               b.vertex(end.first + u + v, end.second), b.vertex(end.first - u + v, end.second));
}

// Each edge as dashes with gaps between them.
inline void dashed_edges(builder& b, const std::vector<std::pair<vec3, vec3>>& edges)
{
    for (const auto& edge : edges)
    {
        const vec3 step = (edge.second - edge.first) * (1.0 / dashes_per_edge);
        for (int i = 0; i < dashes_per_edge; ++i)
        {
            const vec3 start = edge.first + step * double(i);
            bar(b, start + step * 0.15, start + step * 0.85, line_half_width);
        }
    }
}

// The corners of one cell centred on the origin: bit 0 x, bit 1 y, bit 2 z high.
inline vec3 corner(int bits)
{
    return {(bits & 1) ? half_cell : -half_cell, (bits & 2) ? half_cell : -half_cell,
            (bits & 4) ? half_cell : -half_cell};
}

// The twelve edges of the cell.
inline std::vector<std::pair<vec3, vec3>> block_edges()
{
    std::vector<std::pair<vec3, vec3>> edges;
    for (int bits = 0; bits < 8; ++bits)
        for (int axis : {1, 2, 4})
            if ((bits & axis) == 0)
                edges.push_back({corner(bits), corner(bits | axis)});
    return edges;
}

// The wedge rises from the cell's -z face to its +z top edge: the bottom face, the back
// face at +z and the slope between them.
inline std::vector<vec3> wedge_points()
{
    return {corner(0), corner(1), corner(4), corner(5), corner(6), corner(7)};
}
inline std::vector<std::pair<vec3, vec3>> wedge_edges()
{
    const std::vector<vec3> p = wedge_points();
    return {{p[0], p[1]}, {p[2], p[3]}, {p[0], p[2]}, {p[1], p[3]}, {p[4], p[5]},
            {p[2], p[4]}, {p[3], p[5]}, {p[0], p[4]}, {p[1], p[5]}};
}

inline vec3 pyramid_apex()
{
    return {0.0, half_cell, 0.0};
}
inline std::vector<std::pair<vec3, vec3>> pyramid_edges()
{
    const vec3 base[4] = {corner(0), corner(1), corner(5), corner(4)};
    std::vector<std::pair<vec3, vec3>> edges;
    for (int i = 0; i < 4; ++i)
    {
        edges.push_back({base[i], base[(i + 1) % 4]});
        edges.push_back({base[i], pyramid_apex()});
    }
    return edges;
}

// One flat face of the corners, its normal pointing away from `inside`.
inline void face(builder& b, const std::vector<vec3>& points, vec3 inside)
{
    const vec3 n0 = mesh_tool::cross(points[1] - points[0], points[2] - points[0]);
    vec3 n = mesh_tool::normalise(n0);
    if (mesh_tool::dot(n, points[0] - inside) < 0.0)
        n = n * -1.0;
    std::vector<uint16_t> ids;
    for (const vec3& p : points)
        ids.push_back(b.vertex(p, n));
    for (size_t i = 1; i + 1 < ids.size(); ++i)
        b.triangle(ids[0], ids[i], ids[i + 1]);
}

inline void solid_wedge(builder& b)
{
    const std::vector<vec3> p = wedge_points();
    const vec3 inside{0.0, -half_cell * 0.5, half_cell * 0.5};
    face(b, {p[0], p[1], p[3], p[2]}, inside);
    face(b, {p[2], p[3], p[5], p[4]}, inside);
    face(b, {p[0], p[1], p[5], p[4]}, inside);
    face(b, {p[0], p[2], p[4]}, inside);
    face(b, {p[1], p[3], p[5]}, inside);
}

inline void solid_pyramid(builder& b)
{
    const vec3 base[4] = {corner(0), corner(1), corner(5), corner(4)};
    const vec3 inside{0.0, -half_cell * 0.5, 0.0};
    face(b, {base[0], base[1], base[2], base[3]}, inside);
    for (int i = 0; i < 4; ++i)
        face(b, {base[i], base[(i + 1) % 4], pyramid_apex()}, inside);
}

// A flat arrow lying on the floor and pointing along +X: a shaft from 0 to 0.7, 0.1 wide,
// and a head to 1, 0.3 wide, 0.02 thick. The editors lay it on what it marks (a workbench's
// floor, an area, a perch), which is seen from above, and turn it by its x axis.
inline void arrow(builder& b)
{
    constexpr double thickness = 0.02;
    b.box({0.0, 0.0, -0.05}, {0.7, thickness, 0.05});
    const vec3 inside{0.8, thickness * 0.5, 0.0};
    const vec3 low[3] = {{0.7, 0.0, -0.15}, {1.0, 0.0, 0.0}, {0.7, 0.0, 0.15}};
    const vec3 high[3] = {{0.7, thickness, -0.15}, {1.0, thickness, 0.0}, {0.7, thickness, 0.15}};
    face(b, {low[0], low[1], low[2]}, inside);
    face(b, {high[0], high[1], high[2]}, inside);
    for (int i = 0; i < 3; ++i)
        face(b, {low[i], low[(i + 1) % 3], high[(i + 1) % 3], high[i]}, inside);
}

// Two cones base to base along Y, 0.5 high, 1 wide.
inline void input_output(builder& b)
{
    b.lathe(-0.25, 0.0, 0.0, 0.5, 16);
    b.lathe(0.0, 0.25, 0.5, 0.0, 16);
}

// One square of a cell, centred in x and y at z = 0, visible from -z only.
inline void definition_volume(builder& b)
{
    const vec3 n{0.0, 0.0, -1.0};
    b.quad(b.vertex({-half_cell, -half_cell, 0.0}, n), b.vertex({half_cell, -half_cell, 0.0}, n),
           b.vertex({half_cell, half_cell, 0.0}, n), b.vertex({-half_cell, half_cell, 0.0}, n));
}

// The lines of `cells` × `cells` cells on the floor from 0 to cells × 0.25 in x and z.
inline void floor_grid(builder& b, int cells)
{
    const double extent = cells * cell;
    for (int i = 0; i <= cells; ++i)
    {
        const double at = i * cell;
        bar(b, {0.0, 0.0, at}, {extent, 0.0, at}, line_half_width);
        bar(b, {at, 0.0, 0.0}, {at, 0.0, extent}, line_half_width);
    }
}
}
