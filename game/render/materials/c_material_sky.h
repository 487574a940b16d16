#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "game/render/materials/c_material_gbuffer.h"

// The sky sphere: the gradient from the down colour at the horizon to the up colour overhead,
// unlit. Two fresh random offsets a bind break up its banding.
class c_material_sky : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_prev = nullptr;
    mm_program_slot* mat_world_next = nullptr;
    mm_program_slot* sky_color_up = nullptr;
    mm_program_slot* sky_color_down = nullptr;
    mm_program_slot* rand_offset = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
              const mm_vec3& color_up, const mm_vec3& color_down);
    // Position and normal of mm_vf_pos_clr_normal vertices.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4& world_prev, const mm_mat4& world_next);
};
