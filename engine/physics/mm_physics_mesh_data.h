#pragma once

#include "engine/foundation/mm_vec.h"

#include <cstdint>
#include <vector>

// The contents of one physics mesh file: parts of single-precision vertices and u32
// indices. Convex meshes build one hull per part; triangle meshes read a part's vertices
// as a plain triangle list.
struct mm_physics_mesh_part
{
    std::vector<mm_vec3> vertices;
    std::vector<uint32_t> indices;
};

struct mm_physics_mesh_data
{
    std::vector<mm_physics_mesh_part> parts;
};
