#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_blended.h"

// The star field (mm_vf_pos_clr): small points that twinkle with the animation tick.
class c_material_stars : public c_material_blended
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* additive_factor = nullptr;
    mm_program_slot* animation_tick = nullptr;

    void init(mm_resource_manager& manager);
    // The tick reaches the program as an integer.
    void bind(const mm_camera& camera, int32_t tick);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world, float factor);
};
