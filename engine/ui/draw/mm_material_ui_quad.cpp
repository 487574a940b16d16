/*
 * Draws UI rectangles with OpenGL from one shared four-vertex buffer, either in a flat colour or
 * textured. Each init looks up a program and its slots by name and keeps a pointer to the caller's
 * quad. Each draw checks that everything is ready, sets the per-rectangle uniforms, binds the
 * quad, points the attributes into it and issues the fan. The texture and render target entry
 * points reduce their source to a GL texture name and share one drawing method. The
 * view-projection is not uploaded here, so it must be set on the bound program before a draw.
 */
#include "engine/ui/draw/mm_material_ui_quad.h"

#include "engine/render/mm_gl.h"

namespace
{

// The offset is in bytes into whatever buffer is bound to GL_ARRAY_BUFFER, so the quad must be
// bound before this call. A negative location means the program has no such active attribute, and
// it is skipped.
void quad_attribute(const mm_program_slot* slot, GLint size, uintptr_t offset)
{
    if (slot->location >= 0)
        glVertexAttribPointer(GLuint(slot->location), size, GL_FLOAT, GL_FALSE, GLsizei(sizeof(mm_vf_pos_uv)),
                              reinterpret_cast<const void*>(offset));
}

bool quad_ready(const mm_ui_quad_buffer* quad)
{
    return quad != nullptr && quad->gl_name != 0;
}

// The fan makes triangles 0-1-2 and 0-2-3 from the four corners. The unbind comes after the draw,
// so later code does not work on the quad's buffer by accident.
void draw_fan()
{
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace

void ui_quad_buffer_write(mm_ui_quad_buffer& buffer)
{
    if (buffer.count < 4)
        return;
    // The order runs round the edge, as a fan needs; swapping two neighbouring corners would fold
    // the rectangle over itself.
    const mm_vf_pos_uv corners[4] = {{0, 0, 0, 0, 0}, {0, 1, 0, 0, 1}, {1, 1, 0, 1, 1}, {1, 0, 0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        buffer.vertices()[i] = corners[i];
}

void ui_quad_color(uint32_t color, float opacity, float out[4])
{
    out[0] = float(color & 0xff) / 255.0f;
    out[1] = float((color >> 8) & 0xff) / 255.0f;
    out[2] = float((color >> 16) & 0xff) / 255.0f;
    // Through a wide integer so that no opacity makes the conversion overflow.
    float scaled = float(color >> 24) * opacity;
    // Zero, negative and NaN products fail the test and give alpha 0, as do huge ones. Alpha byte
    // 255 at opacity 0.5 gives 127.5, truncated to 127, so out[3] is about 0.498.
    int64_t alpha = scaled > 0.0f && scaled < 1.0e9f ? int64_t(scaled) : 0;
    out[3] = float(alpha & 0xff) / 255.0f;
}

void mm_material_ui_quad::init(mm_resource_manager& manager, mm_ui_quad_buffer* quad)
{
    quad_buffer = quad;
    program = manager.create_program(mm_file_path(mm_file_root_system, "ui_quad_templated"));
    vertex_position_in = program->add_attribute("vertexPosition_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    quad_color = program->add_uniform("quad_color");
}

void mm_material_ui_quad::draw(const mm_mat4& world, uint32_t color, float opacity)
{
    if (!can_draw() || !quad_ready(quad_buffer))
        return;
    float c[4];
    ui_quad_color(color, opacity, c);
    glUniformMatrix4fv(mat_world->location, 1, GL_FALSE, world.m);
    glUniform4fv(quad_color->location, 1, c);
    glBindBuffer(GL_ARRAY_BUFFER, quad_buffer->gl_name);
    quad_attribute(vertex_position_in, 3, 0);
    draw_fan();
}

void mm_material_ui_quad_texture::init(mm_resource_manager& manager, mm_ui_quad_buffer* quad)
{
    quad_buffer = quad;
    program = manager.create_program(mm_file_path(mm_file_root_system, "ui_quad_texture_templated"));
    vertex_position_in = program->add_attribute("vertexPosition_in");
    vertex_coord0_in = program->add_attribute("vertexCoord0_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    quad_color = program->add_uniform("quad_color");
    texture_diffuse = program->add_uniform("textureDiffuse");
    uv_coords = program->add_uniform("uv_coords");
}

void mm_material_ui_quad_texture::draw(const mm_mat4& world, const mm_resource_texture* texture, const float uv[4],
                                       uint32_t color, float opacity)
{
    // A null texture becomes name 0, which draw_gl_texture rejects before it changes any GL state.
    draw_gl_texture(world, texture != nullptr ? texture->gl_name : 0, uv, color, opacity);
}

void mm_material_ui_quad_texture::draw_render_target(const mm_mat4& world, const mm_resource_target* target,
                                                     const float uv[4], uint32_t color, float opacity)
{
    draw_gl_texture(world, target != nullptr ? target->color.gl_name : 0, uv, color, opacity);
}

void mm_material_ui_quad_texture::draw_gl_texture(const mm_mat4& world, uint32_t gl_texture, const float uv[4],
                                                  uint32_t color, float opacity)
{
    if (!can_draw() || !quad_ready(quad_buffer) || gl_texture == 0)
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_texture);
    float c[4];
    ui_quad_color(color, opacity, c);
    glUniformMatrix4fv(mat_world->location, 1, GL_FALSE, world.m);
    glUniform4fv(quad_color->location, 1, c);
    glUniform4fv(uv_coords->location, 1, uv);
    glBindBuffer(GL_ARRAY_BUFFER, quad_buffer->gl_name);
    quad_attribute(vertex_position_in, 3, 0);
    // The texture coordinates follow three 4-byte position floats, hence byte 12.
    quad_attribute(vertex_coord0_in, 2, 12);
    draw_fan();
}
