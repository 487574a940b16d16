/*
 * Replays a monitor's draw list through OpenGL, batch by batch in the list's order. create must
 * run first: it makes one buffer for each vertex format and the two programs with their slots, and
 * release gives them back. Line and triangle batches use the solid program, glyph batches the text
 * program and the font texture, and the map is left to a callback. The camera and font texture
 * held here are read during draw, so they have to be set before it.
 */
#include "game/logic/lua/c_screen_renderer.h"

#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_program.h"
#include "engine/render/mm_resource_texture.h"

#include <cstddef>

namespace
{

// The uniforms and attributes of the two programs. The engine's basic colour programs take
// exactly what the replay sets, so the replay uses them.
void add_common_uniforms(mm_resource_program& program, mm_program_slot** slots)
{
    // set_common_uniforms finds the slots by these indices, so the two orders must match. Index 4
    // is used by the text program alone, for its texture.
    slots[0] = program.add_uniform("mat_view_proj");
    slots[1] = program.add_uniform("mat_world");
    slots[2] = program.add_uniform("alpha");
    slots[3] = program.add_uniform("multiply_color");
}

void point_attribute(const mm_program_slot* slot, GLint size, GLenum type, GLboolean normalised, GLsizei stride,
                     std::size_t offset)
{
    // A location of -1 means that the linked program has no such active attribute; cast to GLuint
    // it would be an index far out of range, which GL rejects.
    if (slot == nullptr || slot->location < 0)
        return;
    // The offset counts from the start of the buffer bound to GL_ARRAY_BUFFER at this moment,
    // which GL records with the attribute. upload therefore has to bind the buffer before this
    // runs.
    glVertexAttribPointer(GLuint(slot->location), size, type, normalised, stride,
                          reinterpret_cast<const void*>(offset));
}

// Uploads `count` elements from the start of a queue that was filled by appending only,
// so its elements lie in one run from its block's start.
template <class T>
bool upload(const mm_queue<T>& elements, uint32_t buffer_name)
{
    const uint32_t count = elements.size();
    // The copy below reads one straight run of memory, so a queue that wraps round its block is
    // refused: with a capacity of 8, four elements from head 0 pass, but from head 6 they would
    // need 10. On false the caller skips the batch.
    if (count == 0 || count > c_screen_renderer::buffer_vertices || buffer_name == 0 ||
        elements.get_head() + count > elements.get_capacity())
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_name);
    // Every batch overwrites the start of the same buffer. GL carries out commands in order, so a
    // draw issued earlier still reads the vertices uploaded for it.
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(T) * count), elements.at(0));
    return true;
}

} // namespace

void c_screen_renderer::create(mm_resource_manager& manager)
{
    // buffer_vertices has to stay at least c_screen_draw_list::max_batch_vertices, or upload would
    // refuse full batches.
    vertex_buffer = manager.buffers.add(new mm_resource_buffer_vertex_type<screen_vertex>(buffer_vertices));
    glyph_vertex_buffer =
        manager.buffers.add(new mm_resource_buffer_vertex_type<screen_glyph_vertex>(buffer_vertices));

    solid_program = manager.create_program(mm_file_path(mm_file_root_system, "basic_shader_color"));
    solid_position_ = solid_program->add_attribute("vertexPosition_in");
    solid_color_ = solid_program->add_attribute("vertexColor_in");
    add_common_uniforms(*solid_program, solid_uniforms_);

    text_program = manager.create_program(mm_file_path(mm_file_root_system, "basic_shader_color_texture"));
    text_position_ = text_program->add_attribute("vertexPosition_in");
    text_coord_ = text_program->add_attribute("vertexCoord0_in");
    text_color_ = text_program->add_attribute("vertexColor_in");
    add_common_uniforms(*text_program, text_uniforms_);
    text_uniforms_[4] = text_program->add_uniform("textureDiffuse");
}

void c_screen_renderer::release(mm_resource_manager& manager)
{
    if (vertex_buffer != nullptr)
        manager.release_buffer(vertex_buffer);
    if (glyph_vertex_buffer != nullptr)
        manager.release_buffer(glyph_vertex_buffer);
    if (solid_program != nullptr)
        manager.programs.release(solid_program);
    if (text_program != nullptr)
        manager.programs.release(text_program);
    // With the pointers cleared, a second release does nothing and the batch draws return at their
    // first check, before they touch the slots of a released program.
    vertex_buffer = nullptr;
    glyph_vertex_buffer = nullptr;
    solid_program = nullptr;
    text_program = nullptr;
}

