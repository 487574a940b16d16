#pragma once

#include "game/render/materials/c_material_screen.h"

// Draws lava meshes into the heat map through the heat-map camera.
class c_material_light_lava_heatmap : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* additive_intensity = nullptr;

    void init(mm_resource_manager& manager);
    // The g-buffer's normals go on unit 0, which the program's unregistered sampler reads.
    void bind(const mm_camera& camera, const mm_resource_target_multiple& gbuffer);
    // Position, colour and normal of mm_vf_pos_clr_normal vertices; a ranged draw.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              float intensity) const;
};
