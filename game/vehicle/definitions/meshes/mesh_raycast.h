#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

class c_mesh_set;
class c_triangle_buffer;

// Picking rays against triangle lists placed by a transform. Only the front of a triangle
// is hit (the side from which its vertices run clockwise), and the first triangle in index
// order that the ray meets wins, even when a later one is nearer. The distance is in units
// of the ray direction's length.

// Against every triangle of the set, whatever its class. With reverse_winding each
// triangle is tested the other way round (for mirroring transforms). The colour is that of
// the triangle's first vertex.
bool mesh_raycast_triangles(const c_mesh_set& set, const mm_ray& ray, const mm_mat4_f64& transform,
                            float& out_distance, bool reverse_winding, uint32_t& out_color);

bool geometry_raycast_triangles(const c_triangle_buffer& buffer, const mm_ray& ray, const mm_mat4_f64& transform,
                                float& out_distance);
