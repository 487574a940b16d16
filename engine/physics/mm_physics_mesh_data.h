#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_array.h"

#include <cstdint>

// One triangle mesh of a physics mesh file: its vertices and the u32 indices into them.
struct mm_physics_mesh_part
{
    mm_array<mm_vec3> vertices;
    mm_array<uint32_t> indices;
};

// A physics mesh file under "rom/": an 8-byte header whose last u16 is the part count,
// then per part a u16 vertex count, the vertices as three f32 each, a u16 index count and
// the indices as u32 each; little-endian, no padding.
class mm_physics_mesh_data
{
public:
    mm_array<mm_physics_mesh_part> parts;

    // True on failure: the file cannot be read, ends before a count or the values it
    // announces, holds a coordinate that is not finite or an index at or above its part's
    // vertex count. A failed load leaves no part.
    bool load(mm_file_system& files, const mm_string& path);
};
