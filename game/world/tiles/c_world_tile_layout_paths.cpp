/*
 * Turns authored path nodes and the corners of empty cells into one graph of linked nodes, held in
 * the quadtree node_index. Both sources pass through find_or_add_path_node, so a point close
 * enough to an existing node reuses it, and that sharing is what joins neighbouring cells to one
 * another. Authored nodes go in first, so ocean corners near them attach to them. The nearest-node
 * lookup reads the same tree and returns null while it is empty.
 */
#include "game/world/tiles/c_world_tile_layout.h"

#include <algorithm>

namespace
{

// An mm_vec2 holds a ground position here, so its y is compared with the node's z. The result
// stays squared: compare it with merge_radius_squared or another squared distance, not with a
// length in metres.
float layout_paths_distance_squared(const world_path_node& node, const mm_vec2& point)
{
    float dx = node.x - point.x;
    float dz = node.z - point.y;
    return dx * dx + dz * dz;
}

void layout_paths_query(const c_world_tile_layout& layout, const mm_vec2& point, float half,
                        mm_queue<mm_aabb_quadtree_item*>& out)
{
    mm_aabb_quadtree_core::query_box(out, {point.x - half, point.y - half}, {point.x + half, point.y + half},
                                     layout.node_index.root());
}

} // namespace

// Returns the first node in query order that lies inside the merge circle, which need not be the
// closest one. The box query is a coarse filter that reaches past the circle at its corners, so
// the distance test still has to decide.
world_path_node* c_world_tile_layout::find_path_node_near(const mm_vec2& point)
{
    mm_queue<mm_aabb_quadtree_item*> items;
    layout_paths_query(*this, point, merge_radius, items);
    for (mm_aabb_quadtree_item* item : items)
    {
        world_path_node* node = mm_aabb_quadtree<world_path_node>::payload_of(item);
        if (layout_paths_distance_squared(*node, point) < merge_radius_squared)
            return node;
    }
    return nullptr;
}

world_path_node* c_world_tile_layout::find_or_add_path_node(const mm_vec2& point)
{
    // A reused node keeps its own position; the requested point is not averaged in. Searching
    // before inserting is what keeps near-identical corners from becoming separate, unconnected
    // nodes.
    if (world_path_node* near = find_path_node_near(point))
        return near;
    auto* node = new world_path_node;
    node->x = point.x;
    node->z = point.y;
    const float half = 10.0f;
    // The tree deletes the node when the point is not finite.
    if (node_index.insert({point.x - half, point.y - half}, {point.x + half, point.y + half}, node) == nullptr)
        return nullptr;
    return node;
}

// Searches a square, not a circle: a node 9000 m away on both axes is found although it is about
// 12700 m off. With no node in the square the result is null, and on equal distances the first one
// found stays.
world_path_node* c_world_tile_layout::find_nearest_path_node(const mm_vec2& point)
{
    mm_queue<mm_aabb_quadtree_item*> items;
    layout_paths_query(*this, point, 10000.0f, items);
    world_path_node* best = nullptr;
    float best_distance = 0.0f;
    for (mm_aabb_quadtree_item* item : items)
    {
        world_path_node* node = mm_aabb_quadtree<world_path_node>::payload_of(item);
        float distance = layout_paths_distance_squared(*node, point);
        if (best == nullptr || distance < best_distance)
        {
            best = node;
            best_distance = distance;
        }
    }
    return best;
}

void c_world_tile_layout::build_path_graph()
{
    const uint32_t authored_count = path_nodes.size();
    for (uint32_t i = 0; i < authored_count; ++i)
    {
        addon_node& authored = *path_nodes.get(i);
        world_path_node* g = find_or_add_path_node(authored.pos);
        if (g == nullptr)
            continue;
        // Bit 0 marks graph nodes that came from authored data. It is added with an or, because
        // several authored nodes may have merged into this one and their flags and tags
        // accumulate.
        g->flags |= 1u;
        path_node_add_tags(*g, authored.tags);
        for (const addon_node_link& link : authored.links)
        {
            // Saves and scripts may name a node that is not there.
            if (link.index >= authored_count)
                continue;
            addon_node& other = *path_nodes.get(link.index);
            world_path_node* h = find_or_add_path_node(other.pos);
            if (h == nullptr)
                continue;
            h->flags |= 1u;
            path_node_add_tags(*h, other.tags);
            // Both directions are linked, so a link authored on one end alone can still be
            // travelled either way.
            world_path_node::link(g, h);
            world_path_node::link(h, g);
        }
    }

    // The bounds start at zero, so cell (0, 0) is included wherever the records lie. The margin of
    // one cell added below gives the outermost land a ring of ocean: records at x 3 to 5 give a
    // range of -1 to 6.
    int32_t min_x = 0, max_x = 0, min_z = 0, max_z = 0;
    for (const c_pseudo_data_tile* record : all_cells)
    {
        min_x = std::min(min_x, record->x);
        max_x = std::max(max_x, record->x);
        min_z = std::min(min_z, record->z);
        max_z = std::max(max_z, record->z);
    }
    --min_x;
    --min_z;
    ++max_x;
    ++max_z;

    static const int32_t corner_signs[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    const mm_string ocean_tag("ocean_path");
    for (int32_t x = min_x; x <= max_x; ++x)
    {
        for (int32_t z = min_z; z <= max_z; ++z)
        {
            if (find_tile_at_cell(x, z) != nullptr)
                continue;
            world_path_node* corners[4];
            for (int c = 0; c < 4; ++c)
            {
                int32_t sx = corner_signs[c][0];
                int32_t sz = corner_signs[c][1];
                // Cells are centred on multiples of 1000 m. Cell (2, -1) with signs (-1, 1) gives
                // (1500, -500), the same point as signs (1, 1) give for cell (1, -1), so both
                // cells get the same node.
                mm_vec2 point = {float(x * 1000 + sx * 500), float(z * 1000 + sz * 500)};
                // A corner with land on both sides is no passage: only a node already there
                // joins this cell's links.
                if (find_tile_at_cell(x + sx, z) != nullptr && find_tile_at_cell(x, z + sz) != nullptr)
                {
                    corners[c] = find_path_node_near(point);
                    continue;
                }
                corners[c] = find_or_add_path_node(point);
                if (corners[c] != nullptr && !path_node_has_tag(*corners[c], ocean_tag))
                    corners[c]->tags.push_back(ocean_tag);
            }
            // The six corner pairs are linked both ways, diagonals included, so a route can cross
            // an empty cell as well as follow its edges.
            for (int a = 0; a < 4; ++a)
            {
                for (int b = a + 1; b < 4; ++b)
                {
                    world_path_node::link(corners[a], corners[b]);
                    world_path_node::link(corners[b], corners[a]);
                }
            }
        }
    }
}
