#pragma once

#include "engine/render/mm_resource.h"

#include <cstdint>

// Binding targets of the buffer kinds.
constexpr uint32_t mm_gl_array_buffer = 34962;
constexpr uint32_t mm_gl_element_array_buffer = 34963;
constexpr uint32_t mm_gl_uniform_buffer = 35345;

class mm_resource_buffer : public mm_resource
{
};

// A GL buffer mirroring a CPU copy of count x stride bytes. Users write into the copy and
// have the manager's update list upload it again; GL storage is reallocated only when the
// count changes.
class mm_resource_buffer_gl : public mm_resource_buffer
{
public:
    // The element count for which the GL storage was last allocated.
    uint32_t uploaded_count = 0;
    uint32_t gl_name = 0;
    // 16-byte aligned, owned; null when built with count 0.
    uint8_t* data = nullptr;
    uint32_t count = 0;
    uint32_t stride = 0;

    // The copy is left unwritten.
    mm_resource_buffer_gl(uint32_t element_count, uint32_t element_stride);
    ~mm_resource_buffer_gl() override;

    uint64_t byte_size() const { return uint64_t(count) * stride; }
    // Bytes the CPU copy holds: count x stride as built.
    uint64_t allocated_bytes() const { return m_allocated; }

protected:
    // Bytes sent to GL: count x stride, but never more than the copy holds, should a user
    // have raised the count without giving the copy more room.
    uint64_t upload_size() const;

    void create_on(uint32_t target);
    void update_on(uint32_t target);
    void release_buffer();

private:
    uint64_t m_allocated = 0;
};

template <uint32_t target>
class mm_resource_buffer_type : public mm_resource_buffer_gl
{
public:
    mm_resource_buffer_type(uint32_t element_count, uint32_t element_stride)
        : mm_resource_buffer_gl(element_count, element_stride)
    {
    }

    // Buffers read no files.
    void create(mm_file_system&) override { create_on(target); }
    void release_gl() override { release_buffer(); }
    void update() override { update_on(target); }
};

class mm_resource_buffer_vertex : public mm_resource_buffer_type<mm_gl_array_buffer>
{
public:
    using mm_resource_buffer_type::mm_resource_buffer_type;
};

template <typename V>
class mm_resource_buffer_vertex_type : public mm_resource_buffer_vertex
{
public:
    explicit mm_resource_buffer_vertex_type(uint32_t vertex_count)
        : mm_resource_buffer_vertex(vertex_count, sizeof(V))
    {
    }

    V* vertices() { return reinterpret_cast<V*>(data); }
};

// u16 indices.
class mm_resource_buffer_index : public mm_resource_buffer_type<mm_gl_element_array_buffer>
{
public:
    explicit mm_resource_buffer_index(uint32_t index_count) : mm_resource_buffer_type(index_count, 2) {}

    uint16_t* indices() { return reinterpret_cast<uint16_t*>(data); }
};

// Per-instance records read by the shaders through a uniform block.
class mm_resource_buffer_instance : public mm_resource_buffer_type<mm_gl_uniform_buffer>
{
public:
    using mm_resource_buffer_type::mm_resource_buffer_type;
};
