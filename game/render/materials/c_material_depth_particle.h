#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_depth_base.h"

// The stencil-masked smoke particles into depth, eaten away by a noise as they are drawn.
class c_material_depth_particle : public c_material_depth_base
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* vertex_coord_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* texture_noise0 = nullptr;

    void init(mm_resource_manager& manager);
    // The noise goes on unit 0.
    void bind(const mm_camera& camera, const mm_resource_texture* noise);
    // Vertices mm_vf_pos_clr_uv_normal; count 0: every index from `first`.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world);
};
