/*
 * Packs vertices and 16-bit indices into one geometry block and hands it to the deferred resource
 * manager under the caller's handle, whose geometry object is created first.
 */
#include "game/vehicle/mesh_upload.h"

#include "engine/render/c_resource_manager_deferred.h"

#include <cstring>

void mesh_upload(c_resource_handle& handle, c_resource_manager_deferred& resources,
                 const mm_queue<mm_vf_pos_clr_normal>& vertices, const mm_queue<uint16_t>& indices)
{
    constexpr uint32_t stride = sizeof(mm_vf_pos_clr_normal);
    resources.create_object_geometry(handle);
    mm_geometry_data<stride> data(vertices.size(), indices.size());
    for (uint32_t i = 0; i < vertices.size(); ++i)
        std::memcpy(data.vertices.data + i * stride, &vertices.get(i), stride);
    // Indices are packed back to back, so index 3 starts at byte 6.
    for (uint32_t i = 0; i < indices.size(); ++i)
        std::memcpy(data.indices.data + i * sizeof(uint16_t), &indices.get(i), sizeof(uint16_t));
    resources.update_object_geometry(handle, data);
}
