#pragma once

#include "engine/templates/mm_aabb_quadtree_core.h"

// Items with single-precision rectangles on the ground plane, each owning a payload of type
// P that is deleted when the tree is cleared or destroyed.
template <typename P>
class mm_aabb_quadtree : public mm_aabb_quadtree_core
{
public:
    explicit mm_aabb_quadtree(float extent = 1024.0f, float min_size = 4.0f)
        : mm_aabb_quadtree_core(extent, min_size, [](void* payload) { delete static_cast<P*>(payload); })
    {
    }

    // Indexes the rectangle [min, max] and takes ownership of the payload. Returns the item,
    // owned by the tree; null when a coordinate is not finite, in which case the payload has
    // been deleted.
    mm_aabb_quadtree_item* insert(const mm_vec2& min, const mm_vec2& max, P* payload)
    {
        return insert_payload(min, max, payload);
    }

    static P* payload_of(const mm_aabb_quadtree_item* item) { return static_cast<P*>(item->payload); }
};
