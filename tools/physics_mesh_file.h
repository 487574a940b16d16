#pragma once

// The physics mesh file as the content tools write it: an 8-byte header whose last u16 is
// the part count, then per part a u16 vertex count, the vertices (three f32 each), a u16
// index count and the u32 indices 0, 1, 2, ... Every part is a plain triangle list, three
// unshared corners per triangle, wound clockwise seen from outside: a static triangle mesh
// turns each triangle round as it builds and is solid from its front only, and a convex
// hull reads the same corners as a point cloud.

#include "tools/tool_output.h"

#include <array>
#include <string>
#include <vector>

namespace physics_mesh_file
{

// A part may hold at most this many triangles (65535 corners).
constexpr std::size_t max_part_triangles = 21845;
constexpr std::size_t max_parts = 65535;

// Three corners per triangle, already in file order (clockwise seen from outside).
struct part
{
    std::vector<std::array<float, 3>> corners;
};

// False, with nothing written, when a part is too large or there are too many parts.
inline bool write(const std::vector<part>& parts, const std::string& path)
{
    if (parts.size() > max_parts)
        return false;
    tool_output out;
    out.u32(0);
    out.u16(0);
    out.u16(uint16_t(parts.size()));
    for (const part& p : parts)
    {
        if (p.corners.size() > max_part_triangles * 3 || p.corners.size() % 3 != 0)
            return false;
        out.u16(uint16_t(p.corners.size()));
        for (const auto& corner : p.corners)
            for (float c : corner)
                out.f32(c);
        out.u16(uint16_t(p.corners.size()));
        for (uint32_t index = 0; index < p.corners.size(); ++index)
            out.u32(index);
    }
    return out.save(path);
}

} // namespace physics_mesh_file
