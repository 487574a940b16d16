/*
 * Finds the first triangle of an indexed list that a ray meets, for mesh sets and for queue-backed
 * triangle buffers. Each public function wraps its storage in two small lambdas, and the shared
 * first_hit walks the triples, places the corners by the transform and stops at the first
 * intersection. The triangle number it returns lets the mesh set version look up a colour
 * afterwards.
 */
#include "game/vehicle/definitions/meshes/mesh_raycast.h"

#include "engine/foundation/geometry/mm_geometry_lines.h"
#include "game/vehicle/definitions/meshes/c_mesh_set.h"
#include "game/vehicle/definitions/meshes/c_triangle_buffer.h"

namespace
{

// The first triangle the ray hits, or -1. index(i) and vertex(i) read the lists; a
// triangle with an index past the vertices is passed over.
template <class index_fn, class vertex_fn>
int64_t first_hit(uint32_t index_count, const index_fn& index, uint32_t vertex_count, const vertex_fn& vertex,
                  const mm_ray& ray, const mm_mat4_f64& transform, bool reverse_winding, float& out_distance)
{
    // The product is taken in 64 bits so that a count near the 32-bit limit cannot wrap the test.
    // With 7 indices k takes 0 and 1, and the last index is never read.
    for (uint32_t k = 0; uint64_t(k) * 3 + 2 < index_count; ++k)
    {
        mm_triangle triangle;
        bool inside = true;
        for (uint32_t c = 0; c < 3; ++c)
        {
            const uint32_t i = index(3 * k + c);
            if (i >= vertex_count)
            {
                inside = false;
                break;
            }
            const mm_vf_pos_clr_normal& v = vertex(i);
            // Storing the corners in the order 2, 1, 0 swaps front and back, which undoes the flip
            // a mirroring transform gives the winding.
            const uint32_t corner = reverse_winding ? 2 - c : c;
            triangle.vertices[corner].position = math_mat4_f64_transform_point(transform, {v.x, v.y, v.z});
            triangle.vertices[corner].normal = {0.0f, 0.0f, 0.0f};
        }
        mm_geometry_hit hit;
        if (inside && math_ray_triangle_intersect(ray, triangle, hit))
        {
            // Written only on a hit; after a miss the caller's variable keeps its old value.
            out_distance = hit.distance;
            return k;
        }
    }
    return -1;
}

} // namespace

bool mesh_raycast_triangles(const c_mesh_set& set, const mm_ray& ray, const mm_mat4_f64& transform,
                            float& out_distance, bool reverse_winding, uint32_t& out_color)
{
    const auto index = [&set](uint32_t i) { return uint32_t(set.index_data.data[i]); };
    const auto vertex = [&set](uint32_t i) -> const mm_vf_pos_clr_normal& { return set.vertex_data.data[i]; };
    const int64_t k = first_hit(set.index_data.count, index, set.vertex_data.count, vertex, ray, transform,
                                reverse_winding, out_distance);
    if (k < 0)
        return false;
    // first_hit has already checked this index against the vertex count, so the lookup needs no
    // test of its own.
    out_color = set.vertex_data.data[set.index_data.data[3 * k]].color;
    return true;
}

bool geometry_raycast_triangles(const c_triangle_buffer& buffer, const mm_ray& ray, const mm_mat4_f64& transform,
                                float& out_distance)
{
    const auto index = [&buffer](uint32_t i) { return uint32_t(buffer.indices.get(i)); };
    const auto vertex = [&buffer](uint32_t i) -> const mm_vf_pos_clr_normal& { return buffer.vertices.get(i); };
    return first_hit(buffer.indices.size(), index, buffer.vertices.size(), vertex, ray, transform, false,
                     out_distance) >= 0;
}
