/*
 * Issues the GL calls for indexed triangle draws, one mesh at a time or instanced from a uniform
 * buffer. Both draws first cut the request down to what the buffers hold, then set the placement
 * uniform, bind the vertex layout, draw and unbind. The uniform calls act on the program in use,
 * and neither draw selects one, so the material's program must be current beforehand.
 */
#include "engine/render/mm_draw_geometry.h"

#include "engine/render/mm_gl.h"

namespace
{

// The index count to draw, or 0 when the range is not all in the uploaded indices.
uint32_t checked_count(const mm_resource_geometry& geometry, uint32_t first_index, uint32_t index_count)
{
    // An index count of 0 asks for the whole geometry, so it only works with a first index of 0:
    // with 36 indices, a first index of 6 and a count of 0 give 6 + 36 = 42 > 36, and nothing is
    // drawn.
    uint32_t count = index_count != 0 ? index_count : geometry.index_count;
    // The sum is taken in 64 bits, since a large first index could wrap in 32 and pass the test.
    if (geometry.gl_vertex_buffer == 0 || geometry.gl_index_buffer == 0 ||
        uint64_t(first_index) + count > geometry.index_count)
        return 0;
    return count;
}

const void* index_offset(uint32_t first_index)
{
    // With an index buffer bound, GL reads this pointer as a byte offset; indices are 16 bits, so
    // index 6 is byte 12.
    return reinterpret_cast<const void*>(uintptr_t(first_index) * 2);
}

void bind_positions(const mm_depth_draw_slots& material, const mm_resource_geometry& geometry)
{
    // An attribute pointer captures the vertex buffer bound at the time of the call, so this bind
    // must come before the pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, geometry.gl_vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.gl_index_buffer);
    if (material.vertex_position_in->location >= 0)
        glVertexAttribPointer(GLuint(material.vertex_position_in->location), 3, GL_FLOAT, GL_FALSE, 28, nullptr);
    // The colour and normal slots may be null, the position slot may not. Colour bytes are
    // normalised, so 255 reaches the shader as 1.0.
    if (material.vertex_color_in != nullptr && material.vertex_color_in->location >= 0)
        glVertexAttribPointer(GLuint(material.vertex_color_in->location), 4, GL_UNSIGNED_BYTE, GL_TRUE, 28,
                              reinterpret_cast<const void*>(uintptr_t(12)));
    if (material.vertex_normal_in != nullptr && material.vertex_normal_in->location >= 0)
        glVertexAttribPointer(GLuint(material.vertex_normal_in->location), 3, GL_FLOAT, GL_FALSE, 28,
                              reinterpret_cast<const void*>(uintptr_t(16)));
}

} // namespace

void draw_geometry_positions(const mm_depth_draw_slots& material, const mm_resource_geometry& geometry,
                             uint32_t first_index, uint32_t index_count, const mm_mat4& world)
{
    uint32_t count = checked_count(geometry, first_index, index_count);
    if (!material.program->usable() || count == 0)
        return;
    glUniformMatrix4fv(material.placement->location, 1, GL_FALSE, world.m);
    bind_positions(material, geometry);
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_SHORT, index_offset(first_index));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void draw_geometry_instanced(const mm_depth_draw_slots& material, const mm_resource_geometry& geometry,
                             uint32_t first_index, uint32_t index_count, const mm_resource_buffer_instance& instances,
                             uint32_t instance_count, float x, float y, float z, uint32_t first_byte)
{
    if (!material.program->usable())
        return;
    uint32_t count = checked_count(geometry, first_index, index_count);
    // Only records the GPU copy holds are bound.
    const uint64_t uploaded_bytes = uint64_t(instances.uploaded_count) * instances.stride;
    // Whole records from first_byte on: 10 records of 16 bytes with first_byte 40 leave 120 bytes,
    // so 7. The tests before the division keep the subtraction from wrapping and the stride from
    // being 0.
    const uint64_t held = instances.gl_name == 0 || instances.stride == 0 || first_byte >= uploaded_bytes
                              ? 0
                              : (uploaded_bytes - first_byte) / instances.stride;
    if (instance_count > held)
        instance_count = uint32_t(held);
    // Zero instances skip the batch loop, while the unbinding at the end still runs.
    if (count == 0)
        instance_count = 0;
    glUniform4f(material.placement->location, x, y, z, 0.0f);
    glBindBuffer(GL_UNIFORM_BUFFER, instances.gl_name);
    bind_positions(material, geometry);
    GLuint block = glGetUniformBlockIndex(material.program->gl_program, "instance_data");
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(material.program->gl_program, block, 0);
    else
        instance_count = 0;
    GLsizeiptr record = instances.stride;
    // 2500 instances become draws of 1000, 1000 and 500. The shader's instance number restarts at
    // 0 in each draw, which is why the bound range moves along instead.
    for (uint32_t start = 0; start < instance_count; start += mm_instance_batch)
    {
        uint32_t n = instance_count - start < mm_instance_batch ? instance_count - start : mm_instance_batch;
        // GL takes only offsets that are multiples of its uniform buffer offset alignment, so
        // first_byte and the stride have to suit it.
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, instances.gl_name, GLintptr(first_byte) + GLintptr(start) * record,
                          GLsizeiptr(n) * record);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_SHORT, index_offset(first_index),
                                GLsizei(n));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
