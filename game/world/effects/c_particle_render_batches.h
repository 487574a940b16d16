#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"

#include <cstdint>
#include <vector>

class c_resource_manager_deferred;

// The batches the particle system fills each frame, in the order of their geometries.
enum e_particle_batch : uint32_t
{
    particle_batch_fire = 0,
    particle_batch_flare,
    particle_batch_forest_fire,
    particle_batch_particle,
    particle_batch_streak,
    particle_batch_sixth,
    particle_batch_count
};

// One camera-facing corner: its offset from the centre and its uv.
struct particle_quad_corner
{
    mm_vec3 offset{};
    float u = 0.0f;
    float v = 0.0f;
};

// The six dynamic geometries every particle effect is drawn from, each with room for 4096
// quads, and the CPU-side vertices of the frame being built.
class c_particle_render_batches
{
public:
    static constexpr uint32_t max_quads = 4096;
    // Bytes of a vertex per batch: fire and forest fire carry no colour.
    static constexpr uint32_t vertex_sizes[particle_batch_count] = {32, 36, 32, 36, 28, 28};
    // Offsets in a 36-byte vertex (position, colour, uv, dissolve, two random values) and in
    // a 32-byte one (the same without colour).
    static constexpr uint32_t coloured_uv = 16;
    static constexpr uint32_t plain_uv = 12;

    c_resource_handle geometries[particle_batch_count];
    uint32_t quad_counts[particle_batch_count] = {};
    std::vector<uint8_t> vertices[particle_batch_count];

    // The six geometries with their quad indices; the particle batch's uv preset per quad.
    void create(c_resource_manager_deferred& resources);
    // Hands the six geometries back to the resource manager.
    void release(c_resource_manager_deferred& resources);
    // Sends the batch's quads when it holds any.
    void upload(c_resource_manager_deferred& resources, e_particle_batch batch);
    bool is_full(e_particle_batch batch) const { return quad_counts[batch] >= max_quads; }

    // One vertex: the position, the colour where the batch has one, uv, dissolve and the two
    // random values.
    void write_vertex(e_particle_batch batch, uint32_t vertex, const mm_vec3_f64& position, const mm_color8& colour,
                      float u, float v, float dissolve, float random_a, float random_b);

    // The shared corner rule: -R, +U, +R, -U times `half`, uv (0, 0), (0, 1), (1, 1), (1, 0).
    static void corners(const mm_vec3& camera_up, const mm_vec3& camera_right, float half,
                        particle_quad_corner out[4]);
};
