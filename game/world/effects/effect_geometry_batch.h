#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_resource_manager_deferred;

// What the effect batch hands a vehicle body in one tick: the block of the body under the
// world position takes it.
struct effect_batch_record
{
    uint32_t vehicle_id = 0;
    uint32_t body_index = 0;
    mm_vec3_f64 position;
};

// A piece of effect geometry the world fills each tick: the billboards and the effects laid
// on vehicle bodies. Empty until its resources are made.
struct effect_geometry_batch
{
    // Quads a batch holds: 16384 vertices and 24576 indices.
    static constexpr uint32_t quad_capacity = 4096;
    // Position, uv and colour.
    static constexpr uint32_t vertex_size = 24;

    c_resource_handle geometry;
    uint32_t vertex_capacity = 0;
    uint32_t index_capacity = 0;
    float scale = 1.0f;
    // Collected for the current tick; emptied when the batch lets go of its resources.
    mm_queue<effect_batch_record> records;

    // The GPU geometry with its quad indices and zeroed vertices; a second call does nothing.
    void create_resources(c_resource_manager_deferred& resources);
    // Queues the geometry's release and empties the records; nothing to do when never made.
    void release_resources(c_resource_manager_deferred& resources);
};
