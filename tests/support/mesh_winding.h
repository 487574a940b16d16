#pragma once

#include "engine/render/mm_mesh_file.h"

#include <cstdint>

// The triangles of a usable sub-mesh that are not clockwise seen from the side their corner
// normals face: the renderer keeps clockwise front faces, so these would be culled from
// outside and show the mesh inside out.
inline uint32_t triangles_not_clockwise(const mm_mesh_file& file, const mm_mesh_file::sub_mesh& sub)
{
    const auto& v = file.vertex_lists[sub.vertex_list].vertices;
    uint32_t wrong = 0;
    for (uint32_t t = sub.first_index; t + 2 < sub.first_index + sub.index_count; t += 3)
    {
        const mm_vf_pos_clr_normal& a = v[file.indices[t]];
        const mm_vf_pos_clr_normal& b = v[file.indices[t + 1]];
        const mm_vf_pos_clr_normal& c = v[file.indices[t + 2]];
        const double e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
        const double face[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                e1[0] * e2[1] - e1[1] * e2[0]};
        const double n[3] = {a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
        if (face[0] * n[0] + face[1] * n[1] + face[2] * n[2] >= 0.0)
            ++wrong;
    }
    return wrong;
}
