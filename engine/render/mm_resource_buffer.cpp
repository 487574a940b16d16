/*
 * Keeps a GL buffer in step with an aligned CPU copy. Creation makes and fills the GL storage,
 * update rewrites or reallocates it, and release deletes it and takes byte_total out of the
 * statistics. The CPU copy stays until destruction, so the buffer can be created again from it.
 */
#include "engine/render/mm_resource_buffer.h"

#include "engine/foundation/memory/mm_memory.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"

mm_resource_buffer_gl::mm_resource_buffer_gl(uint32_t element_count, uint32_t element_stride)
    : stride(element_stride)
{
    if (element_count != 0)
    {
        data = static_cast<uint8_t*>(mm_aligned_alloc(std::size_t(element_count) * element_stride));
        count = element_count;
        m_allocated = uint64_t(element_count) * element_stride;
    }
}

uint64_t mm_resource_buffer_gl::upload_size() const
{
    // Built with 10 elements of 16 bytes, the copy holds 160: a count raised to 12 still sends
    // 160, and one lowered to 5 sends 80.
    return byte_size() < m_allocated ? byte_size() : m_allocated;
}

mm_resource_buffer_gl::~mm_resource_buffer_gl()
{
    mm_aligned_free(data);
}

void mm_resource_buffer_gl::create_on(uint32_t target)
{
    glGenBuffers(1, &gl_name);
    glBindBuffer(target, gl_name);
    glBufferData(target, GLsizeiptr(upload_size()), data, GL_STATIC_DRAW);
    gl_drain_errors();
    glBindBuffer(target, 0);
    uploaded_count = count;
    mm_gpu_stats* stats = gpu_stats_instance();
    ++stats->buffer_count;
    stats->buffer_bytes += uint32_t(upload_size());
    byte_total += uint32_t(upload_size());
}

void mm_resource_buffer_gl::update_on(uint32_t target)
{
    glBindBuffer(target, gl_name);
    // An unchanged count means the GL storage already has the right size.
    if (count == uploaded_count)
    {
        glBufferSubData(target, 0, GLsizeiptr(upload_size()), data);
    }
    else
    {
        uploaded_count = count;
        glBufferData(target, GLsizeiptr(upload_size()), data, GL_STATIC_DRAW);
        gl_drain_errors();
    }
    glBindBuffer(target, 0);
    ++gpu_stats_instance()->uploads;
}

void mm_resource_buffer_gl::release_buffer()
{
    glDeleteBuffers(1, &gl_name);
    gl_name = 0;
    mm_gpu_stats* stats = gpu_stats_instance();
    --stats->buffer_count;
    stats->buffer_bytes -= byte_total;
    byte_total = 0;
}
