/*
 * Generates the outlined form of a surface shape kind: a dark rim between the outer corners and a
 * set of inset corners, with a white or marked area inside. It shares start, the disc, the framed
 * marker and the back faces with the plain generator. Rim and fill meet at the same points but use
 * separate vertices, which keeps the colour edge sharp.
 */
#include "game/vehicle/definitions/meshes/block_shape_corners.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"
#include "game/vehicle/definitions/surfaces/surface_shape_table.h"

using namespace block_shape_corners;

namespace
{

// The single-precision values nearest 1 / 8.3 and 1 / 8.6: the inset of the squares and
// of the triangles drawn by code.
const float square_inset = float(1.0 / 8.3);
const float triangle_inset = float(1.0 / 8.6);

// Every coordinate of +-0.125 moved to +-inset.
mm_vec3 pulled_in(const mm_vec3& p, float inset)
{
    // The comparison is exact, so a coordinate such as 0 passes unchanged.
    auto pull = [inset](float v) { return v == h ? inset : v == -h ? -inset : v; };
    return {pull(p.x), pull(p.y), pull(p.z)};
}

} // namespace

void c_triangle_buffer::add_outlined_polygon(const mm_vec3* corners, const mm_vec3* insets, uint32_t n)
{
    // For n = 4, vertices 0 to 3 are the outer corners, 4 to 7 the inset corners in the rim colour
    // and 8 to 11 the same in white. The rim step i = 3 wraps to j = 0 and gives 3, 0, 4, 4, 7, 3;
    // the fill is 8, 9, 10 and 10, 11, 8.
    for (uint32_t i = 0; i < n; ++i)
        add_vertex(corners[i], color_rim);
    for (uint32_t i = 0; i < n; ++i)
        add_vertex(insets[i], color_rim);
    for (uint32_t i = 0; i < n; ++i)
        add_vertex(insets[i], color_white);
    for (uint16_t i = 0; i < n; ++i)
    {
        uint16_t j = uint16_t((i + 1) % n);
        add_indices({i, j, uint16_t(n + j), uint16_t(n + j), uint16_t(n + i), i});
    }
    uint16_t inner = uint16_t(2 * n);
    add_indices({inner, uint16_t(inner + 1), uint16_t(inner + 2)});
    if (n == 4)
        add_indices({uint16_t(inner + 2), uint16_t(inner + 3), inner});
}

void c_triangle_buffer::build_shape_outlined(uint32_t kind, uint32_t transmission, const mm_mat4& new_transform,
                                             bool double_sided)
{
    if (!start(kind, new_transform))
        return;
    // The face's square inset in its plane.
    mm_vec3 square[4];
    // Only the signs of the face corners are used, which keeps square[i] next to face[i] as the
    // rim indices require.
    for (uint32_t i = 0; i < 4; ++i)
        square[i] = {face[i].x < 0.0f ? -square_inset : square_inset, h, face[i].z < 0.0f ? -square_inset : square_inset};
    switch (kind)
    {
    case surface_shape_square:
        add_outlined_polygon(face, square, 4);
        break;
    case surface_shape_triangle:
    {
        const mm_vec3 corners[3] = {face[0], face[1], face[3]};
        // The two ends of the slanted edge use the smaller triangle inset along one axis. With the
        // square inset there, the inner slant would lie on x + z = 0 like the outer one and leave
        // no rim; this way it lies on about x + z = -0.0042.
        const mm_vec3 insets[3] = {
            {-square_inset, h, -square_inset}, {triangle_inset, h, -square_inset}, {-square_inset, h, triangle_inset}};
        add_outlined_polygon(corners, insets, 3);
        break;
    }
    case surface_shape_transmission:
        // The disc has no rim, so this kind comes out the same as in the plain build.
        add_transmission_disc(transmission);
        break;
    case surface_shape_static:
    case surface_shape_weight:
    {
        // The marker framed by the inset square, then the rim around that.
        add_framed_marker(kind, square);
        // The framed marker has used vertices 0 to 11, so the rim's outer corners are 12 to 15 and
        // its inner ones 16 to 19.
        for (const mm_vec3& p : face)
            add_vertex(p, color_rim);
        for (const mm_vec3& p : square)
            add_vertex(p, color_rim);
        for (uint16_t i = 0; i < 4; ++i)
        {
            uint16_t j = uint16_t((i + 1) % 4);
            add_indices({uint16_t(12 + i), uint16_t(12 + j), uint16_t(16 + j), uint16_t(16 + j), uint16_t(16 + i),
                         uint16_t(12 + i)});
        }
        break;
    }
    case surface_shape_diagonal_square:
        for (const mm_vec3& p : diagonal_square)
            add_vertex(p, color_rim);
        for (const mm_vec3& p : diagonal_square)
            add_vertex(pulled_in(p, square_inset), color_rim);
        for (const mm_vec3& p : diagonal_square)
            add_vertex(pulled_in(p, square_inset), color_white);
        // The corners run in rows, so the rim follows the edges 0-1, 1-3, 3-2 and 2-0, and the
        // last six indices fill the white inside.
        add_indices({0, 1, 4, 4, 1, 5, 1, 3, 5, 5, 3, 7, 3, 2, 7, 7, 2, 6, 2, 0, 6, 6, 0, 4, 8, 9, 10, 10, 9, 11});
        break;
    case surface_shape_diagonal_triangle:
    case surface_shape_diagonal_inv_triangle:
    {
        const mm_vec3* corners = slanted_triangle(kind);
        for (uint32_t i = 0; i < 3; ++i)
            add_vertex(corners[i], color_rim);
        for (uint32_t i = 0; i < 3; ++i)
            add_vertex(pulled_in(corners[i], triangle_inset), color_rim);
        for (uint32_t i = 0; i < 3; ++i)
            add_vertex(pulled_in(corners[i], triangle_inset), color_white);
        // Rim strips along the edges 2-0, 0-1 and 1-2, then the white triangle 6, 7, 8.
        add_indices({2, 0, 5, 5, 0, 3, 0, 1, 3, 3, 1, 4, 1, 2, 4, 4, 2, 5, 6, 7, 8});
        break;
    }
    default:
    {
        const surface_shape_record& record = surface_shape_table()[kind];
        add_outlined_polygon(record.corners, record.inset_corners, record.corner_count);
        break;
    }
    }
    if (double_sided)
        add_back_faces();
}
