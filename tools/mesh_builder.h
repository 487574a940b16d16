#pragma once

// Procedural mesh building for the content tools: triangles in the mesh file's vertex format
// (19), gathered into sub-meshes that each carry a class number (a level of detail for shared
// meshes, a material class for component meshes), written as one mesh file.

#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_mesh_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace mesh_tool
{

constexpr double pi = 3.14159265358979323846;
constexpr uint32_t white = 0xffffffff;

struct vec3
{
    double x, y, z;
};

inline vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator-(vec3 a, vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vec3 operator*(vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vec3 cross(vec3 a, vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline vec3 normalise(vec3 a)
{
    double length = std::sqrt(dot(a, a));
    return length > 0.0 ? a * (1.0 / length) : vec3{0.0, 1.0, 0.0};
}

class builder
{
public:
    struct part
    {
        uint32_t first_index;
        uint16_t mesh_class;
    };

    std::vector<mm_vf_pos_clr_normal> vertices;
    std::vector<uint16_t> indices;
    // Where each sub-mesh starts; with none, the whole mesh is one sub-mesh of class 0.
    std::vector<part> parts;
    // The colour of the vertices made from now on, 0xAABBGGRR.
    uint32_t color = white;
    // Set: triangles run clockwise seen from the side they face, as the game's component
    // meshes and generated block geometry do, and as the renderer keeps front faces (its view
    // has x to the right of the screen and z into it); otherwise counter-clockwise.
    bool clockwise = false;
    bool overflow = false;

    // The triangles made from now on form a sub-mesh of this class.
    void begin_part(uint16_t mesh_class) { parts.push_back({uint32_t(indices.size()), mesh_class}); }

    uint16_t vertex(vec3 p, vec3 n)
    {
        if (vertices.size() >= UINT16_MAX)
            overflow = true;
        vertices.push_back({float(p.x), float(p.y), float(p.z), color, float(n.x), float(n.y), float(n.z)});
        return uint16_t(vertices.size() - 1);
    }

    // Wound so that it faces the way its vertex normals do; a triangle without area (at a
    // pole or an apex) is left out.
    void triangle(uint16_t a, uint16_t b, uint16_t c)
    {
        vec3 pa = position(a), pb = position(b), pc = position(c);
        vec3 face = cross(pb - pa, pc - pa);
        if (dot(face, face) < 1e-14)
            return;
        vec3 n = normal(a) + normal(b) + normal(c);
        if ((dot(face, n) < 0.0) != clockwise)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d)
    {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // An axis-aligned box with flat faces.
    void box(vec3 lo, vec3 hi)
    {
        vec3 centre = (lo + hi) * 0.5;
        vec3 half = (hi - lo) * 0.5;
        const vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const double extent[3] = {half.x, half.y, half.z};
        for (int k = 0; k < 3; ++k)
        {
            for (double sign : {1.0, -1.0})
            {
                vec3 n = axes[k] * sign;
                vec3 u = axes[(k + 1) % 3] * extent[(k + 1) % 3];
                vec3 v = axes[(k + 2) % 3] * extent[(k + 2) % 3];
                vec3 c = centre + n * extent[k];
                quad(vertex(c - u - v, n), vertex(c + u - v, n), vertex(c + u + v, n), vertex(c - u + v, n));
            }
        }
    }

    // Smooth normals pointing out of the centre, or into it.
    void sphere(double radius, int rings, int segments, bool inward)
    {
        uint16_t first = uint16_t(vertices.size());
        for (int r = 0; r <= rings; ++r)
        {
            double theta = pi * r / rings;
            for (int s = 0; s <= segments; ++s)
            {
                double phi = 2.0 * pi * s / segments;
                vec3 n = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                vertex(n * radius, inward ? n * -1.0 : n);
            }
        }
        grid(first, rings, segments);
    }

    // Side along Y from y0 to y1, radius r0 at y0 and r1 at y1, smooth around; flat caps
    // where the radius is not 0.
    void lathe(double y0, double y1, double r0, double r1, int segments)
    {
        uint16_t first = uint16_t(vertices.size());
        double height = y1 - y0;
        for (int row = 0; row < 2; ++row)
        {
            for (int s = 0; s <= segments; ++s)
            {
                double phi = 2.0 * pi * s / segments;
                vec3 around = {std::cos(phi), 0.0, std::sin(phi)};
                vec3 n = normalise(around * height + vec3{0.0, r0 - r1, 0.0});
                double r = row == 0 ? r0 : r1;
                vertex(around * r + vec3{0.0, row == 0 ? y0 : y1, 0.0}, n);
            }
        }
        grid(first, 1, segments);
        cap(y0, r0, segments, -1.0);
        cap(y1, r1, segments, 1.0);
    }

    // A prism along Y with flat sides.
    void prism(double y0, double y1, double radius, int sides)
    {
        for (int s = 0; s < sides; ++s)
        {
            double a = 2.0 * pi * s / sides;
            double b = 2.0 * pi * (s + 1) / sides;
            vec3 pa = {std::cos(a) * radius, 0.0, std::sin(a) * radius};
            vec3 pb = {std::cos(b) * radius, 0.0, std::sin(b) * radius};
            vec3 n = normalise((pa + pb) * 0.5);
            vec3 down = {0.0, y0, 0.0}, up = {0.0, y1, 0.0};
            quad(vertex(pa + down, n), vertex(pb + down, n), vertex(pb + up, n), vertex(pa + up, n));
        }
        cap(y0, radius, sides, -1.0);
        cap(y1, radius, sides, 1.0);
    }

    // A ring around Z: `major` from the centre to the middle of the tube of radius `minor`.
    void torus(double major, double minor, int rings, int segments)
    {
        uint16_t first = uint16_t(vertices.size());
        for (int r = 0; r <= rings; ++r)
        {
            double a = 2.0 * pi * r / rings;
            vec3 out = {std::cos(a), std::sin(a), 0.0};
            for (int s = 0; s <= segments; ++s)
            {
                double b = 2.0 * pi * s / segments;
                vec3 n = out * std::cos(b) + vec3{0.0, 0.0, std::sin(b)};
                vertex(out * major + n * minor, n);
            }
        }
        grid(first, rings, segments);
    }

private:
    vec3 position(uint16_t i) const { return {vertices[i].x, vertices[i].y, vertices[i].z}; }
    vec3 normal(uint16_t i) const { return {vertices[i].nx, vertices[i].ny, vertices[i].nz}; }

    // Quads between rows of segments + 1 vertices.
    void grid(uint16_t first, int rows, int segments)
    {
        int stride = segments + 1;
        for (int r = 0; r < rows; ++r)
            for (int s = 0; s < segments; ++s)
            {
                auto at = [&](int rr, int ss) { return uint16_t(first + rr * stride + ss); };
                quad(at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
            }
    }

    void cap(double y, double radius, int segments, double facing)
    {
        if (radius <= 0.0)
            return;
        vec3 n = {0.0, facing, 0.0};
        uint16_t centre = vertex({0.0, y, 0.0}, n);
        uint16_t first = uint16_t(vertices.size());
        for (int s = 0; s <= segments; ++s)
        {
            double phi = 2.0 * pi * s / segments;
            vertex({std::cos(phi) * radius, y, std::sin(phi) * radius}, n);
        }
        for (int s = 0; s < segments; ++s)
            triangle(centre, uint16_t(first + s), uint16_t(first + s + 1));
    }
};

// A builder whose triangles face the renderer's way (see `clockwise`).
inline builder clockwise_builder()
{
    builder b;
    b.clockwise = true;
    return b;
}

inline bool write_mesh(const builder& b, const std::string& path)
{
    mm_mesh_file file;
    file.vertex_lists.resize(1);
    file.vertex_lists[0].vertices = b.vertices;
    file.indices = b.indices;
    std::vector<builder::part> parts = b.parts;
    if (parts.empty())
        parts.push_back({0, 0});
    for (size_t p = 0; p < parts.size(); ++p)
    {
        const uint32_t end = p + 1 < parts.size() ? parts[p + 1].first_index : uint32_t(b.indices.size());
        if (end == parts[p].first_index)
            continue;
        mm_mesh_file::sub_mesh& s = file.sub_meshes.emplace_back();
        s.first_index = parts[p].first_index;
        s.index_count = end - parts[p].first_index;
        s.level_of_detail = parts[p].mesh_class;
        // The bounds of the vertices the sub-mesh uses; a mesh of one sub-mesh takes all.
        s.bounds.min = {DBL_MAX, DBL_MAX, DBL_MAX};
        s.bounds.max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
        const bool whole = b.parts.empty();
        const uint32_t count = whole ? uint32_t(b.vertices.size()) : end - s.first_index;
        for (uint32_t i = 0; i < count; ++i)
        {
            const mm_vf_pos_clr_normal& v = b.vertices[whole ? i : b.indices[s.first_index + i]];
            s.bounds.min = {std::min<double>(s.bounds.min.x, v.x), std::min<double>(s.bounds.min.y, v.y),
                            std::min<double>(s.bounds.min.z, v.z)};
            s.bounds.max = {std::max<double>(s.bounds.max.x, v.x), std::max<double>(s.bounds.max.y, v.y),
                            std::max<double>(s.bounds.max.z, v.z)};
        }
    }
    mm_byte_buffer bytes;
    if (!file.write(bytes))
        return false;
    mm_string real_path(path.c_str());
    file_create_parent_directories(real_path);
    return !file_write_whole(real_path.c_str(), bytes);
}

} // namespace mesh_tool
