/*
 * Keeps the slots of the plant program, which stay null until init has run; the matrices come as
 * current, previous and next for both view-projection and world.
 */
#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// Swaying underwater plants. The pipeline initialises it; no pass draws with it yet.
class c_material_underwater_plant : public c_material_gbuffer
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_prev = nullptr;
    mm_program_slot* mat_world_next = nullptr;
    // Init assigns this slot and the two below by name; those above are left to helpers given the
    // object.
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* light_factor = nullptr;
    mm_program_slot* animation_tick = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
};
