#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class c_resource_manager_deferred;

// One part of a voxel face mesh, small enough for 16-bit indices. Its GPU geometry is made
// by the first upload and reused by later ones; the chunk destroys it when it goes, through
// the deferred manager that made it, which must outlive its chunks.
struct voxel_mesh_chunk
{
    static constexpr uint32_t vertex_limit = 65535;

    c_resource_handle geometry;
    // Body metres, opaque white, one flat normal per face.
    mm_queue<mm_vf_pos_clr_normal> vertices;
    mm_queue<uint16_t> indices;
    // Box of the vertex positions, set by upload.
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;

    voxel_mesh_chunk() = default;
    voxel_mesh_chunk(const voxel_mesh_chunk&) = delete;
    voxel_mesh_chunk& operator=(const voxel_mesh_chunk&) = delete;
    ~voxel_mesh_chunk();

    // Queues the vertices and indices for the GPU and computes the bounds; nothing for a
    // chunk without vertices.
    void upload(c_resource_manager_deferred& resources);
};

// The triangles of the faces of a voxel face set, chunk by chunk; owns its chunks.
class voxel_mesh
{
public:
    mm_queue<voxel_mesh_chunk*> chunks;

    voxel_mesh() = default;
    voxel_mesh(const voxel_mesh&) = delete;
    voxel_mesh& operator=(const voxel_mesh&) = delete;
    ~voxel_mesh() { clear(); }

    // Appends the face kind (0..57) at the voxel to the last chunk, or to a new one when the
    // last chunk has no room left. The triangles face into the region the face bounds: their
    // normal points against the face kind's normal. Kinds outside 0..57 add nothing.
    void append_face(int32_t x, int32_t y, int32_t z, uint32_t kind);
    void clear();
};
