#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/templates/mm_quad_indices.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

// Geometry built on the CPU: vertices of `vertex_size` bytes (position as three floats
// first, the colour word at byte 12 where there is one) and u16 indices. Writes outside
// the vertices or indices held are skipped.
template <uint32_t vertex_size>
struct mm_geometry_data
{
    mm_byte_buffer vertices;
    mm_byte_buffer indices;
    uint32_t vertex_count = 0;
    uint32_t index_count = 0;

    // 16-byte aligned blocks of vertex count × vertex_size and index count × 2 bytes, none
    // for a count of 0. A count whose bytes would not fit in 32 bits gets no block and
    // becomes 0, so the counts never claim more than the blocks hold.
    mm_geometry_data(uint32_t vertices_wanted, uint32_t indices_wanted)
        : vertex_count(fits(vertices_wanted, vertex_size) ? vertices_wanted : 0),
          index_count(fits(indices_wanted, 2) ? indices_wanted : 0)
    {
        vertices.resize(vertex_count * vertex_size);
        indices.resize(index_count * 2);
    }

    // The indices of the first quad_count quads (see mm_quad_indices.h), as many as the
    // index block holds.
    void write_quad_indices(uint32_t quad_count)
    {
        const uint32_t room = index_count / 6;
        ::write_quad_indices(reinterpret_cast<uint16_t*>(indices.data), quad_count < room ? quad_count : room);
    }

    // min = +DBL_MAX and max = -DBL_MAX, widened by every vertex position.
    void compute_bounds(mm_aabb_f64& box) const
        requires(vertex_size == 28 || vertex_size == 52)
    {
        box.min = {DBL_MAX, DBL_MAX, DBL_MAX};
        box.max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
        for (uint32_t i = 0; i < vertex_count && (i + 1) * vertex_size <= vertices.size; ++i)
        {
            float p[3];
            std::memcpy(p, vertices.data + i * vertex_size, sizeof(p));
            double* lo[3] = {&box.min.x, &box.min.y, &box.min.z};
            double* hi[3] = {&box.max.x, &box.max.y, &box.max.z};
            for (int c = 0; c < 3; ++c)
            {
                if (p[c] < *lo[c])
                    *lo[c] = p[c];
                if (p[c] > *hi[c])
                    *hi[c] = p[c];
            }
        }
    }

    void set_color(uint32_t color)
        requires(vertex_size == 24 || vertex_size == 28)
    {
        for (uint32_t offset = 0; offset + vertex_size <= vertices.size; offset += vertex_size)
            std::memcpy(vertices.data + offset + 12, &color, 4);
    }

    // The colour word of one quad's four vertices.
    void set_quad_color(uint32_t quad, uint32_t color)
        requires(vertex_size == 24 || vertex_size == 28)
    {
        for (uint64_t v = uint64_t(quad) * 4; v < uint64_t(quad) * 4 + 4; ++v)
            if (v < vertex_count && (v + 1) * vertex_size <= vertices.size)
                std::memcpy(vertices.data + v * vertex_size + 12, &color, 4);
    }

    void set_quad_normal(uint32_t quad, float x, float y, float z)
        requires(vertex_size == 28)
    {
        const float n[3] = {x, y, z};
        for (uint32_t i = 0; i < 4; ++i)
            write_floats(quad * 4 + i, 16, n, 3);
    }

    // Positions in the plane z = 0: (x0, y0), (x0, y1), (x1, y1), (x1, y0).
    void set_quad_rect(uint32_t quad, float x0, float y0, float x1, float y1)
        requires(vertex_size == 24 || vertex_size == 28)
    {
        const float corners[4][3] = {{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y1, 0.0f}, {x1, y0, 0.0f}};
        for (uint32_t i = 0; i < 4; ++i)
            write_floats(quad * 4 + i, 0, corners[i], 3);
    }

    // Texture coordinates in the corner order of set_quad_rect.
    void set_quad_uv(uint32_t quad, float ua, float va, float ub, float vb)
        requires(vertex_size == 24)
    {
        const float corners[4][2] = {{ua, va}, {ua, vb}, {ub, vb}, {ub, va}};
        for (uint32_t i = 0; i < 4; ++i)
            write_floats(quad * 4 + i, 16, corners[i], 2);
    }

private:
    static bool fits(uint32_t count, uint32_t bytes_each) { return uint64_t(count) * bytes_each <= UINT32_MAX; }

    void write_floats(uint64_t vertex, uint32_t offset, const float* values, uint32_t n)
    {
        if (vertex >= vertex_count || (vertex + 1) * vertex_size > vertices.size)
            return;
        std::memcpy(vertices.data + vertex * vertex_size + offset, values, n * sizeof(float));
    }
};
