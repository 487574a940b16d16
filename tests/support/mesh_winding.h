#pragma once

#include "engine/render/mm_mesh_file.h"

#include <array>
#include <cstdint>

// The cross product of a triangle's edges from a to b and from a to c (each point an x, y, z).
template <class Point>
std::array<double, 3> triangle_face(const Point& a, const Point& b, const Point& c)
{
    const double e1[3] = {double(b[0]) - double(a[0]), double(b[1]) - double(a[1]), double(b[2]) - double(a[2])};
    const double e2[3] = {double(c[0]) - double(a[0]), double(c[1]) - double(a[1]), double(c[2]) - double(a[2])};
    return {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
}

// Whether a triangle of that face is not clockwise seen from the side its corners' normals
// (`normals`, their sum) face: it would be culled from outside and show the mesh inside out.
// A face without area counts as not clockwise.
inline bool face_not_clockwise(const std::array<double, 3>& face, const double (&normals)[3])
{
    return face[0] * normals[0] + face[1] * normals[1] + face[2] * normals[2] >= 0.0;
}

// The triangles of a usable sub-mesh that are not clockwise seen from their normals' side.
inline uint32_t triangles_not_clockwise(const mm_mesh_file& file, const mm_mesh_file::sub_mesh& sub)
{
    const auto& v = file.vertex_lists[sub.vertex_list].vertices;
    uint32_t wrong = 0;
    for (uint32_t t = sub.first_index; t + 2 < sub.first_index + sub.index_count; t += 3)
    {
        const mm_vf_pos_clr_normal& a = v[file.indices[t]];
        const mm_vf_pos_clr_normal& b = v[file.indices[t + 1]];
        const mm_vf_pos_clr_normal& c = v[file.indices[t + 2]];
        const double n[3] = {a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
        const double pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z}, pc[3] = {c.x, c.y, c.z};
        if (face_not_clockwise(triangle_face(pa, pb, pc), n))
            ++wrong;
    }
    return wrong;
}
