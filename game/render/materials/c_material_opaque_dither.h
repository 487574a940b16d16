/*
 * Declares a g-buffer material that fades a mesh by leaving pixels out instead of blending it. The
 * handles stay null until init has run, and both bind and draw use them, so init has to come
 * first.
 */
#pragma once

#include "game/render/materials/c_material_gbuffer.h"

// The opaque meshes that fade in or out: an ordered 4 x 4 pattern keeps the share of pixels
// that the opacity gives.
class c_material_opaque_dither : public c_material_gbuffer
{
public:
    // The shared registration and upload steps are handed the whole material and reach these
    // handles by field name, so renaming one here breaks those steps.
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_prev = nullptr;
    mm_program_slot* mat_world_next = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* is_preview = nullptr;
    mm_program_slot* is_force_color = nullptr;
    mm_program_slot* is_disable_color_replace = nullptr;
    mm_program_slot* light_factor = nullptr;
    // The share of pixels kept: at 0.25 about 4 of the 16 in each 4 x 4 block remain.
    mm_program_slot* dither_opacity = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next);
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4& world_prev, const mm_mat4& world_next, float light, uint32_t color, uint8_t preview,
              uint8_t force_color, uint8_t disable_color_replace, float dither_opacity_value);
};
