#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// Fire (the 32-byte fire vertex: position, uv, then age and two random values in the normal's
// place), flickering from yellow to red with age and the timer through its own noise texture.
class c_material_fire : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* vertex_uv_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* texture_noise0 = nullptr;
    mm_program_slot* timer = nullptr;
    mm_resource_texture* noise = nullptr;

    // Loads "graphics/noise/fractal_noise_0.txtr".
    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    // seconds: the animation time.
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next, float seconds);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world);
};
