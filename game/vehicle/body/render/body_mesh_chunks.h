#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/render/c_resource_handle.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_vertex_formats.h"

#include <cstdint>

class c_resource_manager_deferred;

// Every baked body mesh part keeps its vertex count at or below this so that its indices
// fit 16 bits.
constexpr uint32_t body_mesh_max_vertices = 0xfffe;
// Chunks are cubes of this many voxels on a side, at multiples of it.
constexpr int32_t body_mesh_chunk_size = 16;

// One part's worth of CPU geometry in three sets: 0 opaque, 1 glass, 2 additive light.
struct body_mesh_geometry_entry
{
    mm_queue<mm_vf_pos_clr_normal> vertices[3];
    mm_queue<uint16_t> indices[3];

    uint32_t total_vertex_count() const
    {
        return vertices[0].size() + vertices[1].size() + vertices[2].size();
    }
};

// The geometry built for one chunk, before upload.
struct body_mesh_built_chunk
{
    mm_vec3_s32 position;
    mm_queue_owned<body_mesh_geometry_entry> entries;

    // True when the first entry's opaque set holds vertices.
    bool has_vertices() const;
};

// A chunk a body mesh holds: [min, max) in voxels, max = min + 16.
struct body_mesh_chunk_key
{
    mm_vec3_s32 min;
    mm_vec3_s32 max;
};

// One uploaded part: the opaque, glass and additive geometry (each empty when its set was)
// and the bounds of the opaque vertices in body metres.
struct body_mesh_part
{
    c_resource_handle geometry[3];
    mm_aabb_f64 bounds;
};

struct body_mesh_chunk
{
    mm_queue_owned<body_mesh_part> parts;
    mm_aabb_f64 bounds;
    mm_vec3_s32 key;
};

// The uploaded chunks of one body mesh, with their joint bounds; the renderer walks them.
struct body_mesh_chunk_list
{
    mm_queue_owned<body_mesh_chunk> chunks;
    mm_aabb_f64 bounds;
};

body_mesh_chunk& body_mesh_chunk_find_or_add(body_mesh_chunk_list& list, const mm_vec3_s32& key);
// Releases the chunk's parts and erases it, keeping the order of the rest.
void body_mesh_chunks_remove(body_mesh_chunk_list& list, c_resource_manager_deferred& resources,
                             const mm_vec3_s32& key);
void body_mesh_chunks_release_all(body_mesh_chunk_list& list, c_resource_manager_deferred& resources);
// Chunk bounds over their parts, list bounds over the chunks; empty ones stay inverted
// (min +DBL_MAX, max -DBL_MAX).
void body_mesh_chunks_update_bounds(body_mesh_chunk_list& list);

body_mesh_part& body_mesh_part_add(body_mesh_chunk& chunk);
// Queues the entry's sets as the part's geometry; nothing when the opaque set is empty.
void body_mesh_part_upload(body_mesh_part& part, c_resource_manager_deferred& resources,
                           const body_mesh_geometry_entry& entry);
void body_mesh_parts_release(body_mesh_chunk& chunk, c_resource_manager_deferred& resources);
// Adds and uploads one part per entry whose opaque set holds indices and vertices.
void body_mesh_chunk_upload_entries(body_mesh_chunk& chunk, c_resource_manager_deferred& resources,
                                    const body_mesh_built_chunk& built);
