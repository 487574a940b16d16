#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/render/materials/c_material_screen.h"

// Wind streaks drawn in the sky's colour, stretched and faded by the wind.
class c_material_wind_particle : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* vertex_binormal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_diffuse = nullptr;
    mm_program_slot* wind_factor = nullptr;
    mm_program_slot* sky_color = nullptr;
    mm_program_slot* max_tick = nullptr;
    mm_program_slot* graphics_offset = nullptr;

    void init(mm_resource_manager& manager);
    void bind(float wind, const mm_camera& camera, float r, float g, float b, int32_t maximum_tick,
              const mm_vec3_f64& origin);
    // mm_vf_pos_uv_binormal vertices (the normal in bytes 20 to 31); `index_count` of them
    // from the first, none for 0.
    void draw(const mm_resource_geometry& geometry, const mm_resource_texture& texture, uint32_t index_count) const;
};
