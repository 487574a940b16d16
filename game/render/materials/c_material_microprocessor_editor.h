#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "game/render/materials/c_material_screen.h"

// The microcontroller editor's textured quads: the texture times the vertex colour and a
// multiply colour, at an alpha. The editor makes the program current and sets
// "mat_view_proj" itself.
class c_material_microprocessor_editor : public c_material_screen
{
public:
    mm_program_slot* vertexPosition_in = nullptr;
    mm_program_slot* vertexCoord0_in = nullptr;
    mm_program_slot* vertexColor_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* textureDiffuse = nullptr;
    mm_program_slot* alpha = nullptr;
    mm_program_slot* multiply_color = nullptr;

    void init(mm_resource_manager& manager);
    void draw_geometry(const mm_drawable_geometry<mm_vf_pos_uv_clr>& geometry, const mm_resource_texture& texture,
                       const mm_mat4& world, mm_color8 multiply, float alpha_value) const;
    // An uploaded geometry of 24-byte vertices.
    void draw_buffers(const mm_resource_geometry& geometry, const mm_resource_texture& texture, const mm_mat4& world,
                      mm_color8 multiply, float alpha_value) const;

private:
    void draw_indices(uint32_t vertex_buffer, uint32_t index_buffer, uint32_t index_count,
                      const mm_resource_texture& texture, const mm_mat4& world, mm_color8 multiply,
                      float alpha_value) const;
};
