/*
 * Declares the handles and the set-up of a textured g-buffer material, with no bind or draw of its
 * own.
 */
#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// Textured opaque meshes. The pipeline initialises and rebuilds it; no pass draws with it yet.
class c_material_opaque_textured : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    // Stands where the other opaque materials have vertex_color_in, which is why init registers
    // the three attributes by hand and not through the shared position, colour and normal step.
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_prev = nullptr;
    mm_program_slot* mat_world_next = nullptr;
    mm_program_slot* texture_diffuse = nullptr;
    mm_program_slot* light_factor = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
};
