#pragma once

#include "game/render/materials/c_material_screen.h"

// Static over a monitor feed's picture: white noise at two offsets in waves of the fractal
// noise, its alpha the amount, so it is drawn blended over the picture.
class c_material_white_noise : public c_material_screen
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* vertexCoord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* texture_noise = nullptr;
    mm_program_slot* texture_noise_perlin = nullptr;
    mm_program_slot* rand_xy_0 = nullptr;
    mm_program_slot* rand_xy_1 = nullptr;
    mm_program_slot* time_offset = nullptr;
    mm_program_slot* time = nullptr;
    mm_program_slot* noise_amount = nullptr;
    mm_resource_texture* noise = nullptr;
    mm_resource_texture* noise_perlin = nullptr;

    void init(mm_resource_manager& manager);
    // The offsets are in texels of the 128-texel noise; `phase` runs 0 to 1 over the noise's
    // cycle and `amount` is clamped to 0 to 1 by the program. False, binding nothing, until
    // the program is built.
    bool bind(const mm_camera& camera, const uint32_t (&offsets)[4], float phase, float amount);
    void apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad) const;
};
