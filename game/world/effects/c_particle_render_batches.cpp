/*
 * Keeps six fixed-size quad geometries on the renderer and a byte array per batch in which a
 * frame's vertices are assembled. The geometries are created once, then each frame vertices are
 * written by index, the owner raises quad_counts itself, and upload copies the counted front of
 * the array into the geometry. The vertex size of a batch decides its layout, so creation, writing
 * and sending must agree on it. Streak batches share the geometries here but not the vertex
 * writer.
 */
#include "game/world/effects/c_particle_render_batches.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/world/effects/effect_geometry.h"

#include <cstring>

namespace
{
template <uint32_t vertex_size>
void particle_batches_create_one(c_resource_manager_deferred& resources, c_resource_handle& handle, bool preset_uv)
{
    effect_geometry_create<vertex_size>(resources, handle, c_particle_render_batches::max_quads,
                                        [preset_uv](mm_geometry_data<vertex_size>& data) {
                                            if (!preset_uv)
                                                return;
                                            // Same corner order as corners(): vertex 5 is the
                                            // second corner of the second quad and takes uv[1],
                                            // which is (0, 1).
                                            static const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                                            for (uint32_t i = 0; i < data.vertex_count; ++i)
                                                std::memcpy(data.vertices.data + uint64_t(i) * vertex_size +
                                                                c_particle_render_batches::coloured_uv,
                                                            uv[i % 4], sizeof(uv[0]));
                                        });
}

// `bytes` must already hold quads * 4 * vertex_size bytes, as nothing here checks it. Ten quads of
// 36-byte vertices copy 1440 bytes.
template <uint32_t vertex_size>
void particle_batches_send(c_resource_manager_deferred& resources, const c_resource_handle& handle,
                           const std::vector<uint8_t>& bytes, uint32_t quads)
{
    mm_geometry_data<vertex_size> data(quads * 4, 0);
    std::memcpy(data.vertices.data, bytes.data(), std::size_t(data.vertex_count) * vertex_size);
    resources.update_object_geometry_vertices(handle, data);
}
} // namespace


void c_particle_render_batches::create(c_resource_manager_deferred& resources)
{
    // The sizes given here have to match vertex_sizes, because upload picks its template from that
    // table.
    particle_batches_create_one<32>(resources, geometries[particle_batch_fire], false);
    particle_batches_create_one<36>(resources, geometries[particle_batch_flare], false);
    particle_batches_create_one<32>(resources, geometries[particle_batch_forest_fire], false);
    particle_batches_create_one<36>(resources, geometries[particle_batch_particle], true);
    particle_batches_create_one<28>(resources, geometries[particle_batch_streak], false);
    particle_batches_create_one<28>(resources, geometries[particle_batch_sixth], false);
}

void c_particle_render_batches::release(c_resource_manager_deferred& resources)
{
    for (c_resource_handle& handle : geometries)
        resources.destroy_object(handle);
}

void c_particle_render_batches::upload(c_resource_manager_deferred& resources, e_particle_batch batch)
{
    // The clamp keeps the copy within the array write_vertex allocates, even if a caller counted
    // past the limit.
    const uint32_t quads = quad_counts[batch] < max_quads ? quad_counts[batch] : max_quads;
    if (quads == 0 || geometries[batch].empty())
        return;
    // Turns the run-time vertex size into the template argument; every size other than 32 and 36
    // is sent as 28.
    switch (vertex_sizes[batch])
    {
    case 32:
        particle_batches_send<32>(resources, geometries[batch], vertices[batch], quads);
        break;
    case 36:
        particle_batches_send<36>(resources, geometries[batch], vertices[batch], quads);
        break;
    default:
        particle_batches_send<28>(resources, geometries[batch], vertices[batch], quads);
        break;
    }
}

void c_particle_render_batches::write_vertex(e_particle_batch batch, uint32_t vertex, const mm_vec3_f64& position,
                                             const mm_color8& colour, float u, float v, float dissolve,
                                             float random_a, float random_b)
{
    // A vertex index of 16384 or more is dropped without a sign, so callers test is_full before
    // counting a quad.
    const uint32_t size = vertex_sizes[batch];
    // The streak batches have layouts of their own.
    if (size < 32 || uint64_t(vertex) >= uint64_t(max_quads) * 4)
        return;
    // The CPU side is made on the first frame that draws into the batch.
    if (vertices[batch].empty())
        vertices[batch].assign(std::size_t(max_quads) * 4 * size, 0);
    uint8_t* at = vertices[batch].data() + uint64_t(vertex) * size;
    // Positions stay in double until this point and are narrowed to float only for the vertex.
    const float p[3] = {float(position.x), float(position.y), float(position.z)};
    std::memcpy(at, p, sizeof(p));
    uint32_t offset = 12;
    // Colour takes bytes 12 to 15 and pushes the uv to 16; without it the uv starts at 12. The
    // five floats then end exactly at 36 or 32.
    if (size == 36)
    {
        std::memcpy(at + offset, &colour, sizeof(colour));
        offset += 4;
    }
    const float rest[5] = {u, v, dissolve, random_a, random_b};
    std::memcpy(at + offset, rest, sizeof(rest));
}

// The corners lie on the camera axes, so the quad is a square standing on its tip. With unit axes
// and half = 0.5 its diagonal is 1 and its side about 0.71.
void c_particle_render_batches::corners(const mm_vec3& camera_up, const mm_vec3& camera_right, float half,
                                        particle_quad_corner out[4])
{
    out[0] = {{-camera_right.x * half, -camera_right.y * half, -camera_right.z * half}, 0.0f, 0.0f};
    out[1] = {{camera_up.x * half, camera_up.y * half, camera_up.z * half}, 0.0f, 1.0f};
    out[2] = {{camera_right.x * half, camera_right.y * half, camera_right.z * half}, 1.0f, 1.0f};
    out[3] = {{-camera_up.x * half, -camera_up.y * half, -camera_up.z * half}, 1.0f, 0.0f};
}
