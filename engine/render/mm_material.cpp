/*
 * Feeds two simple shader programs, one for coloured vertices and one that adds a texture, and
 * draws indexed triangles with them. Initialisation asks the manager for a program and registers
 * the names whose slots the draws read later. Both public draw forms reduce their geometry to GL
 * names and an index count, then meet in a private routine that checks, sets uniforms, binds,
 * points attributes and draws. The caller has to make the program current and set the
 * view-projection matrix beforehand, since the draws do neither.
 */
#include "engine/render/mm_material.h"

#include "engine/render/mm_gl.h"

namespace
{

// Uniform calls act on the program that is current, so the material's program must be bound before
// this runs. A slot at -1 is ignored by GL, so a name the shader lacks needs no test.
void set_common_uniforms(const mm_program_slot* world_slot, const mm_program_slot* alpha_slot,
                         const mm_program_slot* color_slot, const mm_mat4& world, float alpha, mm_color8 c)
{
    glUniformMatrix4fv(world_slot->location, 1, GL_FALSE, world.m);
    glUniform1f(alpha_slot->location, alpha);
    // Bytes become fractions: 255 gives 1.0 and 51 gives 0.2, so opaque white leaves a multiplied
    // colour unchanged.
    glUniform4f(color_slot->location, c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

// The indices a drawable's buffer holds on the GPU: what was uploaded, never more.
uint32_t uploaded_indices(const mm_resource_buffer_index* buffer)
{
    return buffer->count < buffer->uploaded_count ? buffer->count : buffer->uploaded_count;
}

} // namespace

// The returned slots are kept as pointers and their locations are read at draw time, so this may
// run before the program is linked.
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
    // The pointers are tested here because the next call reads through them; GL names of 0 are
    // caught in draw_buffers.
    if (geometry.vertex_buffer == nullptr || geometry.index_buffer == nullptr)
        return;
    draw_buffers(geometry.vertex_buffer->gl_name, geometry.index_buffer->gl_name,
                 uploaded_indices(geometry.index_buffer), world, alpha_value, multiply);
}

// Passes the geometry's own index count, with no comparison against an uploaded count as in draw.
void mm_material_basic::draw_geometry(const mm_resource_geometry& geometry, const mm_mat4& world, float alpha_value,
                                      mm_color8 multiply)
{
    draw_buffers(geometry.gl_vertex_buffer, geometry.gl_index_buffer, geometry.index_count, world, alpha_value,
                 multiply);
}

void mm_material_basic::draw_buffers(uint32_t vertex_buffer, uint32_t index_buffer, uint32_t index_count,
                                     const mm_mat4& world, float alpha_value, mm_color8 multiply)
{
    // Returning before the uniforms are set matters: can_draw covers a missing or failed program,
    // whose slots could not be used.
    if (!can_draw() || vertex_buffer == 0 || index_buffer == 0 || index_count == 0)
        return;
    set_common_uniforms(mat_world, alpha, multiply_color, world, alpha_value, multiply);
    bind_buffers(vertex_buffer, index_buffer);
    // One vertex is 16 bytes: three floats at 0 to 11, then four colour bytes at 12 to 15. These
    // numbers must follow mm_vf_pos_clr if its layout changes.
    attribute_floats(vertex_position_in, 3, 16, 0);
    attribute_color(vertex_color_in, 16, 12);
    draw_triangles(index_count);
}

void mm_material_basic_texture::init(mm_resource_manager& manager)
{
    init(manager, mm_file_path(mm_file_root_system, "basic_shader_color_texture"));
}

// The other program must use these same attribute and uniform names; one it lacks leaves its slot
// at -1, and that input is skipped.
void mm_material_basic_texture::init(mm_resource_manager& manager, const mm_file_path& source)
{
    program = manager.create_program(source);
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
    if (!can_draw() || vertex_buffer == 0 || index_buffer == 0 || index_count == 0)
        return;
    set_common_uniforms(mat_world, alpha, multiply_color, world, alpha_value, multiply);
    // The draw does not write the textureDiffuse sampler. GL starts sampler uniforms at 0 after
    // linking, which is the unit chosen here.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.gl_name);
    bind_buffers(vertex_buffer, index_buffer);
    // One vertex is 24 bytes: position at 0, colour at 12, texture coordinates at 16. The colour
    // sits between the other two although the format's name puts it last.
    attribute_floats(vertex_position_in, 3, 24, 0);
    attribute_color(vertex_color_in, 24, 12);
    attribute_floats(vertex_coord0_in, 2, 24, 16);
    draw_triangles(index_count);
}