// glUniform calls write to the program in use, so the caller binds the program that owns these
// slots first. GL ignores a uniform location of -1, so no check like the one for attributes is
// needed.
void c_screen_renderer::set_common_uniforms(const mm_program_slot* const* slots)
{
    const mm_mat4 identity;
    glUniformMatrix4fv(slots[0]->location, 1, GL_FALSE, camera.view_projection.m);
    glUniformMatrix4fv(slots[1]->location, 1, GL_FALSE, identity.m);
    glUniform1f(slots[2]->location, 1.0f);
    glUniform4f(slots[3]->location, 1.0f, 1.0f, 1.0f, 1.0f);
}

void c_screen_renderer::draw_shape_batch(const c_screen_draw_batch& batch)
{
    if (vertex_buffer == nullptr || solid_program == nullptr || !solid_program->usable())
        return;
    if (!upload(batch.vertices, vertex_buffer->gl_name))
        return;
    solid_program->bind();
    set_common_uniforms(solid_uniforms_);
    point_attribute(solid_position_, 3, GL_FLOAT, GL_FALSE, sizeof(screen_vertex), offsetof(screen_vertex, x));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0 and not as 255.0.
    point_attribute(solid_color_, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(screen_vertex),
                    offsetof(screen_vertex, color));
    glDrawArrays(batch.kind == screen_draw_batch_lines ? GL_LINES : GL_TRIANGLES, 0,
                 GLsizei(batch.vertices.size()));
    solid_program->unbind();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void c_screen_renderer::draw_glyph_batch(const c_screen_draw_batch& batch)
{
    if (glyph_vertex_buffer == nullptr || text_program == nullptr || !text_program->usable())
        return;
    if (!upload(batch.glyph_vertices, glyph_vertex_buffer->gl_name))
        return;
    text_program->bind();
    set_common_uniforms(text_uniforms_);
    // The sampler is given texture unit 0, the same unit that GL_TEXTURE0 selects for the font
    // below.
    glUniform1i(text_uniforms_[4]->location, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_texture != nullptr ? font_texture->gl_name : 0);
    const GLsizei stride = sizeof(screen_glyph_vertex);
    point_attribute(text_position_, 3, GL_FLOAT, GL_FALSE, stride, offsetof(screen_glyph_vertex, x));
    point_attribute(text_coord_, 2, GL_FLOAT, GL_FALSE, stride, offsetof(screen_glyph_vertex, u));
    point_attribute(text_color_, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetof(screen_glyph_vertex, color));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch.glyph_vertices.size()));
    text_program->unbind();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void c_screen_renderer::draw(const c_screen_draw_list& list, c_screen_map_renderer map_renderer, void* map_context)
{
    for (const c_screen_draw_batch* batch : list.batches)
    {
        switch (batch->kind)
        {
        case screen_draw_batch_lines:
        case screen_draw_batch_triangles: draw_shape_batch(*batch); break;
        case screen_draw_batch_glyphs: draw_glyph_batch(*batch); break;
        case screen_draw_batch_map:
            // Shape and glyph draws bind their own program and buffer each time, so they do not
            // rely on what the callback leaves bound. Without a callback the map batch draws
            // nothing.
            if (map_renderer != nullptr)
                map_renderer(map_context, batch->color);
            break;
        case screen_draw_batch_clear:
        {
            // glClear obeys the write masks, so a mask left off by earlier drawing would keep old
            // colour or depth in the target.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            // The target holds colour premultiplied by its alpha, as the strokes' blending
            // leaves it.
            const float alpha = batch->color.a / 255.0f;
            // Colour (255, 128, 0, 128) has alpha 0.502 and clears to about (0.502, 0.252, 0,
            // 0.502).
            glClearColor(batch->color.r / 255.0f * alpha, batch->color.g / 255.0f * alpha,
                         batch->color.b / 255.0f * alpha, alpha);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        default: break;
        }
    }
}
