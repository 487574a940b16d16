#pragma once

#include "game/render/materials/c_material_depth_base.h"

// Skinned meshes (mm_vf_skinned) into a depth target: each vertex follows two bones of the
// latest palette.
class c_material_depth_anim : public c_material_depth_base
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_bone_weights_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* bone_matrices = nullptr;

    void init(mm_resource_manager& manager, bool full);
    void bind(const mm_mat4& view_projection);
    // The palette holds `bone_count` matrices; at most the program's 64 are set.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4* bones, uint32_t bone_count);
};
