#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_rail_node.h"

#include <cstdint>

// A track segment from node A to node B, as the segment index names it.
struct vehicle_rail_segment
{
    uint32_t node_a = 0;
    uint32_t node_b = 0;
    mm_vec3 direction{};
};

// The world's rail network as the vehicles reach it; the world implements it. Nodes are
// addressed by their index.
class c_vehicle_world_rails
{
public:
    virtual ~c_vehicle_world_rails() = default;

    virtual uint32_t get_node_count() const = 0;
    // Null for an index out of range.
    virtual const c_rail_node* get_node(uint32_t index) const = 0;
    // Sets a node's switch (which of two onward branches bogies take); nothing out of range.
    virtual void set_switch_flag(uint32_t index, uint8_t flag) = 0;
    // Appends every segment whose box of the segment index holds the point.
    virtual void query_segments(const mm_vec3_f64& point, mm_queue<vehicle_rail_segment>& out) const = 0;
};
