#pragma once

#include "game/render/materials/c_material_screen.h"

// Draws a heat source into the heat map as a sphere of its radius.
class c_material_light_omni_heatmap : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* light_pos_range = nullptr;

    void init(mm_resource_manager& manager);
    // As the lava heat map's bind.
    void bind(const mm_camera& camera, const mm_resource_target_multiple& gbuffer);
    // The source sits at the world matrix's translation and reaches `radius`; positions of
    // 28-byte vertices, every index.
    void draw(const mm_resource_geometry& geometry, const mm_mat4& world, float radius) const;
};
