#pragma once

#include "game/render/materials/c_material_screen.h"

// A point light's glow in the fog, ray-marched through its sphere into the reduced-size
// light-volume target.
class c_material_light_omni_volume : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    mm_program_slot* mip_level = nullptr;
    mm_program_slot* gnormal = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* gcolor = nullptr;
    mm_program_slot* water_depth = nullptr;
    mm_program_slot* light_pos_range = nullptr;
    mm_program_slot* light_color = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* camera_direction = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* fog_density_water = nullptr;
    mm_program_slot* halo_factor = nullptr;
    mm_program_slot* is_render_halo = nullptr;
    mm_program_slot* is_underwater = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, const mm_camera& render_camera, const mm_resource_target_multiple& gbuffer,
              const mm_resource_target& water_depth_target, const mm_resource_target_mipmapped& depth_pyramid,
              int32_t level);
    // As the omni light's draw, with the record's fog density under water, the halo factor
    // and whether the camera is under water.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, float x, float y, float z,
              const mm_vec3& color, float range, float fog, float fog_water, uint8_t halo, float halo_strength,
              uint8_t underwater) const;
};
