/*
 * Draws triangle lists as flat-coloured debug triangles, with the light worked into the colour
 * before drawing. The entry points for buffer queues and voxel chunks both lead to
 * debug_draw_lit_triangles, which checks the indices, moves the points by the transform and gets
 * one colour per triangle from debug_mesh_light and debug_mesh_shade_colour. The normal is read
 * untransformed, so the light turns with the mesh and does not stay fixed in the world.
 */
#include "game/vehicle/definitions/meshes/debug_draw_triangle_buffers.h"

#include "engine/platform/mm_debug_draw.h"
#include "game/vehicle/definitions/hull_geometry/voxel_mesh.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"

#include <cmath>

namespace
{

uint8_t lit_channel(uint8_t c, float scale)
{
    // Adding a half before the floor rounds to the nearest value: 201 at scale 0.5 gives 100.5 +
    // 0.5, so 101. The cast needs a scale from 0 to 1 to stay within a byte.
    return uint8_t(std::floor(float(c) * scale + 0.5f));
}

} // namespace

float debug_mesh_light(const mm_vf_pos_clr_normal& first_vertex)
{
    const float k = 1.0f / std::sqrt(35.0f);
    // The factor k brings the light direction to unit length, since 1 + 25 + 9 = 35. A normal of
    // (0, -1, 0) gives 5 / 5.916 = 0.845 and a light of about 0.92, the opposite normal about
    // 0.08.
    const float n_dot_l = (first_vertex.nx * 1.0f + first_vertex.ny * -5.0f + first_vertex.nz * 3.0f) * k;
    return 0.5f + 0.5f * n_dot_l;
}

mm_color8 debug_mesh_shade_colour(const debug_mesh_shade& shade, float t)
{
    // Normals are not renormalised by the mesh builders; keep the scale a colour can take.
    const float s = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {lit_channel(shade.colour.r, s * shade.red_green), lit_channel(shade.colour.g, s * shade.red_green),
            lit_channel(shade.colour.b, s), shade.alpha};
}

void debug_draw_lit_triangles(const mm_camera& camera, const mm_mat4_f64& transform,
                              const mm_queue<mm_vf_pos_clr_normal>& vertices, const mm_queue<uint16_t>& indices,
                              const debug_mesh_shade& shade)
{
    const uint32_t count = vertices.size();
    // Testing i + 2 against the size, not i against size - 2, keeps an empty list from wrapping
    // the unsigned count; one or two leftover indices are ignored.
    for (uint32_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const uint16_t a = indices.get(i);
        const uint16_t b = indices.get(i + 1);
        const uint16_t c = indices.get(i + 2);
        if (a >= count || b >= count || c >= count)
            continue;
        const mm_vf_pos_clr_normal& va = vertices.get(a);
        const mm_vf_pos_clr_normal& vb = vertices.get(b);
        const mm_vf_pos_clr_normal& vc = vertices.get(c);
        debug_draw_triangle(camera, math_mat4_f64_transform_point(transform, {va.x, va.y, va.z}),
                            math_mat4_f64_transform_point(transform, {vb.x, vb.y, vb.z}),
                            math_mat4_f64_transform_point(transform, {vc.x, vc.y, vc.z}),
                            debug_mesh_shade_colour(shade, debug_mesh_light(va)));
    }
}

void debug_draw_triangle_buffers(const mm_camera& camera, const mm_mat4_f64& transform,
                                 const mm_queue<const c_triangle_buffer*>& buffers, const mm_color8& colour)
{
    const debug_mesh_shade shade{colour, 1.0f, 255};
    for (const c_triangle_buffer* buffer : buffers)
        if (buffer != nullptr && buffer->indices.size() > 2)
            debug_draw_lit_triangles(camera, transform, buffer->vertices, buffer->indices, shade);
}

void debug_draw_voxel_mesh(const mm_camera& camera, const mm_mat4_f64& transform, const voxel_mesh& mesh,
                           const debug_mesh_shade& shade)
{
    for (const voxel_mesh_chunk* chunk : mesh.chunks)
        debug_draw_lit_triangles(camera, transform, chunk->vertices, chunk->indices, shade);
}
