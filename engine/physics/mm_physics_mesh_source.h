#pragma once

#include "engine/foundation/mm_vec.h"

#include <cstdint>
#include <vector>

// The mesh parts the physics shapes are built from: single-precision vertices and u32
// indices per part. Convex meshes build one hull per part; triangle meshes read a part's
// vertices as a plain triangle list. (Physics mesh files are read by the platform's
// mm_physics_mesh_data; whoever loads one copies its parts in here.)
struct mm_physics_mesh_source_part
{
    std::vector<mm_vec3> vertices;
    std::vector<uint32_t> indices;
};

struct mm_physics_mesh_source
{
    std::vector<mm_physics_mesh_source_part> parts;
};
