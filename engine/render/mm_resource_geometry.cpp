/*
 * Fills a vertex and an index GL buffer from pending byte blocks and derives bounding boxes from
 * the same bytes. The setters store a block, create only generates the GL names, and update then
 * consumes what is pending: chunk boxes first, then the vertex upload, then the index upload.
 * Create must therefore run before update. The vertex and index shares add up to byte_total, so an
 * upload corrects the totals by the difference between its new and old share.
 */
#include "engine/render/mm_resource_geometry.h"

#include "engine/render/mm_gl.h"
#include "engine/render/mm_gpu_stats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{

// Uploads `bytes` to the buffer bound at `target`, reusing the storage when `same_size`.
// The byte share of the resource is replaced by the new size; returns it.
uint32_t upload(GLenum target, GLuint name, const mm_byte_buffer& bytes, uint32_t size, bool same_size,
                uint32_t old_share)
{
    glBindBuffer(target, name);
    uint32_t share = old_share;
    if (same_size)
    {
        glBufferSubData(target, 0, size, bytes.data);
    }
    else
    {
        glBufferData(target, size, bytes.data, GL_STATIC_DRAW);
        gl_drain_errors();
        share = size;
    }
    glBindBuffer(target, 0);
    ++gpu_stats_instance()->uploads;
    return share;
}

// The box of the first three floats of each of `count` vertices `stride` bytes apart.
bool position_box(const uint8_t* vertices, uint32_t stride, uint32_t count, mm_vec3& lo, mm_vec3& hi)
{
    // Three floats take 12 bytes, so with a smaller stride the read of the last vertex would run
    // past its end.
    if (stride < 12 || count == 0)
        return false;
    float min[3] = {INFINITY, INFINITY, INFINITY};
    float max[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t v = 0; v < count; ++v)
    {
        float p[3];
        // Copied out because the stride need not keep the floats aligned.
        std::memcpy(p, vertices + size_t(v) * stride, sizeof p);
        for (int i = 0; i < 3; ++i)
        {
            // A NaN compares false with everything, so std::min and std::max would skip it and
            // give a box that ignores the vertex.
            if (!std::isfinite(p[i]))
                return false;
            min[i] = std::min(min[i], p[i]);
            max[i] = std::max(max[i], p[i]);
        }
    }
    // Written only after the whole loop has passed, so a false return leaves the caller's corners
    // as they were.
    lo = {min[0], min[1], min[2]};
    hi = {max[0], max[1], max[2]};
    return true;
}

// The box of each run of `run` indices over the vertices they name; false when an index
// names no vertex or a position is not finite.
bool chunk_position_boxes(const uint8_t* vertices, uint32_t stride, uint32_t vertex_count, const uint8_t* indices,
                          uint32_t index_count, uint32_t run, std::vector<mm_resource_geometry::chunk_box>& out)
{
    out.clear();
    if (stride < 12)
        return false;
    // Rounds up to give a partial last run its own box: 1000 indices in runs of 768 make (1000 +
    // 767) / 768 = 2 boxes, the second over 232 indices.
    out.reserve((index_count + run - 1) / run);
    for (uint32_t first = 0; first < index_count; first += run)
    {
        float min[3] = {INFINITY, INFINITY, INFINITY};
        float max[3] = {-INFINITY, -INFINITY, -INFINITY};
        const uint32_t end = std::min(index_count, first + run);
        for (uint32_t i = first; i < end; ++i)
        {
            uint16_t index;
            std::memcpy(&index, indices + size_t(i) * 2, 2);
            // Tested before the vertex is read, since an index at or above vertex_count would read
            // outside the vertices.
            if (index >= vertex_count)
                return false;
            float p[3];
            std::memcpy(p, vertices + size_t(index) * stride, sizeof p);
            for (int k = 0; k < 3; ++k)
            {
                if (!std::isfinite(p[k]))
                    return false;
                min[k] = std::min(min[k], p[k]);
                max[k] = std::max(max[k], p[k]);
            }
        }
        out.push_back({{min[0], min[1], min[2]}, {max[0], max[1], max[2]}});
    }
    return true;
}

} // namespace

void mm_resource_geometry::set_pending_vertices(mm_byte_buffer&& bytes, uint32_t stride, uint32_t count)
{
    // A second call before the next update replaces the block, so only the latest one is uploaded.
    pending_vertices = std::move(bytes);
    pending_vertex_stride = stride;
    pending_vertex_count = count;
}

