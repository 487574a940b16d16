/*
 * Builds and measures the ocean path graph: one-way edges with straight-line lengths, tags without
 * duplicates, and the distance estimate the route search uses. Edges hold plain pointers, so a
 * linked node must stay at its address while the graph is in use.
 */
#include "game/world/tiles/paths/world_path_node.h"

#include <algorithm>
#include <cmath>

void world_path_node::link(world_path_node* a, world_path_node* b)
{
    if (a == nullptr || b == nullptr)
        return;
    for (const world_path_edge& edge : a->edges)
        if (edge.node == b)
            return;
    float dx = b->x - a->x;
    float dz = b->z - a->z;
    // Adds the edge on a only. Offsets of 3 and 4 give a length of 5.
    a->edges.push_back({b, std::sqrt(dx * dx + dz * dz)});
}

bool path_node_has_tag(const world_path_node& node, const mm_string& tag)
{
    for (const mm_string& own : node.tags)
        if (own == tag)
            return true;
    return false;
}

void path_node_add_tags(world_path_node& node, const mm_string& text)
{
    mm_queue<mm_string> tokens;
    text.split(",", tokens);
    // Each token is checked against the growing list, so a tag repeated within the text is also
    // added once.
    for (mm_string& token : tokens)
        if (!path_node_has_tag(node, token))
            node.tags.push_back(std::move(token));
}

float path_heuristic_octile(const world_path_node& a, const world_path_node& b)
{
    static const float path_octile_sqrt2 = std::sqrt(2.0f);
    float dx = std::fabs(a.x - b.x);
    float dz = std::fabs(a.z - b.z);
    // The shorter offset is covered diagonally and the rest straight: 30 and 10 give 30 + 10 - 20
    // + 14.14 = 34.14.
    float m = std::min(dx, dz);
    return dx + dz - 2.0f * m + path_octile_sqrt2 * m;
}
