/*
 * Keeps the uploaded mesh chunks of a body: finds or adds them by voxel position, uploads built
 * geometry into their parts, frees the parts and recomputes the bounds. Chunks own parts and parts
 * hold three geometry handles, which must be destroyed through the resource manager before their
 * part is dropped. Uploading only adds parts, and the bounds change only in
 * body_mesh_chunks_update_bounds, so callers release old parts first and update the bounds last.
 */
#include "game/vehicle/body/render/body_mesh_chunks.h"

#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace
{

// An inverted box is the neutral start for widen: the first real box replaces all six limits, and
// widening by another inverted box changes nothing.
void set_inverted(mm_aabb_f64& box)
{
    box.min = {DBL_MAX, DBL_MAX, DBL_MAX};
    box.max = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
}

void widen(mm_aabb_f64& box, const mm_aabb_f64& other)
{
    box.min = {std::min(box.min.x, other.min.x), std::min(box.min.y, other.min.y), std::min(box.min.z, other.min.z)};
    box.max = {std::max(box.max.x, other.max.x), std::max(box.max.y, other.max.y), std::max(box.max.z, other.max.z)};
}

bool same_key(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

bool body_mesh_built_chunk::has_vertices() const
{
    // A chunk whose first entry holds only glass or additive vertices therefore counts as empty.
    return entries.size() != 0 && entries.get(0)->vertices[0].size() != 0;
}

body_mesh_chunk& body_mesh_chunk_find_or_add(body_mesh_chunk_list& list, const mm_vec3_s32& key)
{
    // The linear search keeps keys unique in the list, which lets body_mesh_chunks_remove stop at
    // its first match.
    for (body_mesh_chunk* chunk : list.chunks)
        if (same_key(chunk->key, key))
            return *chunk;
    auto* chunk = new body_mesh_chunk();
    chunk->key = key;
    list.chunks.push_back_owned(chunk);
    return *chunk;
}

void body_mesh_chunks_remove(body_mesh_chunk_list& list, c_resource_manager_deferred& resources,
                             const mm_vec3_s32& key)
{
    for (uint32_t i = 0; i < list.chunks.size(); ++i)
    {
        body_mesh_chunk* chunk = list.chunks.get(i);
        if (!same_key(chunk->key, key))
            continue;
        // The handles go first, since they are stored in the parts that are lost with the chunk.
        body_mesh_parts_release(*chunk, resources);
        list.chunks.remove_at(i);
        return;
    }
}

void body_mesh_chunks_release_all(body_mesh_chunk_list& list, c_resource_manager_deferred& resources)
{
    for (body_mesh_chunk* chunk : list.chunks)
        body_mesh_parts_release(*chunk, resources);
    list.chunks.clear();
}

void body_mesh_chunks_update_bounds(body_mesh_chunk_list& list)
{
    set_inverted(list.bounds);
    for (body_mesh_chunk* chunk : list.chunks)
    {
        // Chunk bounds must be finished before they widen the list's; an empty chunk stays
        // inverted and leaves the list's bounds alone.
        set_inverted(chunk->bounds);
        for (body_mesh_part* part : chunk->parts)
            widen(chunk->bounds, part->bounds);
        widen(list.bounds, chunk->bounds);
    }
}

body_mesh_part& body_mesh_part_add(body_mesh_chunk& chunk)
{
    auto* part = new body_mesh_part();
    chunk.parts.push_back_owned(part);
    return *part;
}

void body_mesh_part_upload(body_mesh_part& part, c_resource_manager_deferred& resources,
                           const body_mesh_geometry_entry& entry)
{
    // The opaque set decides for all three: an entry with glass but no opaque geometry uploads
    // nothing.
    if (entry.indices[0].size() == 0 || entry.vertices[0].size() == 0)
        return;
    for (int set = 0; set < 3; ++set)
    {
        const uint32_t vertex_count = entry.vertices[set].size();
        const uint32_t index_count = entry.indices[set].size();
        if (vertex_count == 0 || index_count == 0)
            continue;
        resources.create_object_geometry(part.geometry[set]);
        mm_geometry_data<sizeof(mm_vf_pos_clr_normal)> data(vertex_count, index_count);
        for (uint32_t i = 0; i < data.vertex_count; ++i)
            std::memcpy(data.vertices.data + i * sizeof(mm_vf_pos_clr_normal), entry.vertices[set].at(i),
                        sizeof(mm_vf_pos_clr_normal));
        for (uint32_t i = 0; i < data.index_count; ++i)
            std::memcpy(data.indices.data + i * 2, entry.indices[set].at(i), 2);
        if (set == 0)
            data.compute_bounds(part.bounds);
        resources.update_object_geometry(part.geometry[set], data);
    }
}

void body_mesh_parts_release(body_mesh_chunk& chunk, c_resource_manager_deferred& resources)
{
    for (body_mesh_part* part : chunk.parts)
        for (c_resource_handle& handle : part->geometry)
            resources.destroy_object(handle);
    chunk.parts.clear();
}

void body_mesh_chunk_upload_entries(body_mesh_chunk& chunk, c_resource_manager_deferred& resources,
                                    const body_mesh_built_chunk& built)
{
    for (const body_mesh_geometry_entry* entry : built.entries)
    {
        // Tested before a part is added, because the upload would return early and leave a part
        // whose bounds were never computed, which would then widen the chunk's.
        if (entry->indices[0].size() == 0 || entry->vertices[0].size() == 0)
            continue;
        body_mesh_part_upload(body_mesh_part_add(chunk), resources, *entry);
    }
}
