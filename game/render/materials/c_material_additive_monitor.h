#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_target.h"
#include "game/render/materials/c_material_blended.h"

// A monitor's screen: its video target under its overlay target, both read pixel for pixel.
class c_material_additive_monitor : public c_material_blended
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* vertexCoord0_in = nullptr;
    mm_program_slot* vertexColor_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* texture_video = nullptr;
    mm_program_slot* texture_overlay = nullptr;
    mm_program_slot* alpha_video = nullptr;
    mm_program_slot* alpha = nullptr;
    mm_program_slot* multiply_color = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    // The quad is drawn whole; with either target missing only the uniforms are set. Both
    // targets' colour textures are switched to nearest filtering.
    void draw(const mm_drawable_geometry<mm_vf_pos_uv_clr>& quad, mm_resource_target* video,
              mm_resource_target* overlay, const mm_mat4& world, float video_alpha, float alpha_value,
              uint32_t multiply);
};
