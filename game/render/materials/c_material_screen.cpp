/*
 * Supplies the small steps that screen-space materials build their binds and draws from: a guarded
 * quad draw, uniform setters, texture binding and noise offsets. The setters write to the current
 * program and don't check their slot, so a material binds its program and registers the handle
 * before it calls them.
 */
#include "game/render/materials/c_material_screen.h"

#include "engine/render/mm_gl.h"

void c_material_screen::draw_quad(const mm_program_slot* position, const mm_program_slot* coord,
                                  const mm_drawable_geometry<mm_vf_pos_uv>& quad) const
{
    // The buffers are tested before their gl_name is read below; a quad that was never filled
    // draws nothing.
    if (!can_draw() || quad.vertex_buffer == nullptr || quad.index_buffer == nullptr)
        return;
    if (!bind_buffers(quad.vertex_buffer->gl_name, quad.index_buffer->gl_name))
        return;
    attribute_floats(position, 3, 20, 0);
    attribute_floats(coord, 2, 20, 12);
    draw_triangles(quad.index_count());
}

void c_material_screen::set_vec2(const mm_program_slot* slot, float x, float y)
{
    glUniform2f(slot->location, x, y);
}

void c_material_screen::set_vec3(const mm_program_slot* slot, const mm_vec3& v)
{
    glUniform3f(slot->location, v.x, v.y, v.z);
}

void c_material_screen::set_vec3(const mm_program_slot* slot, float x, float y, float z)
{
    glUniform3f(slot->location, x, y, z);
}

void c_material_screen::set_int(const mm_program_slot* slot, int32_t value)
{
    glUniform1i(slot->location, value);
}

void c_material_screen::set_camera_position(const mm_program_slot* slot, const mm_camera& camera)
{
    set_position(slot, math_mat4_f64_translation(camera.transform));
}

void c_material_screen::set_inverse_view_projection(const mm_program_slot* slot, const mm_camera& camera)
{
    set_matrix(slot, math_mat4_inverse(camera.view_projection));
}

void c_material_screen::bind_unit(uint32_t unit, uint32_t gl_texture)
{
    glActiveTexture(gl_texture_unit(unit));
    glBindTexture(GL_TEXTURE_2D, gl_texture);
}

void c_material_screen::set_random_pair(const mm_program_slot* slot)
{
    // Two statements fix which value is drawn first. As arguments of one call, their order would
    // be left to the compiler.
    const float a = random_unit();
    const float b = random_unit();
    set_vec2(slot, b, a);
}

void c_material_screen::set_accumulated_offset(const mm_program_slot* slot, float& accumulator)
{
    // Passed on before it advances, so an accumulator starting at 0 gives (0, 0) first and about
    // (0.0167, 0.0167) next; sixty calls add about 1. The caller owns the value and must keep it
    // between calls.
    set_vec2(slot, accumulator, accumulator);
    accumulator += 0.016666668f;
}

uint32_t c_material_screen::attachment(const mm_resource_target_multiple& target, uint32_t index)
{
    // 0 is GL's name for no texture, so binding the result for a missing attachment empties the
    // unit instead of reading past the list.
    return index < target.colors.size() ? target.colors.get(index).gl_name : 0u;
}