void mm_resource_geometry::set_pending_indices(mm_byte_buffer&& bytes, uint32_t count)
{
    pending_indices = std::move(bytes);
    pending_index_count = count;
}

void mm_resource_geometry::create(mm_file_system&)
{
    glGenBuffers(1, &gl_vertex_buffer);
    glGenBuffers(1, &gl_index_buffer);
    // The two buffers count as one in the statistics, matching the single decrement in release_gl.
    ++gpu_stats_instance()->buffer_count;
}

void mm_resource_geometry::update()
{
    mm_gpu_stats* stats = gpu_stats_instance();
    // Both blocks whole, or the chunks would mix old and new data.
    const bool both = pending_vertices.data != nullptr && pending_indices.data != nullptr &&
                      uint64_t(pending_vertex_count) * pending_vertex_stride <= pending_vertices.size &&
                      uint64_t(pending_index_count) * 2 <= pending_indices.size;
    if (both)
    {
        // This must come before the uploads below, which free both blocks. A failure part way
        // leaves the boxes of earlier runs behind, so the list is cleared and holds either a box
        // for each run or none.
        if (!chunk_position_boxes(pending_vertices.data, pending_vertex_stride, pending_vertex_count,
                                  pending_indices.data, pending_index_count, chunk_indices, chunk_boxes))
            chunk_boxes.clear();
    }
    else if (pending_vertices.data != nullptr || pending_indices.data != nullptr)
        chunk_boxes.clear();
    if (pending_vertices.data != nullptr)
    {
        uint64_t size = uint64_t(pending_vertex_count) * pending_vertex_stride;
        if (size <= pending_vertices.size)
        {
            // Compared before the uploaded count and stride are overwritten. Both must match, as
            // 10 vertices of 28 bytes and 20 of 14 have equal sizes but different layouts.
            bool same = pending_vertex_count == vertex_count && pending_vertex_stride == vertex_stride;
            vertex_count = pending_vertex_count;
            vertex_stride = pending_vertex_stride;
            has_position_box =
                position_box(pending_vertices.data, vertex_stride, vertex_count, position_min, position_max);
            uint32_t share = upload(GL_ARRAY_BUFFER, gl_vertex_buffer, pending_vertices, uint32_t(size), same,
                                    m_vertex_bytes);
            stats->buffer_bytes += share - m_vertex_bytes;
            // Unsigned arithmetic wraps, so a shrinking block works too: going from 280 to 112
            // bytes adds 112 - 280 modulo 2^32, which lowers byte_total by 168.
            byte_total += share - m_vertex_bytes;
            m_vertex_bytes = share;
        }
        // Freed whether or not it was uploaded, so a block that is too short is not tried again at
        // the next update.
        pending_vertices.free();
        pending_vertex_count = 0;
        pending_vertex_stride = 0;
    }
    if (pending_indices.data != nullptr)
    {
        uint64_t size = uint64_t(pending_index_count) * 2;
        if (size <= pending_indices.size)
        {
            bool same = pending_index_count == index_count;
            index_count = pending_index_count;
            uint32_t share =
                upload(GL_ELEMENT_ARRAY_BUFFER, gl_index_buffer, pending_indices, uint32_t(size), same, m_index_bytes);
            stats->buffer_bytes += share - m_index_bytes;
            byte_total += share - m_index_bytes;
            m_index_bytes = share;
        }
        pending_indices.free();
        pending_index_count = 0;
    }
}

void mm_resource_geometry::release_gl()
{
    glDeleteBuffers(1, &gl_vertex_buffer);
    glDeleteBuffers(1, &gl_index_buffer);
    gl_vertex_buffer = 0;
    gl_index_buffer = 0;
    mm_gpu_stats* stats = gpu_stats_instance();
    --stats->buffer_count;
    // byte_total is the sum of both shares, so one subtraction covers the two buffers.
    stats->buffer_bytes -= byte_total;
    byte_total = 0;
    // Nothing uploaded remains to be drawn, and a later create starts from empty storage.
    vertex_stride = 0;
    // With the old count and stride kept, an equal block after a new create would take the
    // glBufferSubData path, on a buffer that has no storage yet.
    vertex_count = 0;
    index_count = 0;
    has_position_box = false;
    chunk_boxes.clear();
    m_vertex_bytes = 0;
    m_index_bytes = 0;
}
