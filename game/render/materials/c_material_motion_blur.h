#pragma once

#include "game/render/materials/c_material_screen.h"

// Motion blur: samples the picture along each pixel's velocity.
class c_material_motion_blur : public c_material_screen
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_color = nullptr;
    mm_program_slot* texture_velocity = nullptr;
    mm_program_slot* texture_depth = nullptr;
    mm_program_slot* screen_size = nullptr;
    mm_program_slot* rand_offset = nullptr;
    // The random value of the frame's first pass, which the second reuses.
    float last_random = 0.0f;

    // A frame draws two passes: the first of each pair draws a new random value and counts
    // the pair, the second reuses both; x alternates so the two passes sample apart.
    static bool draws_next;
    static uint32_t pass_counter;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
               const mm_resource_target_multiple& gbuffer) const;
};
