#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

struct world_path_node;

// An edge of the ocean path graph, with its length.
struct world_path_edge
{
    world_path_node* node = nullptr;
    float length = 0.0f;
};

// A node of the ocean path graph at a world position (x, z).
struct world_path_node
{
    float x = 0.0f;
    float z = 0.0f;
    mm_queue<world_path_edge> edges;
    // Bit 0: from an authored path node.
    uint32_t flags = 0;
    mm_queue<mm_string> tags;

    // An edge from a to b with their distance; nothing when either is null or the edge
    // exists. Callers link both ways.
    static void link(world_path_node* a, world_path_node* b);
};

// Appends each comma-separated tag of the text that the node does not have yet.
void path_node_add_tags(world_path_node& node, const mm_string& text);
bool path_node_has_tag(const world_path_node& node, const mm_string& tag);

// The length of the shortest 8-direction route between the two nodes on open ground.
float path_heuristic_octile(const world_path_node& a, const world_path_node& b);
