#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/render/mm_resource.h"

#include <cstdint>
#include <vector>

// A vertex buffer and a u16 index buffer created together and filled from pending byte
// blocks at each `update`. Drawing code reads the GL names and the uploaded index count.
class mm_resource_geometry : public mm_resource
{
public:
    // Pending data; an empty block means nothing is pending.
    mm_byte_buffer pending_vertices;
    mm_byte_buffer pending_indices;
    uint32_t pending_vertex_stride = 0;
    uint32_t pending_vertex_count = 0;
    uint32_t pending_index_count = 0;
    uint32_t vertex_stride = 0;
    uint32_t vertex_count = 0;
    uint32_t index_count = 0;
    uint32_t gl_vertex_buffer = 0;
    uint32_t gl_index_buffer = 0;
    // The box of the first three floats of every uploaded vertex, where the position
    // attribute reads; false when nothing is uploaded or a coordinate is not finite.
    bool has_position_box = false;
    mm_vec3 position_min{};
    mm_vec3 position_max{};
    // The same box for each run of chunk_indices indices from the first, over the vertices
    // they name; kept only when the vertices and indices were uploaded together and every
    // index names an uploaded vertex, empty otherwise.
    static constexpr uint32_t chunk_indices = 768;
    struct chunk_box
    {
        mm_vec3 min;
        mm_vec3 max;
    };
    std::vector<chunk_box> chunk_boxes;

    // Hand the blocks over for the next `update`.
    void set_pending_vertices(mm_byte_buffer&& bytes, uint32_t stride, uint32_t count);
    void set_pending_indices(mm_byte_buffer&& bytes, uint32_t count);

    void create(mm_file_system& files) override;
    // A pending block shorter than its count says is dropped without upload.
    void update() override;
    void release_gl() override;

private:
    // The vertex and index shares of byte_total.
    uint32_t m_vertex_bytes = 0;
    uint32_t m_index_bytes = 0;
};
