#pragma once

#include "engine/foundation/mm_byte_buffer.h"
#include "engine/foundation/mm_geometry_types.h"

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

    mm_geometry_data(uint32_t vertices_wanted, uint32_t indices_wanted)
        : vertex_count(vertices_wanted), index_count(indices_wanted)
    {
        vertices.resize(vertices_wanted * vertex_size);
        indices.resize(indices_wanted * 2);
    }

    // Quad k uses the vertices 4k .. 4k + 3 and the indices 4k + 1, 4k, 4k + 3, 4k + 3,
    // 4k + 2, 4k + 1: the triangles (a+1, a, a+3) and (a+3, a+2, a+1).
    void write_quad_indices(uint32_t quad_count)
    {
        for (uint32_t k = 0; k < quad_count && (k + 1) * 6 <= index_count; ++k)
        {
            uint16_t a = uint16_t(4 * k);
            const uint16_t quad[6] = {uint16_t(a + 1), a, uint16_t(a + 3), uint16_t(a + 3), uint16_t(a + 2),
                                      uint16_t(a + 1)};
            std::memcpy(indices.data + k * 12, quad, sizeof(quad));
        }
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
    void write_floats(uint64_t vertex, uint32_t offset, const float* values, uint32_t n)
    {
        if (vertex >= vertex_count || (vertex + 1) * vertex_size > vertices.size)
            return;
        std::memcpy(vertices.data + vertex * vertex_size + offset, values, n * sizeof(float));
    }
};
