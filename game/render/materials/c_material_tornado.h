#pragma once

#include "game/render/materials/c_material_screen.h"

// The tornado's funnel, written into the g-buffer: a dark column turning about its axis from
// its base to its top, frayed by noise.
class c_material_tornado : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* color = nullptr;
    mm_program_slot* time = nullptr;
    mm_program_slot* tornado_base_pos = nullptr;
    mm_program_slot* tornado_top_pos = nullptr;
    mm_program_slot* tornado_base_radius = nullptr;
    mm_program_slot* tornado_active_factor = nullptr;
    mm_program_slot* texture_noise = nullptr;
    mm_resource_texture* noise = nullptr;

    void init(mm_resource_manager& manager);
    void bind(float seconds, const mm_camera& camera);
    // mm_vf_pos_clr_uv_normal vertices; a ranged draw.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_vec3& base,
              const mm_vec3& top, float base_radius, float active_factor, uint32_t packed_color) const;
};
