#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

struct mm_aabb_quadtree_node;

// One indexed rectangle; mm_aabb_quadtree<P> reads its payload back with payload_of.
struct mm_aabb_quadtree_item
{
    mm_vec2 min;
    mm_vec2 max;
    mm_aabb_quadtree_node* node = nullptr;
    void* payload = nullptr;
};

struct mm_aabb_quadtree_node
{
    explicit mm_aabb_quadtree_node(mm_aabb_quadtree_node* parent_node = nullptr) : parent(parent_node) {}
    mm_aabb_quadtree_node(const mm_aabb_quadtree_node&) = delete;
    mm_aabb_quadtree_node& operator=(const mm_aabb_quadtree_node&) = delete;

    // The union of the boxes stored at or below the node; while empty is set the next
    // insert through the node overwrites it.
    mm_vec2 box_min;
    mm_vec2 box_max;
    mm_aabb_quadtree_node* parent = nullptr;
    mm_aabb_quadtree_node* children[4] = {};
    mm_queue<mm_aabb_quadtree_item*> items;
    uint8_t empty = 1;
};

// The box quadtree without its payload type: items with single-precision rectangles, each
// stored at the first node whose quarter extent is not larger than the item. Items live
// until the tree is cleared or destroyed.
class mm_aabb_quadtree_core
{
public:
    // Appends every item below node whose box overlaps [min, max] (touching counts),
    // children's items before the node's own; the queue is not cleared first.
    static void query_box(mm_queue<mm_aabb_quadtree_item*>& out, const mm_vec2& min, const mm_vec2& max,
                          const mm_aabb_quadtree_node& node);
    // Appends every item of the node's subtree, children 0 to 3 depth-first, then its own.
    static void collect_all(mm_queue<mm_aabb_quadtree_item*>& out, const mm_aabb_quadtree_node& node);

    // Empties the node's subtree, deleting its nodes, items and payloads; the node stays
    // with its box.
    void clear_node(mm_aabb_quadtree_node& node);
    void clear() { clear_node(root_node); }

    mm_aabb_quadtree_node& root() { return root_node; }
    const mm_aabb_quadtree_node& root() const { return root_node; }

    // The root square's centre and edge length, and the size below which items count as
    // that size. Owners set them before the first insert.
    mm_vec2 root_centre;
    float root_extent = 1024.0f;
    float min_item_size = 4.0f;

protected:
    using payload_deleter = void (*)(void* payload);

    mm_aabb_quadtree_core(float extent, float min_size, payload_deleter deleter);
    ~mm_aabb_quadtree_core();
    mm_aabb_quadtree_core(const mm_aabb_quadtree_core&) = delete;
    mm_aabb_quadtree_core& operator=(const mm_aabb_quadtree_core&) = delete;

    // Takes ownership of the payload. A box with a non-finite coordinate cannot be placed:
    // its payload is deleted and the result is null.
    mm_aabb_quadtree_item* insert_payload(const mm_vec2& min, const mm_vec2& max, void* payload);

private:
    mm_aabb_quadtree_item* insert_in_node(mm_aabb_quadtree_node& start, const mm_vec2& start_centre, float step,
                                          const mm_vec2& centre, float size, const mm_vec2& min,
                                          const mm_vec2& max, void* payload);

    payload_deleter delete_payload;
    mm_aabb_quadtree_node root_node;
};
