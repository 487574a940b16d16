#include "engine/render/mm_material.h"

#include "engine/render/mm_gl.h"

namespace
{

void set_common_uniforms(const mm_program_slot* world_slot, const mm_program_slot* alpha_slot,
                         const mm_program_slot* color_slot, const mm_mat4& world, float alpha, mm_color8 c)
{
    glUniformMatrix4fv(world_slot->location, 1, GL_FALSE, world.m);
    glUniform1f(alpha_slot->location, alpha);
    glUniform4f(color_slot->location, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

void attribute(const mm_program_slot* slot, GLint size, GLenum type, GLboolean normalised, GLsizei stride,
               uintptr_t offset)
{
    if (slot->location >= 0)
        glVertexAttribPointer(GLuint(slot->location), size, type, normalised, stride,
                              reinterpret_cast<const void*>(offset));
}

// Nothing is drawn without GL buffers: index buffer 0 would make GL read indices from
// client memory at address 0.
bool has_buffers(uint32_t vertex_buffer, uint32_t index_buffer)
{
    return vertex_buffer != 0 && index_buffer != 0;
}

void draw_indexed(uint32_t index_count)
{
    glDrawElements(GL_TRIANGLES, GLsizei(index_count), GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The indices a drawable's buffer holds on the GPU: what was uploaded, never more.
uint32_t uploaded_indices(const mm_resource_buffer_index* buffer)
{
    return buffer->count < buffer->uploaded_count ? buffer->count : buffer->uploaded_count;
}

} // namespace

void mm_material_basic::init(mm_resource_manager& manager)
{
    program = manager.create_program(mm_file_path(mm_file_root_system, "basic_shader_color"));
    vertex_position_in = program->add_attribute("vertexPosition_in");
    vertex_color_in = program->add_attribute("vertexColor_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    alpha = program->add_uniform("alpha");
    multiply_color = program->add_uniform("multiply_color");
}

void mm_material_basic::draw(const mm_drawable_geometry<mm_vf_pos_clr>& geometry, const mm_mat4& world,
                             float alpha_value, mm_color8 multiply)
{
    if (geometry.vertex_buffer == nullptr || geometry.index_buffer == nullptr)
        return;
    draw_buffers(geometry.vertex_buffer->gl_name, geometry.index_buffer->gl_name,
                 uploaded_indices(geometry.index_buffer), world, alpha_value, multiply);
}

void mm_material_basic::draw_geometry(const mm_resource_geometry& geometry, const mm_mat4& world, float alpha_value,
                                      mm_color8 multiply)
{
    draw_buffers(geometry.gl_vertex_buffer, geometry.gl_index_buffer, geometry.index_count, world, alpha_value,
                 multiply);
}

void mm_material_basic::draw_buffers(uint32_t vertex_buffer, uint32_t index_buffer, uint32_t index_count,
                                     const mm_mat4& world, float alpha_value, mm_color8 multiply)
{
    if (!can_draw() || !has_buffers(vertex_buffer, index_buffer) || index_count == 0)
        return;
    set_common_uniforms(mat_world, alpha, multiply_color, world, alpha_value, multiply);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    attribute(vertex_position_in, 3, GL_FLOAT, GL_FALSE, 16, 0);
    attribute(vertex_color_in, 4, GL_UNSIGNED_BYTE, GL_TRUE, 16, 12);
    draw_indexed(index_count);
}

void mm_material_basic_texture::init(mm_resource_manager& manager)
{
    program = manager.create_program(mm_file_path(mm_file_root_system, "basic_shader_color_texture"));
    vertex_position_in = program->add_attribute("vertexPosition_in");
    vertex_coord0_in = program->add_attribute("vertexCoord0_in");
    vertex_color_in = program->add_attribute("vertexColor_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    texture_diffuse = program->add_uniform("textureDiffuse");
    alpha = program->add_uniform("alpha");
    multiply_color = program->add_uniform("multiply_color");
}

void mm_material_basic_texture::draw(const mm_drawable_geometry<mm_vf_pos_uv_clr>& geometry,
                                     const mm_resource_texture& texture, const mm_mat4& world, float alpha_value,
                                     mm_color8 multiply)
{
    if (geometry.vertex_buffer == nullptr || geometry.index_buffer == nullptr)
        return;
    draw_buffers(geometry.vertex_buffer->gl_name, geometry.index_buffer->gl_name,
                 uploaded_indices(geometry.index_buffer), texture, world, alpha_value, multiply);
}

void mm_material_basic_texture::draw_geometry(const mm_resource_geometry& geometry, const mm_resource_texture& texture,
                                              const mm_mat4& world, float alpha_value, mm_color8 multiply)
{
    draw_buffers(geometry.gl_vertex_buffer, geometry.gl_index_buffer, geometry.index_count, texture, world,
                 alpha_value, multiply);
}

void mm_material_basic_texture::draw_buffers(uint32_t vertex_buffer, uint32_t index_buffer, uint32_t index_count,
                                             const mm_resource_texture& texture, const mm_mat4& world,
                                             float alpha_value, mm_color8 multiply)
{
    if (!can_draw() || !has_buffers(vertex_buffer, index_buffer) || index_count == 0)
        return;
    set_common_uniforms(mat_world, alpha, multiply_color, world, alpha_value, multiply);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.gl_name);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    attribute(vertex_position_in, 3, GL_FLOAT, GL_FALSE, 24, 0);
    attribute(vertex_color_in, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, 12);
    attribute(vertex_coord0_in, 2, GL_FLOAT, GL_FALSE, 24, 16);
    draw_indexed(index_count);
}
