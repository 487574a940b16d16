#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// Smoke meshes (mm_vf_pos_clr_normal, position and normal read), grey and soft. It writes no
// motion: only the normal and colour outputs, whatever the velocity variant.
class c_material_smoke : public c_material_gbuffer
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
    mm_program_slot* override_color = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4& world_prev, const mm_mat4& world_next, uint32_t color);
};
