#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_resource_target.h"
#include "game/render/materials/c_material_gbuffer.h"

// Rain and snow particles (mm_vf_pos_normal), hidden where the weather camera's depth map says
// something above shelters them.
class c_material_weather_particle : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_to_weather_camera = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* color_particle = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    // The depth map is read on unit 0; each draw binds its own.
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
              const mm_camera& weather_camera, const mm_vec3& particle_color);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
              const mm_resource_target& weather_depth, const mm_mat4& world);
};
