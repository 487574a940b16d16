/*
 * Declares a g-buffer material for fish, used as init, then bind for each pass, then draw for each
 * fish.
 */
#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// Fish (mm_vf_pos_clr_normal), undulating along their length as they swim. The additive
// instance (deep-sea fish) glows in pulses.
class c_material_fish : public c_material_gbuffer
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
    // This handle and the four after it are set again by every draw, so no fish inherits another's
    // motion or light.
    mm_program_slot* animation_scale = nullptr;
    mm_program_slot* time_phase = nullptr;
    mm_program_slot* time_phase_offset = nullptr;
    mm_program_slot* light_phase = nullptr;
    mm_program_slot* light_factor = nullptr;
    // Set by init and turned into the IS_ADDITIVE shader switch there; changing it later has no
    // effect on the program already set up.
    uint8_t additive = 0;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings, bool is_additive);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next);
    // light goes to light_factor and glow_phase to light_phase; the last five arguments are all
    // floats, so a swapped pair still compiles.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4& world_prev, const mm_mat4& world_next, float light, float scale, float phase,
              float phase_offset, float glow_phase);
};
