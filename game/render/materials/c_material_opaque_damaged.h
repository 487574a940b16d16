#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// Damaged opaque meshes: the surface is scorched and pitted by a noise texture on unit 0.
class c_material_opaque_damaged : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_prev = nullptr;
    mm_program_slot* mat_world_next = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* is_preview = nullptr;
    mm_program_slot* is_force_color = nullptr;
    mm_program_slot* is_disable_color_replace = nullptr;
    mm_program_slot* texture_noise = nullptr;
    mm_program_slot* light_factor = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
              const mm_resource_texture* noise);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4& world_prev, const mm_mat4& world_next, float light, uint32_t color, uint8_t preview,
              uint8_t force_color, uint8_t disable_color_replace);
    // The shared unbind, then unit 0 left empty: the noise must not stay bound for later passes.
    void unbind() const;
};
