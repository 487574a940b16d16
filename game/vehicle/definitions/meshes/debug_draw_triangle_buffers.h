#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class c_triangle_buffer;
class mm_camera;
class voxel_mesh;

// Solid debug drawing of meshes under one fixed light, so that their shape reads without
// a lighting pass: each triangle takes t = 0.5 + 0.5 (n · L) from the normal n of its first
// vertex, L = (1, -5, 3) / sqrt(35).

// How a lit triangle is coloured: each of red and green is floor(c · t · red_green + 0.5),
// blue floor(c · t + 0.5), alpha as given.
struct debug_mesh_shade
{
    mm_color8 colour;
    float red_green = 1.0f;
    uint8_t alpha = 255;
};

float debug_mesh_light(const mm_vf_pos_clr_normal& first_vertex);
mm_color8 debug_mesh_shade_colour(const debug_mesh_shade& shade, float t);

// Every index triple of the list in order, its points under the transform; triples
// reaching past the vertices are skipped.
void debug_draw_lit_triangles(const mm_camera& camera, const mm_mat4_f64& transform,
                              const mm_queue<mm_vf_pos_clr_normal>& vertices, const mm_queue<uint16_t>& indices,
                              const debug_mesh_shade& shade);
// The buffers with more than two indices, opaque in the lit colour.
void debug_draw_triangle_buffers(const mm_camera& camera, const mm_mat4_f64& transform,
                                 const mm_queue<const c_triangle_buffer*>& buffers, const mm_color8& colour);
// Every chunk of the mesh.
void debug_draw_voxel_mesh(const mm_camera& camera, const mm_mat4_f64& transform, const voxel_mesh& mesh,
                           const debug_mesh_shade& shade);
