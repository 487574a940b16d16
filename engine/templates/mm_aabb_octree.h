#pragma once

#include "engine/templates/mm_aabb_octree_core.h"

// The spatial index for things with extent: items with double-precision boxes, each owning
// a payload of type P that is deleted with it.
template <typename P>
class mm_aabb_octree : public mm_aabb_octree_core
{
public:
    explicit mm_aabb_octree(float extent = 1024.0f, float min_size = 4.0f)
        : mm_aabb_octree_core(extent, min_size, [](void* payload) { delete static_cast<P*>(payload); })
    {
    }

    // Indexes the box [min, max] and takes ownership of the payload. Returns the item, which
    // the caller keeps to remove it later; null when a coordinate is not finite, in which
    // case the payload has been deleted.
    mm_aabb_octree_item* insert(const mm_vec3_f64& min, const mm_vec3_f64& max, P* payload)
    {
        return insert_payload(min, max, payload);
    }

    static P* payload_of(const mm_aabb_octree_item* item) { return static_cast<P*>(item->payload); }
};
