/*
 * Supplies the steps that concrete materials are assembled from: creating a program with its
 * defines and outputs, setting uniforms and drawing index ranges. A material creates its program
 * first, because the define and output helpers write straight into it. At draw time the program
 * must be current before uniforms are set, and buffers must be bound before attributes are pointed
 * into them. The draw step drops the buffer bindings again, so each draw starts by binding its
 * own.
 */
#include "engine/render/mm_material.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/render/mm_gl.h"

bool mm_material::velocity_wanted(int32_t antialiasing_mode, uint32_t graphics_flags)
{
    // Either condition is enough: flags of 12 contain bit 8 and select the variant whatever the
    // antialiasing mode.
    return antialiasing_mode == antialiasing_temporal || (graphics_flags & graphics_flag_velocity) != 0;
}

// Without a program there are no attribute arrays to disable, but GL is still left with no current
// program.
void mm_material::unbind() const
{
    if (program != nullptr)
        program->unbind();
    else
        glUseProgram(0);
}

void mm_material::release_program(mm_resource_manager& manager)
{
    if (program != nullptr)
        manager.programs.release(program);
    // Cleared so that a second release does nothing and can_draw turns false. The slot pointers of
    // the derived material are not reset, so they must not be used until its init has run again.
    program = nullptr;
}

void mm_material::create_program(mm_resource_manager& manager, const char* name)
{
    mm_string path("graphics/shaders/");
    program = manager.create_program(mm_file_path(mm_file_root_rom, path.concat_c_string(name)));
}

void mm_material::add_vertex_switch(const char* name, bool on)
{
    // Writes through program unchecked, so create_program has to come first.
    program->add_vertex_define(name, on ? "1" : "0");
}

void mm_material::add_fragment_switch(const char* name, bool on)
{
    program->add_fragment_define(name, on ? "1" : "0");
}

void mm_material::add_gbuffer_outputs(bool velocity)
{
    // These indices must match the order of the colour attachments in the target being drawn to.
    program->add_output(0, gbuffer_normal_output);
    program->add_output(1, gbuffer_color_output);
    if (velocity)
        program->add_output(2, gbuffer_velocity_output);
}

void mm_material::add_velocity_variant(bool velocity)
{
    add_fragment_switch(velocity_define, velocity);
    add_gbuffer_outputs(velocity);
}

mm_resource_texture* mm_material::load_texture(mm_resource_manager& manager, const char* path)
{
    mm_texture_description description;
    description.file = mm_file_path(mm_file_root_rom, path);
    description.mag_filter = 1;
    description.min_filter = 2;
    description.wrap = 0;
    return manager.get_texture(description);
}

void mm_material::set_matrix(const mm_program_slot* slot, const mm_mat4& matrix)
{
    // GL_FALSE means no transposing: the sixteen values are taken column by column.
    glUniformMatrix4fv(slot->location, 1, GL_FALSE, matrix.m);
}

void mm_material::set_sampler(const mm_program_slot* slot, uint32_t unit, uint32_t gl_texture)
{
    // The sampler receives the plain unit number, not a GL_TEXTURE enum. The unit stays active
    // afterwards, so a later glBindTexture without its own glActiveTexture lands on it.
    glUniform1i(slot->location, GLint(unit));
    glActiveTexture(gl_texture_unit(unit));
    glBindTexture(GL_TEXTURE_2D, gl_texture);
}

void mm_material::set_sampler(const mm_program_slot* slot, uint32_t unit, const mm_resource_texture* texture)
{
    // A null texture binds name 0, which also removes whatever an earlier draw left on the unit.
    set_sampler(slot, unit, texture != nullptr ? texture->gl_name : 0u);
}

void mm_material::set_color(const mm_program_slot* slot, uint32_t packed)
{
    // For example 0x80ff0000 gives red 0, green 0, blue 1 and alpha 128/255, about 0.502.
    glUniform4f(slot->location, float(packed & 0xff) / 255.0f, float((packed >> 8) & 0xff) / 255.0f,
                float((packed >> 16) & 0xff) / 255.0f, float(packed >> 24) / 255.0f);
}

void mm_material::set_color(const mm_program_slot* slot, mm_color8 color)
{
    // Each channel is widened before shifting; otherwise an alpha of 128 or more would be shifted
    // into the sign bit of an int.
    set_color(slot, uint32_t(color.r) | uint32_t(color.g) << 8 | uint32_t(color.b) << 16 | uint32_t(color.a) << 24);
}

void mm_material::set_position(const mm_program_slot* slot, const mm_vec3_f64& position)
{
    // Narrowed to float, so far from the origin small differences vanish: above 16777216 not every
    // whole number survives.
    glUniform3f(slot->location, float(position.x), float(position.y), float(position.z));
}

void mm_material::set_flag(const mm_program_slot* slot, bool on)
{
    glUniform1i(slot->location, on ? 1 : 0);
}

void mm_material::set_float(const mm_program_slot* slot, float value)
{
    glUniform1f(slot->location, value);
}

// Index buffer 0 would make GL read indices from client memory at address 0.
bool mm_material::bind_buffers(uint32_t vertex_buffer, uint32_t index_buffer)
{
    if (vertex_buffer == 0 || index_buffer == 0)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    return true;
}

void mm_material::attribute_floats(const mm_program_slot* slot, int32_t components, uint32_t stride,
                                   uint32_t offset)
{
    // Unlike uniform calls, this one does not accept -1: cast to unsigned it would be a huge index
    // and a GL error. The pointer refers to the buffer bound to GL_ARRAY_BUFFER at this moment.
    if (slot->location >= 0)
        glVertexAttribPointer(GLuint(slot->location), components, GL_FLOAT, GL_FALSE, GLsizei(stride),
                              reinterpret_cast<const void*>(uintptr_t(offset)));
}

void mm_material::attribute_color(const mm_program_slot* slot, uint32_t stride, uint32_t offset)
{
    // GL_TRUE scales the bytes, so 255 reaches the shader as 1.0 rather than 255.0.
    if (slot->location >= 0)
        glVertexAttribPointer(GLuint(slot->location), 4, GL_UNSIGNED_BYTE, GL_TRUE, GLsizei(stride),
                              reinterpret_cast<const void*>(uintptr_t(offset)));
}

void mm_material::draw_triangles(uint32_t index_count, uint32_t first, uint32_t count)
{
    if (count == 0)
        count = index_count;
    // A range past the buffer's end would read indices the buffer does not hold.
    if (first > index_count)
        first = index_count;
    // The subtraction cannot wrap because first was limited above. With 36 indices, first 30 and
    // count 0, the count becomes 36 and is then cut to 6.
    if (count > index_count - first)
        count = index_count - first;
    // With an index buffer bound, the pointer argument is a byte offset: index 30 starts at byte
    // 60.
    if (count != 0)
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(uintptr_t(first) * 2));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

float mm_material::random_unit()
{
    // The mask keeps 0 to 32767, so both 0.0 and 1.0 can come out; code that scales this to an
    // array index must allow for 1.0.
    return float(mm_rand() & 32767) / 32767.0f;
}
