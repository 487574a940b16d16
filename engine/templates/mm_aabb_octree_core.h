#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

struct mm_aabb_octree_node;

// One indexed box. The payload's type is known to the typed tree (mm_aabb_octree<P>),
// which reads it back with payload_of.
struct mm_aabb_octree_item
{
    mm_vec3_f64 min;
    mm_vec3_f64 max;
    mm_aabb_octree_node* node = nullptr;
    void* payload = nullptr;
};

struct mm_aabb_octree_node
{
    explicit mm_aabb_octree_node(mm_aabb_octree_node* parent_node = nullptr) : parent(parent_node) {}
    mm_aabb_octree_node(const mm_aabb_octree_node&) = delete;
    mm_aabb_octree_node& operator=(const mm_aabb_octree_node&) = delete;

    // The union of the boxes stored at or below the node; meaningless while empty is set.
    mm_vec3_f64 bounds_min;
    mm_vec3_f64 bounds_max;
    mm_aabb_octree_node* parent = nullptr;
    mm_aabb_octree_node* children[8] = {};
    mm_queue<mm_aabb_octree_item*> items;
    // No items and no children.
    uint8_t empty = 1;
};

// The box octree without its payload type: one set of routines serves every instance.
// Each item is stored at the first node on its path whose quarter extent is not larger
// than the item, and every node's bounds enclose what lies at or below it, so queries
// reject whole subtrees. Routing uses single-precision centres and sizes; stored boxes and
// all tests are double.
class mm_aabb_octree_core
{
public:
    using payload_deleter = void (*)(void* payload);

    // Removes the item (found by a scan of its node's queue), deleting it with its payload,
    // and prunes the nodes left empty; the root stays.
    void remove(mm_aabb_octree_item* item);

    // Appends every item whose box overlaps the query box (touching counts); the queue is
    // not cleared first.
    void query_box(mm_queue<mm_aabb_octree_item*>& out, const mm_aabb_f64& box) const;

    // Appends every item that lies behind none of the planes (an empty list takes all).
    void query_planes(mm_queue<mm_aabb_octree_item*>& out, const mm_array<mm_plane>& planes) const;

    // Empties the node's subtree, deleting its nodes, items and payloads; the node stays.
    void clear_node(mm_aabb_octree_node& node);

    mm_aabb_octree_node& root() { return root_node; }
    const mm_aabb_octree_node& root() const { return root_node; }

    // The root cube's centre and edge length, and the size below which items count as
    // that size. Owners set them before the first insert.
    mm_vec3 root_centre;
    float root_extent = 1024.0f;
    float min_item_size = 4.0f;

protected:
    mm_aabb_octree_core(float extent, float min_size, payload_deleter deleter);
    ~mm_aabb_octree_core();
    mm_aabb_octree_core(const mm_aabb_octree_core&) = delete;
    mm_aabb_octree_core& operator=(const mm_aabb_octree_core&) = delete;

    // Takes ownership of the payload. A box with a non-finite coordinate cannot be placed:
    // its payload is deleted and the result is null.
    mm_aabb_octree_item* insert_payload(const mm_vec3_f64& min, const mm_vec3_f64& max, void* payload);

private:
    mm_aabb_octree_item* insert_in_node(mm_aabb_octree_node& start, const mm_vec3& start_centre, float step,
                                        const mm_vec3& centre, float size, const mm_vec3_f64& min,
                                        const mm_vec3_f64& max, void* payload);
    mm_aabb_octree_item* store_item(mm_aabb_octree_node& node, const mm_vec3_f64& min, const mm_vec3_f64& max,
                                    void* payload);
    static void recompute_bounds(mm_aabb_octree_node& node);
    static void query_in_node(const mm_aabb_octree_node& node, mm_queue<mm_aabb_octree_item*>& out,
                              const mm_aabb_f64& box);
    static void collect_all(const mm_aabb_octree_node& node, mm_queue<mm_aabb_octree_item*>& out);
    static void query_planes_in_node(const mm_aabb_octree_node& node, mm_queue<mm_aabb_octree_item*>& out,
                                     const mm_plane* planes, uint32_t plane_count);
    void delete_items(mm_aabb_octree_node& node);

    payload_deleter delete_payload;
    mm_aabb_octree_node root_node;
};
