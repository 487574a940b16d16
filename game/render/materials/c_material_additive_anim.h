/*
 * Declares the skinned counterpart of the additive glow material, with slots for the camera, the
 * object and the bone palette. Init fills the slots, bind sets what a view shares and draw sets
 * what changes per object.
 */
#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_blended.h"

// Glowing parts of skinned meshes (mm_vf_skinned), following two bones of the palette.
class c_material_additive_anim : public c_material_blended
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_bone_weights_in = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_vp_orig = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* is_preview = nullptr;
    mm_program_slot* is_override_color = nullptr;
    // The current and previous palettes are separate uniforms; draw hands both to set_bone_palette
    // together with the blend value.
    mm_program_slot* bone_matrices = nullptr;
    mm_program_slot* bone_matrices_prev = nullptr;
    mm_program_slot* blend_factor = nullptr;
    mm_program_slot* bone_clip_index = nullptr;
    mm_program_slot* bone_clip_weight = nullptr;
    mm_program_slot* additive_factor = nullptr;

    // The slots are null until this has run, so it must come before bind and draw.
    void init(mm_resource_manager& manager);
    // view_projection_orig: the matrix the pass gives for "mat_vp_orig".
    void bind(const mm_camera& camera, const mm_mat4& view_projection_orig);
    // The factor comes before the override flag here but last in c_material_additive::draw.
    // Numbers convert silently between these types, so a call copied from there needs its
    // arguments reordered. The override and preview flags count as on for any nonzero value.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world, float factor,
              uint8_t override_on, uint32_t color, uint8_t preview, const mm_mat4* bones, const mm_mat4* bones_prev,
              uint32_t bone_count, float blend, int32_t clip_index, float clip_weight);
};
