#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/mm_material.h"
#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_target.h"
#include "engine/render/mm_resource_texture.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

// The unit quad every UI rectangle is drawn from: (0, 0), (0, 1), (1, 1), (1, 0) as a
// triangle fan, with texture coordinates equal to the positions.
using mm_ui_quad_buffer = mm_resource_buffer_vertex_type<mm_vf_pos_uv>;

// Writes the four corners into a buffer of (at least) four vertices.
void ui_quad_buffer_write(mm_ui_quad_buffer& buffer);

// The quad colour uniform: each byte over 255, the alpha byte first scaled by the opacity
// (truncated, low 8 bits kept).
void ui_quad_color(uint32_t color, float opacity, float out[4]);

// One flat-coloured rectangle: the unit quad under a world matrix. Callers bind the
// program and set "mat_view_proj" first, and unbind it afterwards.
class mm_material_ui_quad : public mm_material
{
public:
    mm_ui_quad_buffer* quad_buffer = nullptr;
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* quad_color = nullptr;

    // Program "ui_quad_templated" under "system/"; the quad belongs to the caller.
    void init(mm_resource_manager& manager, mm_ui_quad_buffer* quad);
    // Colour with red in the low byte.
    void draw(const mm_mat4& world, uint32_t color, float opacity);
};

// One sprite rectangle: the unit quad's (0, 0) samples (u_left, v_bottom) and its (1, 1)
// samples (u_right, v_top). "textureDiffuse" is unit 0.
class mm_material_ui_quad_texture : public mm_material
{
public:
    mm_ui_quad_buffer* quad_buffer = nullptr;
    mm_program_slot* vertex_position_in = nullptr;
    mm_program_slot* vertex_coord0_in = nullptr;
    mm_program_slot* mat_view_proj = nullptr;
    mm_program_slot* mat_world = nullptr;
    mm_program_slot* quad_color = nullptr;
    mm_program_slot* texture_diffuse = nullptr;
    mm_program_slot* uv_coords = nullptr;

    // Program "ui_quad_texture_templated" under "system/".
    void init(mm_resource_manager& manager, mm_ui_quad_buffer* quad);
    // uv: u_left, u_right, v_bottom, v_top. Nothing is drawn without a GL texture.
    void draw(const mm_mat4& world, const mm_resource_texture* texture, const float uv[4], uint32_t color,
              float opacity);
    // The same with the colour texture of a render target; nothing without one.
    void draw_render_target(const mm_mat4& world, const mm_resource_target* target, const float uv[4],
                            uint32_t color, float opacity);

private:
    void draw_gl_texture(const mm_mat4& world, uint32_t gl_texture, const float uv[4], uint32_t color,
                         float opacity);
};
