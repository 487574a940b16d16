#pragma once

#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_blended.h"

// Textured glow decals (mm_vf_pos_uv_clr): the texture times the vertex colour and a colour.
class c_material_additive_textured : public c_material_blended
{
public:
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_color_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* camera_position = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* override_color = nullptr;
    mm_program_slot* additive_factor = nullptr;
    mm_program_slot* texture_diffuse = nullptr;

    void init(mm_resource_manager& manager);
    void bind(const mm_camera& camera);
    // The texture is on unit 0 while drawing; afterwards unit 0 is empty.
    void draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count, const mm_mat4& world,
              const mm_resource_texture& texture, float r, float g, float b, float factor);
};
