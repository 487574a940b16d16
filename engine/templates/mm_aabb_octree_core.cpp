/*
 * Stores boxes in a loose octree and finds those that overlap a box or are not behind a set of
 * planes. Insertion picks a node from the item's centre and size, widening the bounds of each node
 * it passes; removal walks back up, pruning empty nodes and shrinking bounds. Queries trust those
 * bounds rather than the nominal cubes, so an item that sticks out of its cube, or lies outside
 * the root cube, is still found. The tree owns nodes, items and payloads, and frees payloads
 * through the deleter given at construction.
 */
#include "engine/templates/mm_aabb_octree_core.h"

#include "engine/foundation/geometry/mm_geometry_box.h"

#include <cmath>

namespace
{

// Deep enough for any sane extent and minimum size; it keeps a degenerate pair (a minimum
// size of 0, say) from descending until the step underflows.
constexpr int max_insert_depth = 32;

bool is_finite(const mm_vec3_f64& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Must run before the caller clears `empty`: that flag tells it to take the box as it is instead
// of merging with meaningless bounds.
void grow(mm_aabb_octree_node& node, const mm_vec3_f64& min, const mm_vec3_f64& max)
{
    if (node.empty)
    {
        node.bounds_min = min;
        node.bounds_max = max;
        return;
    }
    mm_vec3_f64& a = node.bounds_min;
    mm_vec3_f64& b = node.bounds_max;
    a = {min.x < a.x ? min.x : a.x, min.y < a.y ? min.y : a.y, min.z < a.z ? min.z : a.z};
    b = {max.x > b.x ? max.x : b.x, max.y > b.y ? max.y : b.y, max.z > b.z ? max.z : b.z};
}

// Like grow, but `first` marks the start of a fresh union, so old bounds are overwritten rather
// than widened.
void merge(mm_vec3_f64& a, mm_vec3_f64& b, const mm_vec3_f64& min, const mm_vec3_f64& max, bool& first)
{
    if (first)
    {
        a = min;
        b = max;
        first = false;
        return;
    }
    a = {min.x < a.x ? min.x : a.x, min.y < a.y ? min.y : a.y, min.z < a.z ? min.z : a.z};
    b = {max.x > b.x ? max.x : b.x, max.y > b.y ? max.y : b.y, max.z > b.z ? max.z : b.z};
}

bool has_children(const mm_aabb_octree_node& node)
{
    for (const mm_aabb_octree_node* child : node.children)
    {
        if (child != nullptr)
            return true;
    }
    return false;
}

bool is_empty(const mm_aabb_octree_node& node)
{
    return node.items.empty() && !has_children(node);
}

// Written as overlap tests, so that a NaN query overlaps nothing.
bool overlaps(const mm_vec3_f64& min, const mm_vec3_f64& max, const mm_aabb_f64& q)
{
    return min.x <= q.max.x && max.x >= q.min.x && min.y <= q.max.y && max.y >= q.min.y && min.z <= q.max.z &&
           max.z >= q.min.z;
}

bool lies_inside(const mm_vec3_f64& min, const mm_vec3_f64& max, const mm_aabb_f64& q)
{
    return min.x >= q.min.x && min.y >= q.min.y && min.z >= q.min.z && max.x <= q.max.x && max.y <= q.max.y &&
           max.z <= q.max.z;
}

// With no planes nothing is behind, so the plane query then returns every item. A box outside the
// volume but not wholly behind any single plane also passes.
bool behind_any(const mm_vec3_f64& min, const mm_vec3_f64& max, const mm_plane* planes, uint32_t plane_count)
{
    mm_aabb_f64 box = {min, max};
    for (uint32_t i = 0; i < plane_count; ++i)
    {
        if (math_aabb_f64_behind_plane(box, planes[i]))
            return true;
    }
    return false;
}

} // namespace

mm_aabb_octree_core::mm_aabb_octree_core(float extent, float min_size, payload_deleter deleter)
    : root_extent(extent), min_item_size(min_size), delete_payload(deleter)
{
}

mm_aabb_octree_core::~mm_aabb_octree_core()
{
    clear_node(root_node);
}

mm_aabb_octree_item* mm_aabb_octree_core::insert_payload(const mm_vec3_f64& min, const mm_vec3_f64& max,
                                                         void* payload)
{
    // Infinite or NaN coordinates would spoil the bounds of every node on the path, so the box is
    // refused before the tree is touched.
    if (!is_finite(min) || !is_finite(max))
    {
        delete_payload(payload);
        return nullptr;
    }
    mm_vec3 centre = {float(min.x + max.x) * 0.5f, float(min.y + max.y) * 0.5f, float(min.z + max.z) * 0.5f};
    double largest = max.x - min.x;
    if (max.y - min.y > largest)
        largest = max.y - min.y;
    if (max.z - min.z > largest)
        largest = max.z - min.z;
    float size = float(largest);
    // The floor limits how deep small items go: with extent 1024 and minimum 4, a point-sized item
    // stops six levels down, where the step has fallen from 256 to 4.
    if (size < min_item_size)
        size = min_item_size;
    return insert_in_node(root_node, root_centre, root_extent * 0.25f, centre, size, min, max, payload);
}

// The step is both the size limit and the distance to the child centres. With extent 1024, an item
// of size 10 descends at steps 256, 128, 64, 32 and 16 and is stored when the step reaches 8, in a
// node of edge 32. At least one level is passed only if the item is smaller than the first step;
// otherwise it stays in the start node.
mm_aabb_octree_item* mm_aabb_octree_core::insert_in_node(mm_aabb_octree_node& start, const mm_vec3& start_centre,
                                                         float step, const mm_vec3& centre, float size,
                                                         const mm_vec3_f64& min, const mm_vec3_f64& max,
                                                         void* payload)
{
    // Descends while the item is smaller than the step (a quarter of the node's extent).
    mm_aabb_octree_node* node = &start;
    mm_vec3 n = start_centre;
    for (int depth = 0; step > size && depth < max_insert_depth; ++depth, step *= 0.5f)
    {
        grow(*node, min, max);
        bool ux = centre.x >= n.x;
        bool uy = centre.y >= n.y;
        bool uz = centre.z >= n.z;
        // One bit per axis, set on the upper side; a centre exactly on the dividing plane counts
        // as upper. Around the origin, centre (10, -5, 3) gives 1 + 0 + 4 = child 5.
        mm_aabb_octree_node*& child = node->children[int(ux) | int(uy) << 1 | int(uz) << 2];
        if (child == nullptr)
        {
            child = new mm_aabb_octree_node(node);
            child->bounds_min = min;
            child->bounds_max = max;
        }
        n = {ux ? n.x + step : n.x - step, uy ? n.y + step : n.y - step, uz ? n.z + step : n.z - step};
        // Cleared only after grow has used it; from here on the node has at least one child.
        node->empty = 0;
        node = child;
    }
    return store_item(*node, min, max, payload);
}

mm_aabb_octree_item* mm_aabb_octree_core::store_item(mm_aabb_octree_node& node, const mm_vec3_f64& min,
                                                     const mm_vec3_f64& max, void* payload)
{
    grow(node, min, max);
    node.empty = 0;
    // The item keeps its node so that remove can start there without searching the tree.
    mm_aabb_octree_item* item = new mm_aabb_octree_item{min, max, &node, payload};
    node.items.push_back(item);
    return item;
}

// The item pointer is invalid afterwards. The walk goes all the way to the root even when nothing
// is pruned, because losing a box can shrink the bounds of every ancestor.
void mm_aabb_octree_core::remove(mm_aabb_octree_item* item)
{
    if (item == nullptr || item->node == nullptr)
        return;
    mm_aabb_octree_node* node = item->node;
    for (uint32_t i = 0; i < node->items.size(); ++i)
    {
        if (node->items.get(i) == item)
        {
            node->items.erase(i);
            delete_payload(item->payload);
            delete item;
            break;
        }
    }
    node->empty = is_empty(*node);
    recompute_bounds(*node);
    while (node->parent != nullptr)
    {
        mm_aabb_octree_node* parent = node->parent;
        if (node->empty)
        {
            // The parent's slot is cleared before the node is deleted, and its empty flag is
            // worked out afterwards, so that pruning can carry on upwards.
            for (mm_aabb_octree_node*& child : parent->children)
            {
                if (child == node)
                    child = nullptr;
            }
            delete node;
            parent->empty = is_empty(*parent);
        }
        recompute_bounds(*parent);
        node = parent;
    }
}

// Looks only at direct children and own items, so the children's bounds must already be right;
// remove ensures this by working from the bottom up.
void mm_aabb_octree_core::recompute_bounds(mm_aabb_octree_node& node)
{
    if (node.empty)
        return;
    bool first = true;
    for (const mm_aabb_octree_node* child : node.children)
    {
        if (child != nullptr)
            merge(node.bounds_min, node.bounds_max, child->bounds_min, child->bounds_max, first);
    }
    for (const mm_aabb_octree_item* item : node.items)
        merge(node.bounds_min, node.bounds_max, item->min, item->max, first);
}

void mm_aabb_octree_core::query_box(mm_queue<mm_aabb_octree_item*>& out, const mm_aabb_f64& box) const
{
    query_in_node(root_node, out, box);
}

void mm_aabb_octree_core::query_in_node(const mm_aabb_octree_node& node, mm_queue<mm_aabb_octree_item*>& out,
                                        const mm_aabb_f64& box)
{
    if (!overlaps(node.bounds_min, node.bounds_max, box))
        return;
    // Everything below is enclosed by these bounds, so the whole subtree can be taken without
    // testing single boxes.
    if (lies_inside(node.bounds_min, node.bounds_max, box))
    {
        collect_all(node, out);
        return;
    }
    for (const mm_aabb_octree_node* child : node.children)
    {
        if (child != nullptr)
            query_in_node(*child, out, box);
    }
    // Overlapping node bounds prove nothing about a single item, since the union can cover gaps
    // between boxes; hence the test for each one.
    for (mm_aabb_octree_item* item : node.items)
    {
        if (overlaps(item->min, item->max, box))
            out.push_back(item);
    }
}

void mm_aabb_octree_core::collect_all(const mm_aabb_octree_node& node, mm_queue<mm_aabb_octree_item*>& out)
{
    for (const mm_aabb_octree_node* child : node.children)
    {
        if (child != nullptr)
            collect_all(*child, out);
    }
    for (mm_aabb_octree_item* item : node.items)
        out.push_back(item);
}

void mm_aabb_octree_core::query_planes(mm_queue<mm_aabb_octree_item*>& out, const mm_array<mm_plane>& planes) const
{
    query_planes_in_node(root_node, out, planes.data, planes.count);
}

// Unlike the box query it has no shortcut for subtrees wholly in front: every node reached and
// every item in it is tested against the planes.
void mm_aabb_octree_core::query_planes_in_node(const mm_aabb_octree_node& node, mm_queue<mm_aabb_octree_item*>& out,
                                               const mm_plane* planes, uint32_t plane_count)
{
    if (behind_any(node.bounds_min, node.bounds_max, planes, plane_count))
        return;
    for (const mm_aabb_octree_node* child : node.children)
    {
        if (child != nullptr)
            query_planes_in_node(*child, out, planes, plane_count);
    }
    for (mm_aabb_octree_item* item : node.items)
    {
        if (!behind_any(item->min, item->max, planes, plane_count))
            out.push_back(item);
    }
}

// Frees children before their own node, depth first. Item pointers that callers kept from insert
// become invalid for this subtree.
void mm_aabb_octree_core::clear_node(mm_aabb_octree_node& node)
{
    for (mm_aabb_octree_node*& child : node.children)
    {
        if (child == nullptr)
            continue;
        clear_node(*child);
        delete child;
        child = nullptr;
    }
    delete_items(node);
    // Makes the next grow start from its own box instead of widening the old bounds.
    node.empty = 1;
}

// Payloads go before the items that point to them, and the queue is cleared so that no freed item
// stays listed in a node that lives on.
void mm_aabb_octree_core::delete_items(mm_aabb_octree_node& node)
{
    for (mm_aabb_octree_item* item : node.items)
    {
        delete_payload(item->payload);
        delete item;
    }
    node.items.clear();
}
