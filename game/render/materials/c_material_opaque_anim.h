#pragma once

#include "game/render/materials/c_material_bone_palette.h"
#include "game/render/materials/c_material_gbuffer.h"

// Skinned meshes (characters, animals, creatures; mm_vf_skinned): each vertex follows two
// bones of the palette, blended from the previous tick's palette to the latest.
class c_material_opaque_anim : public c_material_gbuffer
{
public:
    static constexpr uint32_t max_bones = material_max_bones;

    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_normal_in = nullptr;
    mm_program_slot* vertex_bone_weights_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_view_proj_prev = nullptr;
    mm_program_slot* mat_view_proj_next = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_world_prev = nullptr;
    mm_program_slot* mat_world_next = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* is_preview = nullptr;
    mm_program_slot* is_override_color = nullptr;
    mm_program_slot* bone_matrices = nullptr;
    mm_program_slot* bone_matrices_prev = nullptr;
    mm_program_slot* blend_factor = nullptr;
    mm_program_slot* bone_clip_index = nullptr;
    mm_program_slot* bone_clip_weight = nullptr;
    mm_program_slot* light_factor = nullptr;

    void init(mm_resource_manager& manager, const c_persistent_data_graphics& settings);
    void bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next);
    // Both palettes hold `bone_count` matrices (at most max_bones are set; 0 sets none).
    // `clip_index` names the bone shrunk by `clip_weight` (-1 none).
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_mat4& world_prev, const mm_mat4& world_next, float light, uint8_t override_on,
              uint32_t color, uint8_t preview, const mm_mat4* bones, const mm_mat4* bones_prev, uint32_t bone_count,
              float blend, int32_t clip_index, float clip_weight);
};
