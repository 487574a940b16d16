#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_resource_buffer.h"
#include "game/render/materials/c_material_depth_base.h"

// Instanced meshes into a depth target: one 64-byte world matrix per instance, read from an
// instance buffer through the block "instance_data".
class c_material_depth_instanced : public c_material_depth_base
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* instance_offset_world = nullptr;

    void init(mm_resource_manager& manager, bool full);
    void bind(const mm_mat4& view_projection);
    // `instance_count` records from byte `first_byte` of `instances`, in batches of 1000, each
    // moved by `offset`; the index range as the other depth draws take it.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
              const mm_resource_buffer_instance& instances, uint32_t first_byte, uint32_t instance_count,
              const mm_vec3& offset);
};
