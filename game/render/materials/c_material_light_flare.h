/*
 * Holds the shader handles of a lamp flare and the steps that use them: init fills the handles,
 * bind sets the values shared by a pass, and draw sets those of one flare.
 */
#pragma once

#include "game/render/materials/c_material_screen.h"

// The glow sprite of a lamp, faded by fog and the water, hidden behind nearer depth.
class c_material_light_flare : public c_material_screen
{
public:
    // The handles stay null until init, so it has to come before bind and draw.
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* texture_water_depth = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view = nullptr;
    mm_program_slot* mat_proj = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    // Changes with each draw, as do mat_world and flare_world_position.
    mm_program_slot* color = nullptr;
    mm_program_slot* flare_world_position = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* is_underwater = nullptr;

    void init(mm_resource_manager& manager);
    void bind(float fog, const mm_camera& camera, uint8_t underwater, const mm_resource_target_multiple& gbuffer,
              const mm_resource_target& water_depth);
    void draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad, float r, float g, float b, float x, float y, float z,
              const mm_mat4& world) const;
};
