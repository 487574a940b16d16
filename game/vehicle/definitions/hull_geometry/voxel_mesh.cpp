/*
 * Turns voxel faces into flat-shaded triangles in body metres and hands them to the GPU. Faces
 * accumulate in CPU-side queues, split over chunks so that vertex numbers fit 16-bit indices; a
 * chunk's upload then sends its queues and measures their bounds. Each face brings its own
 * vertices, because they store its normal. Geometry is released when its chunk is deleted, which
 * clear does for all chunks.
 */
#include "game/vehicle/definitions/hull_geometry/voxel_mesh.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"
#include "game/vehicle/definitions/meshes/mesh_upload.h"

#include <cfloat>
#include <cmath>

namespace
{

// The plane normal of the first three points, in double and rounded to f32; (1, 0, 0) when
// the points do not span a plane.
mm_vec3 face_normal(const mm_vec3* p)
{
    double ax = double(p[1].x) - p[0].x, ay = double(p[1].y) - p[0].y, az = double(p[1].z) - p[0].z;
    double bx = double(p[2].x) - p[0].x, by = double(p[2].y) - p[0].y, bz = double(p[2].z) - p[0].z;
    double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Written as a negation so that a NaN length also takes the fallback.
    if (!(length > 0.0))
        return {1.0f, 0.0f, 0.0f};
    return {float(nx / length), float(ny / length), float(nz / length)};
}

} // namespace

voxel_mesh_chunk::~voxel_mesh_chunk()
{
    if (!geometry.empty() && geometry.manager != nullptr)
        geometry.manager->destroy_object(geometry);
}

void voxel_mesh_chunk::upload(c_resource_manager_deferred& resources)
{
    if (vertices.empty())
        return;
    mesh_upload(geometry, resources, vertices, indices);
    // The box starts inverted so that the first vertex sets both ends; restarting it on each
    // upload drops the earlier bounds.
    bounds_min = {FLT_MAX, FLT_MAX, FLT_MAX};
    bounds_max = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (uint32_t i = 0; i < vertices.size(); ++i)
    {
        const mm_vf_pos_clr_normal& v = vertices.get(i);
        bounds_min = {std::fmin(bounds_min.x, v.x), std::fmin(bounds_min.y, v.y), std::fmin(bounds_min.z, v.z)};
        bounds_max = {std::fmax(bounds_max.x, v.x), std::fmax(bounds_max.y, v.y), std::fmax(bounds_max.z, v.z)};
    }
}

void voxel_mesh::append_face(int32_t x, int32_t y, int32_t z, uint32_t kind)
{
    if (kind >= voxel_face_kind_count)
        return;
    // Whole faces and edge diagonals are the four-point faces.
    bool four = kind < 6 || (kind >= 30 && kind < 42);
    if (chunks.empty())
        chunks.push_back(new voxel_mesh_chunk());
    voxel_mesh_chunk* chunk = *chunks.back();
    // A four-point face asks for room for 6 although it adds 4 vertices. A triangle still fits at
    // 65531 vertices (65534 < 65535), which makes 65533 the highest index a chunk can hold.
    if (chunk->vertices.size() + (four ? 6 : 3) >= voxel_mesh_chunk::vertex_limit)
    {
        chunk = new voxel_mesh_chunk();
        chunks.push_back(chunk);
    }

    // Corners of the kind's polygon: whole faces and quarters take their first vertices,
    // edge diagonals the four rectangle corners, corner families the three cube corners.
    const voxel_face_kind& entry = voxel_face_kind_table_get().kinds[kind];
    mm_vec3_s32 c[4];
    uint32_t count;
    if (kind < 30)
    {
        count = kind < 6 ? 4 : 3;
        for (uint32_t i = 0; i < count; ++i)
            c[i] = entry.edges.get(i).start;
    }
    else if (kind < 42)
    {
        count = 4;
        c[0] = entry.edges.get(0).start;
        c[1] = entry.edges.get(0).end;
        c[2] = entry.edges.get(3).start;
        c[3] = entry.edges.get(3).end;
    }
    else
    {
        count = 3;
        c[0] = entry.edges.get(0).start;
        c[1] = entry.edges.get(2).start;
        c[2] = entry.edges.get(4).start;
    }
    mm_vec3 p[4];
    for (uint32_t i = 0; i < count; ++i)
    {
        // With x = 2 and c.x = 1 this gives 0.5 + 0.125 = 0.625 m.
        p[i] = {float(x) * 0.25f + float(c[i].x) * 0.5f * 0.25f, float(y) * 0.25f + float(c[i].y) * 0.5f * 0.25f,
                float(z) * 0.25f + float(c[i].z) * 0.5f * 0.25f};
    }
    mm_vec3 n = face_normal(p);

    // Read before the new vertices are pushed, so that it is the number of the first of them.
    uint16_t base = uint16_t(chunk->vertices.size());
    if (count == 4)
    {
        // Two triangles share the diagonal from corner 0 to corner 2 and wind the same way, so the
        // one normal serves both.
        for (uint16_t i : {0, 1, 2, 2, 3, 0})
            chunk->indices.push_back(uint16_t(base + i));
    }
    else
    {
        for (uint16_t i : {0, 1, 2})
            chunk->indices.push_back(uint16_t(base + i));
    }
    for (uint32_t i = 0; i < count; ++i)
        chunk->vertices.push_back({p[i].x, p[i].y, p[i].z, 0xFFFFFFFFu, n.x, n.y, n.z});
}

void voxel_mesh::clear()
{
    // The queue holds plain pointers, so the chunks are deleted before it is emptied; the next
    // append_face starts a fresh chunk.
    for (uint32_t i = 0; i < chunks.size(); ++i)
        delete chunks.get(i);
    chunks.clear();
}
