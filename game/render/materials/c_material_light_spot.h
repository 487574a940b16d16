#pragma once

#include "game/render/materials/c_material_screen.h"

// A spot light added to the lit scene by drawing its cone: shaped by its IES profile and
// shadowed by its own shadow map.
class c_material_light_spot : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    mm_program_slot* mat_world_to_shadow = nullptr;
    mm_program_slot* gcolor = nullptr;
    mm_program_slot* gnormal = nullptr;
    mm_program_slot* gdepth = nullptr;
    mm_program_slot* texture_shadow = nullptr;
    mm_program_slot* texture_ies = nullptr;
    mm_program_slot* water_depth = nullptr;
    mm_program_slot* light_pos_range = nullptr;
    mm_program_slot* light_color = nullptr;
    mm_program_slot* is_underwater = nullptr;
    mm_program_slot* underwater_color = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* camera_position = nullptr;

    void init(mm_resource_manager& manager);
    // Sets every sampler's unit, the two the draws fill included, so that the next light
    // only rebinds its own shadow map and profile.
    void bind(float fog, const mm_camera& render_camera, const mm_resource_target_multiple& gbuffer,
              const mm_resource_target& water_depth_target, const mm_vec3& underwater_tint, uint8_t underwater);
    // The light sits at the world matrix's translation (elements 12 to 14), whatever its
    // record says; range, colour, profile and shadow map come from the record.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, float range, const mm_vec3& color,
              const mm_resource_texture* ies, const mm_resource_target* shadow_map,
              const mm_mat4& world_to_shadow) const;
};
