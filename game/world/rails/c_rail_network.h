#pragma once

#include "engine/templates/mm_aabb_octree.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/world/c_rail_node.h"
#include "game/vehicle/world/c_vehicle_world_rails.h"

#include <cstdint>

class mm_camera;
class mm_platform_api;

// One edge in the network's spatial index. The node pointers are valid while the index is
// current (see `c_rail_network::index_is_current`).
struct c_rail_edge_ref
{
    c_rail_node* node = nullptr;
    c_rail_node* target = nullptr;
    float length = 0.0f;
    mm_vec3 direction{};
    // The two nodes' indices, which the vehicles address nodes by.
    uint32_t node_index = 0;
    uint32_t target_index = 0;
};

// The world's railway: track points and the segments between them. Tiles add and connect
// nodes while they load; once the world is made or loaded, close nodes are merged and the
// edges measured and indexed.
class c_rail_network : public c_vehicle_world_rails
{
public:
    static constexpr float edge_index_extent = 256000.0f;
    static constexpr float edge_index_min_item_size = 128.0f;

    mm_queue<c_rail_node> nodes;
    uint32_t node_counter = 0;
    mm_aabb_octree<c_rail_edge_ref> edge_index{edge_index_extent, edge_index_min_item_size};
    // False from the first node added after the last `build_edge_index`: the index's node
    // pointers may then point at moved storage, so queries answer nothing until it is built again.
    bool index_is_current = false;

    c_rail_network() = default;
    ~c_rail_network() override = default;
    c_rail_network(const c_rail_network&) = delete;
    c_rail_network& operator=(const c_rail_network&) = delete;

    // Appends a node with the next id and returns its index.
    uint32_t add_node(const mm_vec3_f64& position);
    // Links a and b both ways, once. Indices out of the list and a node to itself are
    // refused; two nodes at one place get a zero direction.
    void connect(uint32_t a, uint32_t b);
    // Merges every node into an earlier one less than 1 m away, keeping the links of both;
    // afterwards no node links to itself and no two edges of a node share a target.
    void merge_close_nodes();
    // Measures every edge again (a zero length gives a zero direction), then rebuilds the index.
    void update_edges();
    // Empties the index, then indexes every edge by its box grown by 10 m.
    void build_edge_index();
    // Nodes within 1000 m of the camera: discs by edge count, edges, rails and junction switches.
    void draw_debug(mm_platform_api& platform, const mm_camera& camera) const;

    uint32_t get_node_count() const override;
    const c_rail_node* get_node(uint32_t index) const override;
    void set_switch_flag(uint32_t index, uint8_t flag) override;
    void query_segments(const mm_vec3_f64& point, mm_queue<vehicle_rail_segment>& out) const override;
};
