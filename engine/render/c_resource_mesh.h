#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_array.h"

#include <cstdint>

// One sub-mesh of a mesh file: a geometry requested through the deferred queue, its bounds
// and its level of detail (0, 1 or 2 for the renderers).
struct c_resource_mesh_part
{
    c_resource_handle geometry;
    mm_aabb_f64 bounds;
    uint16_t level_of_detail = 0;
    // The indices the geometry is given, known here before the upload runs; 0 for a part
    // whose data never reaches the GPU.
    uint32_t index_count = 0;
};

// A static mesh read from a mesh file under "rom/", shared by its holders through the
// deferred manager's mesh list.
class c_resource_mesh
{
public:
    // 1 once the file was read.
    uint32_t loaded = 0;
    mm_array<c_resource_mesh_part> parts;
    // Encloses every part's bounds; inside out (min +DBL_MAX, max -DBL_MAX) without parts.
    mm_aabb_f64 bounds;
    mm_string path;

    c_resource_mesh();
    c_resource_mesh(const c_resource_mesh&) = delete;
    c_resource_mesh& operator=(const c_resource_mesh&) = delete;
    // Parts whose geometry was never destroyed through the queue (the deferred manager went
    // first) delete their handle objects here, so nothing is stranded.
    ~c_resource_mesh();

    bool is_loaded() const { return (loaded & 0xff) != 0; }
};
