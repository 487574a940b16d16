/*
 * Indexes rectangles in a quadtree whose node boxes are the union of what was inserted through
 * them, not the squares of the subdivision. Insertion walks down from the root by the item's
 * centre and size, widening each node's box on the way, and hangs the item at one node. Queries
 * prune by those boxes, so an item that crosses a split line or lies outside the root square is
 * still found. Clearing frees nodes, items and payloads together.
 */
#include "engine/templates/mm_aabb_quadtree_core.h"

#include <cmath>

namespace
{

// Deep enough for any sane extent and minimum size; it keeps a degenerate pair (a minimum
// size of 0, say) from descending until the step underflows.
constexpr int max_insert_depth = 32;

void grow(mm_aabb_quadtree_node& node, const mm_vec2& min, const mm_vec2& max)
{
    if (node.empty)
    {
        node.box_min = min;
        node.box_max = max;
        return;
    }
    mm_vec2& a = node.box_min;
    mm_vec2& b = node.box_max;
    a = {min.x < a.x ? min.x : a.x, min.y < a.y ? min.y : a.y};
    b = {max.x > b.x ? max.x : b.x, max.y > b.y ? max.y : b.y};
}

// Written as overlap tests, so that a NaN query overlaps nothing.
bool overlaps(const mm_vec2& min, const mm_vec2& max, const mm_vec2& qmin, const mm_vec2& qmax)
{
    return min.x <= qmax.x && max.x >= qmin.x && min.y <= qmax.y && max.y >= qmin.y;
}

} // namespace

mm_aabb_quadtree_core::mm_aabb_quadtree_core(float extent, float min_size, payload_deleter deleter)
    : root_extent(extent), min_item_size(min_size), delete_payload(deleter)
{
}

mm_aabb_quadtree_core::~mm_aabb_quadtree_core()
{
    // Nodes hold their children as plain pointers and have no destructor that frees them, so the
    // subtree has to be released here.
    clear_node(root_node);
}

mm_aabb_quadtree_item* mm_aabb_quadtree_core::insert_payload(const mm_vec2& min, const mm_vec2& max, void* payload)
{
    // A NaN corner stored in an empty node would stay there, since grow's comparisons with NaN are
    // false, and overlaps would then reject the node for good.
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y))
    {
        delete_payload(payload);
        return nullptr;
    }
    mm_vec2 centre = {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    float size = max.x - min.x > max.y - min.y ? max.x - min.x : max.y - min.y;
    // The floor limits the depth: with extent 1024 and minimum 4, a 1 x 1 item counts as 4, passes
    // the steps 256, 128, 64, 32, 16 and 8, and rests six levels below the root.
    if (size < min_item_size)
        size = min_item_size;
    return insert_in_node(root_node, root_centre, root_extent * 0.25f, centre, size, min, max, payload);
}

mm_aabb_quadtree_item* mm_aabb_quadtree_core::insert_in_node(mm_aabb_quadtree_node& start,
                                                             const mm_vec2& start_centre, float step,
                                                             const mm_vec2& centre, float size, const mm_vec2& min,
                                                             const mm_vec2& max, void* payload)
{
    // Descends while the item is smaller than the step (a quarter of the node's extent).
    mm_aabb_quadtree_node* node = &start;
    mm_vec2 n = start_centre;
    for (int depth = 0; step > size && depth < max_insert_depth; ++depth, step *= 0.5f)
    {
        grow(*node, min, max);
        bool ux = centre.x >= n.x;
        bool uy = centre.y >= n.y;
        // Bit 0 is the x side and bit 1 the y side; a centre exactly on the split goes to the
        // upper side.
        mm_aabb_quadtree_node*& child = node->children[int(ux) | int(uy) << 1];
        if (child == nullptr)
        {
            child = new mm_aabb_quadtree_node(node);
            child->box_min = min;
            child->box_max = max;
        }
        n = {ux ? n.x + step : n.x - step, uy ? n.y + step : n.y - step};
        node->empty = 0;
        node = child;
    }
    grow(*node, min, max);
    node->empty = 0;
    mm_aabb_quadtree_item* item = new mm_aabb_quadtree_item{min, max, node, payload};
    node->items.push_back(item);
    return item;
}

void mm_aabb_quadtree_core::query_box(mm_queue<mm_aabb_quadtree_item*>& out, const mm_vec2& min,
                                      const mm_vec2& max, const mm_aabb_quadtree_node& node)
{
    if (!overlaps(node.box_min, node.box_max, min, max))
        return;
    // When the query covers the node's box it also covers everything below it, so the subtree is
    // taken without further tests.
    if (node.box_min.x >= min.x && node.box_min.y >= min.y && node.box_max.x <= max.x && node.box_max.y <= max.y)
    {
        collect_all(out, node);
        return;
    }
    for (const mm_aabb_quadtree_node* child : node.children)
    {
        if (child != nullptr)
            query_box(out, min, max, *child);
    }
    for (mm_aabb_quadtree_item* item : node.items)
    {
        if (overlaps(item->min, item->max, min, max))
            out.push_back(item);
    }
}

void mm_aabb_quadtree_core::collect_all(mm_queue<mm_aabb_quadtree_item*>& out, const mm_aabb_quadtree_node& node)
{
    for (const mm_aabb_quadtree_node* child : node.children)
    {
        if (child != nullptr)
            collect_all(out, *child);
    }
    for (mm_aabb_quadtree_item* item : node.items)
        out.push_back(item);
}

void mm_aabb_quadtree_core::clear_node(mm_aabb_quadtree_node& node)
{
    for (mm_aabb_quadtree_node*& child : node.children)
    {
        if (child == nullptr)
            continue;
        clear_node(*child);
        delete child;
        child = nullptr;
    }
    for (mm_aabb_quadtree_item* item : node.items)
    {
        delete_payload(item->payload);
        delete item;
    }
    node.items.clear();
    // Boxes of ancestors are not shrunk, so after a partial clear a query may still descend here
    // and find nothing.
    node.empty = 1;
}
