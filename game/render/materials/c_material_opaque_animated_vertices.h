#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// Meshes whose vertices move on their own (ropes; mm_vf_pos_clr_normal_velocity): with
// motion vectors each vertex carries how far it moved since the previous tick.
class c_material_opaque_animated_vertices : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    // Registered only with velocity.
    mm_program_slot* vertex_velocity_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_prev = nullptr;
    mm_program_slot* mat_world_next = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* is_preview = nullptr;
    mm_program_slot* is_force_color = nullptr;
    // Registered for the program's interface; nothing sets it.
    mm_program_slot* mat_vp_orig = nullptr;
    mm_program_slot* light_factor = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4& world_prev, const mm_mat4& world_next, float light, uint32_t color, uint8_t preview,
              uint8_t force_color);
};
