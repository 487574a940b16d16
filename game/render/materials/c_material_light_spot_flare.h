#pragma once

#include "game/render/materials/c_material_screen.h"

// The glow sprite of a spot lamp, placed by its world matrix and hidden behind nearer depth.
class c_material_light_spot_flare : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* color = nullptr;
    mm_program_slot* flare_world_point = nullptr;
    mm_program_slot* camera_distance_factor = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera, const mm_resource_target_multiple& gbuffer);
    void draw(const mm_drawable_geometry<mm_vf_pos_uv>& quad, float r, float g, float b, float x, float y, float z,
              float distance_factor, const mm_mat4& world) const;
};
