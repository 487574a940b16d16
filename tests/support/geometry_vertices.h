#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_geometry_data.h"

#include <cstdint>
#include <cstring>

// Floats of a CPU-built geometry's vertex, read back for checks: `n` floats from byte `offset`.
template <uint32_t vertex_size>
inline float geometry_vertex_float(const mm_geometry_data<vertex_size>& data, uint32_t vertex, uint32_t offset)
{
    float f = 0.0f;
    std::memcpy(&f, data.vertices.data + uint64_t(vertex) * vertex_size + offset, sizeof(f));
    return f;
}

template <uint32_t vertex_size>
inline mm_vec3 geometry_vertex_position(const mm_geometry_data<vertex_size>& data, uint32_t vertex)
{
    return {geometry_vertex_float(data, vertex, 0), geometry_vertex_float(data, vertex, 4),
            geometry_vertex_float(data, vertex, 8)};
}
