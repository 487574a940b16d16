#pragma once

#include "game/render/c_material_screen.h"

// Static over the screen. Initialised with the others; no pass draws it yet, so it has no
// bind or draw.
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
};
