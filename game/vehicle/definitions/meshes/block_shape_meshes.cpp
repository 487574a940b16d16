/*
 * Builds each block surface shape in a temporary triangle buffer and queues its triangles for
 * upload, three variants per kind.
 */
#include "game/vehicle/definitions/meshes/block_shape_meshes.h"

#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"
#include "game/vehicle/definitions/meshes/mesh_upload.h"

void block_shape_mesh_create(c_resource_handle& handle, c_resource_manager_deferred& resources, uint32_t kind,
                             bool outlined, bool double_sided)
{
    c_triangle_buffer buffer;
    mm_mat4 identity;
    if (outlined)
        buffer.build_shape_outlined(kind, 0, identity, double_sided);
    else
        buffer.build_shape(kind, 0, identity, double_sided);
    // Kind 0 ends here: the buffer refuses it and stays without indices, so the handle is not
    // touched.
    if (buffer.indices.empty())
        return;

    mesh_upload(handle, resources, buffer.vertices, buffer.indices);
}

void block_shape_meshes_create(block_shape_meshes& handles, c_resource_manager_deferred& resources)
{
    for (uint32_t kind = 0; kind < surface_shape_count; ++kind)
    {
        // With 67 kinds, the three variants of kind 3 land in handles 3, 70 and 137.
        block_shape_mesh_create(handles[block_shape_mesh_index(0, kind)], resources, kind, false, false);
        block_shape_mesh_create(handles[block_shape_mesh_index(1, kind)], resources, kind, true, false);
        block_shape_mesh_create(handles[block_shape_mesh_index(2, kind)], resources, kind, false, true);
    }
}
