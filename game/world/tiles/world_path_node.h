#pragma once

#include "engine/foundation/mm_string.h"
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
};
