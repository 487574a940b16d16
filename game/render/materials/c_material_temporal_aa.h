#pragma once

#include "game/render/materials/c_material_screen.h"

// Temporal antialiasing: blends each pixel with where it was last frame (found by its
// velocity), the history clamped to the pixel's neighbourhood, dithered by blue noise.
class c_material_temporal_aa : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_color = nullptr;
    mm_program_slot* texture_velocity = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* texture_color_last_frame = nullptr;
    mm_program_slot* texture_noise = nullptr;
    mm_program_slot* screen_size = nullptr;
    mm_program_slot* noise_texture_size = nullptr;
    mm_program_slot* rand_offset = nullptr;
    mm_resource_texture* blue_noise = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
               const mm_resource_target_multiple& gbuffer, const mm_resource_target& history) const;
};
