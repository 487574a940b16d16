#pragma once

#include "game/render/materials/c_material_screen.h"

// A spot light's beam in the fog, ray-marched through its cone into the light-volume target.
class c_material_light_spot_volume : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world_to_shadow = nullptr;
    mm_program_slot* mat_world_to_water_camera = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* texture_ies = nullptr;
    mm_program_slot* texture_shadow = nullptr;
    mm_program_slot* texture_water_depth = nullptr;
    mm_program_slot* light_pos_range = nullptr;
    mm_program_slot* light_direction = nullptr;
    mm_program_slot* light_fov = nullptr;
    mm_program_slot* light_color = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* camera_direction = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* rand_offset = nullptr;
    mm_program_slot* is_camera_inside_volume = nullptr;
    mm_program_slot* underwater_color = nullptr;
    mm_program_slot* num_sample_steps = nullptr;

    // Advanced by a sixtieth at every bind of the process.
    static float offset_accumulator;

    void init(mm_resource_manager& manager);
    // `water` is the water-height target, whose depth tells where the surface lies; the depth
    // source's colour texture holds the scene's depth (a plain target or the depth pyramid).
    void bind(float fog, const mm_camera& render_camera, const mm_camera& water_camera,
              const mm_resource_target& depth_source, const mm_resource_target& water,
              const mm_vec3& underwater_tint, int32_t sample_steps)
    {
        bind_texture_names(fog, render_camera, water_camera, depth_source.color.gl_name, water, underwater_tint,
                           sample_steps);
    }
    void bind(float fog, const mm_camera& render_camera, const mm_camera& water_camera,
              const mm_resource_target_mipmapped& depth_source, const mm_resource_target& water,
              const mm_vec3& underwater_tint, int32_t sample_steps)
    {
        bind_texture_names(fog, render_camera, water_camera, depth_source.color.gl_name, water, underwater_tint,
                           sample_steps);
    }
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, const mm_vec3& direction, float range,
              float field_of_view, const mm_vec3& color, const mm_resource_texture* ies,
              const mm_resource_target* shadow_map, const mm_mat4& world_to_shadow, uint8_t camera_inside) const;

private:
    void bind_texture_names(float fog, const mm_camera& render_camera, const mm_camera& water_camera,
                            uint32_t depth_texture, const mm_resource_target& water, const mm_vec3& underwater_tint,
                            int32_t sample_steps);
};
