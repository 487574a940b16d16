/*
 * Serves the rail interface from nodes held in memory. Nodes are named by their index, which
 * adding returns and which joining, lookups and links use. Joining stores one link on each of the
 * two nodes, with length and direction worked out from their positions at that moment, so
 * positions should be settled first. The segment query scans all the links without an index, which
 * suits small test networks.
 */
#pragma once

#include "game/vehicle/world/c_vehicle_world_rails.h"

#include <algorithm>
#include <cmath>
#include <deque>

// A rail network built in memory: nodes joined by two-way tracks; the segment query
// returns both directions of every track whose box, grown by 1 m, holds the point.
class test_rail_network : public c_vehicle_world_rails
{
public:
    uint32_t add_node(const mm_vec3_f64& position, bool switch_flag = false)
    {
        c_rail_node& node = nodes.emplace_back();
        node.position = position;
        node.switch_flag = switch_flag;
        return uint32_t(nodes.size() - 1);
    }
    void join(uint32_t a, uint32_t b)
    {
        // The two links have equal length and opposite directions, which is why a query reports
        // the track once from each end.
        link_one_way(a, b);
        link_one_way(b, a);
    }

    // A node with `count` links that lead nowhere in particular: enough for blocks that
    // only count a node's links.
    uint32_t add_node_with_links(const mm_vec3_f64& position, uint32_t count)
    {
        const uint32_t index = add_node(position);
        for (uint32_t i = 0; i < count; ++i)
            nodes[index].edges.push_back(c_rail_edge{});
        return index;
    }

    uint32_t get_node_count() const override { return uint32_t(nodes.size()); }
    const c_rail_node* get_node(uint32_t index) const override
    {
        // An index past the end gives null here, and setting a switch flag on one does nothing.
        return index < nodes.size() ? &nodes[index] : nullptr;
    }
    void set_switch_flag(uint32_t index, uint8_t flag) override
    {
        if (index < nodes.size())
            nodes[index].switch_flag = flag;
    }
    void query_segments(const mm_vec3_f64& point, mm_queue<vehicle_rail_segment>& out) const override
    {
        for (uint32_t a = 0; a < nodes.size(); ++a)
        {
            for (const c_rail_edge& link : nodes[a].edges)
            {
                const mm_vec3_f64& p = nodes[a].position;
                const mm_vec3_f64& q = nodes[link.target].position;
                // This is a box test on each axis, not a distance to the track. A track from x 0
                // to 10 accepts x from -1 to 11, and a long diagonal one also accepts points far
                // from its line.
                if (point.x < std::min(p.x, q.x) - 1.0 || point.x > std::max(p.x, q.x) + 1.0 ||
                    point.y < std::min(p.y, q.y) - 1.0 || point.y > std::max(p.y, q.y) + 1.0 ||
                    point.z < std::min(p.z, q.z) - 1.0 || point.z > std::max(p.z, q.z) + 1.0)
                    continue;
                out.push_back({a, link.target, link.direction});
            }
        }
    }

    // Appending to a deque does not move its elements, so pointers from get_node stay valid while
    // nodes are added.
    std::deque<c_rail_node> nodes;

private:
    void link_one_way(uint32_t a, uint32_t b)
    {
        const mm_vec3_f64 d{nodes[b].position.x - nodes[a].position.x, nodes[b].position.y - nodes[a].position.y,
                            nodes[b].position.z - nodes[a].position.z};
        // The nodes must lie apart, because the direction is divided by this length. An offset of
        // (3, 0, 4) gives length 5 and direction (0.6, 0, 0.8).
        const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        c_rail_edge link;
        link.target = b;
        link.length = float(length);
        link.direction = {float(d.x / length), float(d.y / length), float(d.z / length)};
        nodes[a].edges.push_back(link);
    }
};
