#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class c_resource_manager_deferred;
struct c_resource_handle;

// Queues the upload of triangles (28-byte vertices, u16 indices) into the handle's
// geometry, which is created first when the handle is empty.
void mesh_upload(c_resource_handle& handle, c_resource_manager_deferred& resources,
                 const mm_vf_pos_clr_normal* vertices, uint32_t vertex_count, const uint16_t* indices,
                 uint32_t index_count);
// The same for generated triangles, in queue order.
void mesh_upload(c_resource_handle& handle, c_resource_manager_deferred& resources,
                 const mm_queue<mm_vf_pos_clr_normal>& vertices, const mm_queue<uint16_t>& indices);
