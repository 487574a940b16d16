/*
 * Copies vertices and indices into a temporary geometry block and hands it to the deferred manager
 * under the caller's handle. Both overloads create the geometry object first, because the update
 * that follows refers to it through that handle.
 */
#include "game/vehicle/definitions/meshes/mesh_upload.h"

#include "engine/render/c_resource_manager_deferred.h"

#include <cstring>

namespace
{

constexpr uint32_t stride = sizeof(mm_vf_pos_clr_normal);

} // namespace

void mesh_upload(c_resource_handle& handle, c_resource_manager_deferred& resources,
                 const mm_vf_pos_clr_normal* vertices, uint32_t vertex_count, const uint16_t* indices,
                 uint32_t index_count)
{
    resources.create_object_geometry(handle);
    mm_geometry_data<stride> data(vertex_count, index_count);
    // memcpy may not be given a null pointer even for zero bytes, so an empty list skips the copy.
    if (vertex_count != 0)
        std::memcpy(data.vertices.data, vertices, size_t(vertex_count) * stride);
    if (index_count != 0)
        std::memcpy(data.indices.data, indices, size_t(index_count) * sizeof(uint16_t));
    resources.update_object_geometry(handle, data);
}

void mesh_upload(c_resource_handle& handle, c_resource_manager_deferred& resources,
                 const mm_queue<mm_vf_pos_clr_normal>& vertices, const mm_queue<uint16_t>& indices)
{
    resources.create_object_geometry(handle);
    mm_geometry_data<stride> data(vertices.size(), indices.size());
    // Elements are copied one at a time through get, so nothing is assumed about how the queue
    // lays out its storage. With 28-byte vertices, vertex 2 starts at byte 56.
    for (uint32_t i = 0; i < vertices.size(); ++i)
        std::memcpy(data.vertices.data + i * stride, &vertices.get(i), stride);
    for (uint32_t i = 0; i < indices.size(); ++i)
        std::memcpy(data.indices.data + i * sizeof(uint16_t), &indices.get(i), sizeof(uint16_t));
    resources.update_object_geometry(handle, data);
}
