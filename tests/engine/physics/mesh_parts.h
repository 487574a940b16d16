#pragma once

#include "engine/physics/mm_physics_mesh_data.h"

#include <initializer_list>

// Fills a mesh part's vertices from a list.
inline void set_vertices(mm_physics_mesh_part& part, std::initializer_list<mm_vec3> vertices)
{
    part.vertices.resize(uint32_t(vertices.size()));
    uint32_t i = 0;
    for (const mm_vec3& v : vertices)
        *part.vertices.at(i++) = v;
}
