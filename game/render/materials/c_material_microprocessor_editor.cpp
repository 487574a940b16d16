/*
 * Draws textured, tinted geometry from two kinds of source. draw_geometry and draw_buffers each
 * pull out a vertex buffer name, an index buffer name and an index count, then pass them to
 * draw_indices, which sets the uniforms and issues the triangles. Sharing that path means both
 * sources must use the same 24-byte vertex layout. The caller has to make the program current
 * before either one.
 */
#include "game/render/materials/c_material_microprocessor_editor.h"

void c_material_microprocessor_editor::init(mm_resource_manager& manager)
{
    create_program(manager, "microprocessor_editor");
    vertexPosition_in = program->add_attribute("vertexPosition_in");
    vertexCoord0_in = program->add_attribute("vertexCoord0_in");
    vertexColor_in = program->add_attribute("vertexColor_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    mat_world = program->add_uniform("mat_world");
    textureDiffuse = program->add_uniform("textureDiffuse");
    alpha = program->add_uniform("alpha");
    multiply_color = program->add_uniform("multiply_color");
}

void c_material_microprocessor_editor::draw_geometry(const mm_drawable_geometry<mm_vf_pos_uv_clr>& geometry,
                                                     const mm_resource_texture& texture, const mm_mat4& world,
                                                     mm_color8 multiply, float alpha_value) const
{
    // Both buffers are reached through pointers that may be null, for instance before anything is
    // uploaded; returning here avoids reading their names and leaves the uniforms untouched.
    if (geometry.vertex_buffer == nullptr || geometry.index_buffer == nullptr)
        return;
    draw_indices(geometry.vertex_buffer->gl_name, geometry.index_buffer->gl_name, geometry.index_count(), texture,
                 world, multiply, alpha_value);
}

void c_material_microprocessor_editor::draw_buffers(const mm_resource_geometry& geometry,
                                                    const mm_resource_texture& texture, const mm_mat4& world,
                                                    mm_color8 multiply, float alpha_value) const
{
    draw_indices(geometry.gl_vertex_buffer, geometry.gl_index_buffer, geometry.index_count, texture, world, multiply,
                 alpha_value);
}

void c_material_microprocessor_editor::draw_indices(uint32_t vertex_buffer, uint32_t index_buffer,
                                                    uint32_t index_count, const mm_resource_texture& texture,
                                                    const mm_mat4& world, mm_color8 multiply, float alpha_value) const
{
    set_matrix(mat_world, world);
    set_float(alpha, alpha_value);
    set_color(multiply_color, multiply);
    set_sampler(textureDiffuse, 0, &texture);
    // can_draw is tested first, so when it fails the buffers are not bound. The uniforms and
    // texture above have been set by then, even if nothing is drawn.
    if (!can_draw() || !bind_buffers(vertex_buffer, index_buffer))
        return;
    // The attributes are set after bind_buffers because OpenGL ties each attribute pointer to the
    // vertex buffer bound at that moment.
    attribute_floats(vertexPosition_in, 3, 24, 0);
    attribute_floats(vertexCoord0_in, 2, 24, 16);
    attribute_color(vertexColor_in, 24, 12);
    draw_triangles(index_count);
}
