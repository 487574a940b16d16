#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A track segment leaving a rail node: the node it leads to (its index in the network),
// its length and the unit direction toward that node.
struct c_rail_edge
{
    uint32_t target = 0;
    float length = 0.0f;
    mm_vec3 direction{};
};

// A track point of the world's rail network.
struct c_rail_node
{
    // Given in creation order from 1.
    uint32_t id = 0;
    // World metres.
    mm_vec3_f64 position;
    mm_queue<c_rail_edge> edges;
    // Which of two onward branches a bogie takes; set and clear pick opposite ones.
    bool switch_flag = false;
};
