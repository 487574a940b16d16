#pragma once

#include "game/render/materials/c_material_screen.h"

// Adds the lava's heat map to the lit screen as a glow of one fixed colour, fogged.
class c_material_light_heatmap_apply : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    mm_program_slot* mat_world_to_heatmap = nullptr;
    mm_program_slot* gnormal = nullptr;
    mm_program_slot* gdepth = nullptr;
    mm_program_slot* gcolor = nullptr;
    mm_program_slot* water_depth = nullptr;
    mm_program_slot* texture_heatmap = nullptr;
    mm_program_slot* light_pos_range = nullptr;
    mm_program_slot* light_color = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* sky_color_horizon = nullptr;
    mm_program_slot* sky_color_zenith = nullptr;
    mm_program_slot* underwater_color = nullptr;
    mm_program_slot* is_underwater = nullptr;
    mm_program_slot* rand_offset = nullptr;
    mm_program_slot* is_render_halo = nullptr;

    // The offset every bind of the process advances by a sixtieth.
    static float offset_accumulator;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& fullscreen_camera, const mm_camera& render_camera, const mm_camera& heatmap_camera,
              const mm_resource_target_multiple& gbuffer, const mm_resource_target& water_depth_target,
              const mm_resource_target& heatmap, const mm_vec3& underwater_tint, const mm_vec3& sky_horizon,
              const mm_vec3& sky_zenith, uint8_t underwater);
    // The lava's glow is always (20, 4, 0) in a thin fog, whatever the scene's lights.
    void draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const;
};
