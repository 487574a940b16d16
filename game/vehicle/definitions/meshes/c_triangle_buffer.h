#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>
#include <initializer_list>

struct surface_shape_record;

// Triangles of one block surface shape kind, generated under a transform: the plain
// polygon or pattern of the kind, or the outlined one with a dark rim, either with back
// faces added. Every triangle runs clockwise seen from the side of its vertex normal.
// Plain data, owned by whatever embeds it.
class c_triangle_buffer
{
public:
    // Vertex colours, 0xAABBGGRR.
    static constexpr uint32_t color_white = 0xFFFFFFFFu;
    static constexpr uint32_t color_rim = 0xFF282828u;
    static constexpr uint32_t color_disc = 0xFF404040u;
    static constexpr uint32_t color_marker = 0xFF969696u;

    // Three per triangle, indexing `vertices` in append order.
    mm_queue<uint16_t> indices;
    mm_queue<mm_vf_pos_clr_normal> vertices;
    // The transform of the last build.
    mm_mat4 transform;
    // The surface shape kind of the last build.
    uint32_t shape = 0;

    // The ring colour of the transmission kind (3) for a surface's "trans_type": 0 white,
    // 1 torque, 2 water, 3 electric, anything else black.
    static uint32_t transmission_color(uint32_t transmission);

    // Both replace the contents. Positions are transformed as points by the whole matrix,
    // normals by its upper 3 x 3 only, without renormalising. A kind above 66 leaves the
    // buffer empty but keeps the kind in `shape`.
    void build_shape(uint32_t kind, uint32_t transmission, const mm_mat4& transform, bool double_sided);
    void build_shape_outlined(uint32_t kind, uint32_t transmission, const mm_mat4& transform, bool double_sided);

private:
    // Stores the transform and the kind and empties both queues; returns false when the
    // kind has no geometry. Sets m_normal to the kind's transformed normal.
    bool start(uint32_t kind, const mm_mat4& transform);
    // A point of the canonical cell.
    void add_vertex(const mm_vec3& position, uint32_t color);
    void add_indices(std::initializer_list<uint16_t> list);
    // The transmission disc: the same in both generators.
    void add_transmission_disc(uint32_t transmission);
    // The marker of kind 4 or 5 in its colour inside a white frame reaching out to the
    // four frame corners: 12 vertices, 10 triangles.
    void add_framed_marker(uint32_t kind, const mm_vec3* frame);
    // Kinds 9 to 66 plain.
    void add_polygon(const surface_shape_record& record);
    // A polygon of 3 or 4 corners inside a rim down to its inset corners.
    void add_outlined_polygon(const mm_vec3* corners, const mm_vec3* insets, uint32_t count);
    // For every front triangle (a, b, c) the triangle (c + n, b + n, a + n), then a copy of
    // every front vertex with the normal negated.
    void add_back_faces();

    mm_vec3 m_normal;
};
