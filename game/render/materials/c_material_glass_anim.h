/*
 * Declares the skinned counterpart of the glass material, with the same bind arguments and a draw
 * that also takes bones.
 */
#pragma once

#include "game/render/materials/c_material_glass_steps.h"

// Glass on skinned meshes (mm_vf_skinned): visors and lamps that follow two bones.
class c_material_glass_anim : public c_material_glass_steps
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* vertex_bone_weights_in = nullptr;
    // The handles from here to mat_view_proj_inverse carry the same names as in c_material_glass,
    // and both classes hand themselves to the same shared glass steps, so rename them in both
    // places or not at all.
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* sky_color_up = nullptr;
    mm_program_slot* sky_color_down = nullptr;
    mm_program_slot* fog_density = nullptr;
    mm_program_slot* rand_offset = nullptr;
    mm_program_slot* screen_size = nullptr;
    mm_program_slot* texture_water_depth = nullptr;
    mm_program_slot* is_underwater = nullptr;
    mm_program_slot* mat_view_proj_inverse = nullptr;
    // These five belong to the bone palette; draw sets them, not bind.
    mm_program_slot* bone_matrices = nullptr;
    mm_program_slot* bone_matrices_prev = nullptr;
    mm_program_slot* blend_factor = nullptr;
    mm_program_slot* bone_clip_index = nullptr;
    mm_program_slot* bone_clip_weight = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_platform_base& platform, const mm_camera& camera, const mm_vec3& sky_up,
              const mm_vec3& sky_down, float fog, uint8_t underwater, const mm_resource_target& water_depth);
    // bones and bones_prev come with a single bone_count, so both arrays must hold at least that
    // many matrices.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              uint32_t color, const mm_mat4* bones, const mm_mat4* bones_prev, uint32_t bone_count, float blend,
              int32_t clip_index, float clip_weight);
};
