#pragma once

#include "engine/render/mm_resource_buffer.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/templates/mm_quad_indices.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

// Geometry drawn from one vertex buffer of V and one u16 index buffer, both owned by the
// resource manager that made them. The holder releases them through that manager.
template <typename V>
class mm_drawable_geometry
{
public:
    mm_resource_buffer_vertex_type<V>* vertex_buffer = nullptr;
    mm_resource_buffer_index* index_buffer = nullptr;

    mm_drawable_geometry() = default;
    mm_drawable_geometry(const mm_drawable_geometry&) = delete;
    mm_drawable_geometry& operator=(const mm_drawable_geometry&) = delete;
    // Releases nothing: the buffers belong to the manager.
    virtual ~mm_drawable_geometry() = default;

    // New vertex and index buffers, pending in the manager with one reference each; their
    // contents are left for the caller. Buffers still held are released first, so a
    // holder that rebuilds does not strand the old ones.
    mm_resource_buffer_index* create_buffers(mm_resource_manager& manager, uint32_t vertex_count,
                                             uint32_t index_count)
    {
        release_buffers(manager);
        vertex_buffer = manager.buffers.add(new mm_resource_buffer_vertex_type<V>(vertex_count));
        index_buffer = manager.create_index_buffer(index_count);
        return index_buffer;
    }

    void release_buffers(mm_resource_manager& manager)
    {
        if (vertex_buffer != nullptr)
            manager.release_buffer(vertex_buffer);
        if (index_buffer != nullptr)
            manager.release_buffer(index_buffer);
        vertex_buffer = nullptr;
        index_buffer = nullptr;
    }

    // The elements of the index buffer, 0 without one.
    uint32_t index_count() const { return index_buffer != nullptr ? index_buffer->count : 0; }

protected:
    // The indices of the first quad_count quads (see mm_quad_indices.h), as many as the
    // index buffer holds.
    void write_quad_indices(uint32_t quad_count)
    {
        const uint32_t room = index_buffer->count / 6;
        ::write_quad_indices(index_buffer->indices(), quad_count < room ? quad_count : room);
    }
};

// Exactly one quad.
template <typename V>
class mm_drawable_geometry_quad : public mm_drawable_geometry<V>
{
public:
    // Four vertices for the caller to write, and the indices 1, 0, 3, 3, 2, 1.
    void create_buffers(mm_resource_manager& manager)
    {
        mm_drawable_geometry<V>::create_buffers(manager, 4, 6);
        this->write_quad_indices(1);
    }
};

// n quads of 4 vertices and 6 indices; with u16 indices n is at most 16384.
template <typename V>
class mm_drawable_geometry_quads : public mm_drawable_geometry<V>
{
public:
    static constexpr uint32_t max_quads = 16384;

    // 4n vertices for the caller to write, 6n indices written by the quad pattern. Callers
    // rewrite vertices in place and watch the vertex buffer to upload them again.
    void set_quad_count(mm_resource_manager& manager, uint32_t quads)
    {
        if (quads > max_quads)
            quads = max_quads;
        mm_drawable_geometry<V>::create_buffers(manager, 4 * quads, 6 * quads);
        this->write_quad_indices(quads);
    }

    void create_buffers(mm_resource_manager& manager, uint32_t quads) { set_quad_count(manager, quads); }

    // Writes the colour word into every vertex of every whole quad; the caller watches the
    // vertex buffer afterwards.
    void set_color(uint32_t color)
        requires requires(V v) { v.color; }
    {
        if (this->vertex_buffer == nullptr)
            return;
        uint32_t quads = this->vertex_buffer->count / 4;
        V* v = this->vertex_buffer->vertices();
        for (uint32_t i = 0; i < quads * 4; ++i)
            v[i].color = color;
    }
};
