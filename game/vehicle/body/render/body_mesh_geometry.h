#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

// Triangles baked into a vehicle body's own geometry, one vertex and index queue pair per
// material class (opaque, glass, additive), since each class is drawn in its own pass.
struct body_mesh_geometry
{
    mm_queue<mm_vf_pos_clr_normal> opaque_vertices;
    mm_queue<uint16_t> opaque_indices;
    mm_queue<mm_vf_pos_clr_normal> glass_vertices;
    mm_queue<uint16_t> glass_indices;
    mm_queue<mm_vf_pos_clr_normal> additive_vertices;
    mm_queue<uint16_t> additive_indices;
};
