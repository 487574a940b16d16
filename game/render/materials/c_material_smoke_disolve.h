#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "game/render/materials/c_material_gbuffer.h"

// Smoke particles that dissolve (the particle vertex: position, colour, uv, then dissolve and
// two random values in the normal's place) through a noise texture given at bind.
class c_material_smoke_disolve : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_coord_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* main_light_color = nullptr;
    mm_program_slot* texture_noise0 = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
              const mm_vec3& light_color, const mm_resource_texture* noise);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              uint32_t color);
};
