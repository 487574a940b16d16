#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_depth_base.h"

// The ocean's patches into a depth target, heaved as the ocean floats things. Its first
// output carries the surface height, so the water camera's pass draws the water height map
// with it.
class c_material_depth_ocean : public c_material_depth_base
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* texture_wave_height_scale = nullptr;
    mm_program_slot* world_to_texture_scale = nullptr;
    mm_program_slot* world_offset = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* is_scale_height = nullptr;
    mm_program_slot* wave_timer = nullptr;
    mm_program_slot* wave_origin = nullptr;
    mm_program_slot* wave_magnitude = nullptr;
    mm_program_slot* whirlpool_factor = nullptr;

    void init(mm_resource_manager& manager, bool full);
    // sea_map: the ocean's sea-map texture, or null where there is none (waves everywhere
    // at full height, unit 0 left as it was).
    void bind(const mm_camera& camera, const mm_vec3& position, const mm_resource_texture* sea_map,
              float wave_timer_value, const mm_vec3& wave_origin_value, float wave_magnitude_value,
              float whirlpool_factor_value, const mm_vec3_f64& offset);
    // An ocean patch: 32-byte vertices (mm_vf_pos_uv_normal); `count` indices from `first`,
    // or all of them for a count of 0.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, uint32_t first = 0, uint32_t count = 0);
};
