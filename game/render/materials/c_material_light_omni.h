#pragma once

#include "game/render/materials/c_material_screen.h"

// A point light added to the lit scene by drawing its sphere: the surfaces inside are lit,
// falling to nothing at its range; with its halo on, the fog around it glows.
class c_material_light_omni : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    mm_program_slot* gnormal = nullptr;
    mm_program_slot* gdepth = nullptr;
    mm_program_slot* gcolor = nullptr;
    mm_program_slot* water_depth = nullptr;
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

    // Advanced by a sixtieth at every bind of the process, not per frame.
    static float offset_accumulator;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, const mm_camera& render_camera, const mm_resource_target_multiple& gbuffer,
              const mm_resource_target& water_depth_target, const mm_vec3& underwater_tint,
              const mm_vec3& sky_horizon, const mm_vec3& sky_zenith, uint8_t underwater);
    // The light's values come from its draw-list record: colour, range, fog density and the
    // halo byte (any non-zero value turns the halo on). Positions of 28-byte vertices.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, float x, float y, float z,
              const mm_vec3& color, float range, float fog, uint8_t halo) const;
};
