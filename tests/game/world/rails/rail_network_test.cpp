/*
 * Builds small rail graphs by hand and checks how nodes merge, how edges are measured and how
 * segments are looked up. Nodes and links go in first, merge_close_nodes then joins ends that
 * nearly meet, and update_edges comes last because it measures the graph that merging left behind.
 * The two helper predicates and the edge count read the finished graph, in which a link is stored
 * as one directed edge at each end. The last test puts a bogie on a merged network to show that it
 * can be used for driving.
 */
#include "game/world/rails/c_rail_network.h"

#include "support/rail_bogie_rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// No node links to itself, no two edges of a node share a target, every target exists.
void rail_expect_clean(const c_rail_network& network)
{
    for (uint32_t n = 0; n < network.get_node_count(); ++n)
    {
        const c_rail_node& node = *network.get_node(n);
        for (uint32_t e = 0; e < node.edges.size(); ++e)
        {
            const uint32_t target = node.edges.get(e).target;
            EXPECT_NE(target, n) << "node " << n;
            EXPECT_LT(target, network.get_node_count()) << "node " << n;
            // Comparing only with the earlier edges covers each pair once and never compares an
            // edge with itself.
            for (uint32_t k = 0; k < e; ++k)
                EXPECT_NE(node.edges.get(k).target, target) << "node " << n;
        }
    }
}

// Looks one way only, so a two-way link needs a second call with the arguments swapped. The node
// at from must exist, as the pointer is used unchecked.
bool rail_links(const c_rail_network& network, uint32_t from, uint32_t to)
{
    for (const c_rail_edge& edge : network.get_node(from)->edges)
        if (edge.target == to)
            return true;
    return false;
}

// Counts directed edges: two accepted connect calls give a total of 4.
uint32_t rail_edge_total(const c_rail_network& network)
{
    uint32_t total = 0;
    for (const c_rail_node& node : network.nodes)
        total += node.edges.size();
    return total;
}

} // namespace

TEST(rail_network, end_nodes_of_neighbouring_tiles_merge_within_a_metre)
{
    struct merge_case
    {
        double gap;
        bool merges;
    };
    // The last two cases bracket the limit: a gap of 0.99 merges, while exactly 1.0 does not.
    const merge_case cases[] = {{0.4, true}, {0.99, true}, {1.0, false}};
    for (const merge_case& c : cases)
    {
        SCOPED_TRACE(c.gap);
        // Two tiles, each a straight piece of two nodes, meeting end to end along x.
        c_rail_network network;
        const uint32_t a0 = network.add_node({0.0, 0.0, 0.0});
        const uint32_t a1 = network.add_node({10.0, 0.0, 0.0});
        const uint32_t b0 = network.add_node({10.0 + c.gap, 0.0, 0.0});
        const uint32_t b1 = network.add_node({20.0, 0.0, 0.0});
        network.connect(a0, a1);
        network.connect(b0, b1);
        // Merging comes before measuring, since it changes which nodes the edges join and so their
        // lengths.
        network.merge_close_nodes();
        network.update_edges();
        rail_expect_clean(network);
        if (!c.merges)
        {
            EXPECT_EQ(network.get_node_count(), 4u);
            continue;
        }
        ASSERT_EQ(network.get_node_count(), 3u);
        // The joint keeps the links of both pieces, both ways, and its ids stay.
        EXPECT_TRUE(rail_links(network, 1, 0));
        EXPECT_TRUE(rail_links(network, 1, 2));
        EXPECT_TRUE(rail_links(network, 0, 1));
        EXPECT_TRUE(rail_links(network, 2, 1));
        EXPECT_EQ(network.get_node(1)->edges.size(), 2u);
        // Ids count from 1 in the order of adding and are not renumbered. The far end was the
        // fourth node, so it keeps id 4 although its index drops from 3 to 2.
        EXPECT_EQ(network.get_node(2)->id, 4u);
        // The joint stays where the first piece ended, at x = 10. Had it moved to the second
        // piece's start, the 0.4 case would measure 9.6 instead of 10.
        EXPECT_NEAR(network.get_node(2)->edges.get(0).length, 10.0f, 1e-5f);
    }
}

TEST(rail_network, merging_drops_self_links_and_repeated_targets)
{
    // A triangle whose two close corners also link each other: merged they would link to
    // themselves and twice to the third corner.
    c_rail_network network;
    // The first two corners are 0.5 m apart and merge; the third is more than 6 m from both and
    // stays.
    network.add_node({0.0, 0.0, 0.0});
    network.add_node({0.5, 0.0, 0.0});
    network.add_node({5.0, 0.0, 5.0});
    network.connect(0, 1);
    network.connect(0, 2);
    network.connect(1, 2);
    network.merge_close_nodes();
    network.update_edges();
    ASSERT_EQ(network.get_node_count(), 2u);
    rail_expect_clean(network);
    EXPECT_EQ(network.get_node(0)->edges.size(), 1u);
    EXPECT_EQ(network.get_node(1)->edges.size(), 1u);
}

TEST(rail_network, a_straight_track_measures_its_edges)
{
    c_rail_network network;
    network.add_node({0.0, 0.0, 0.0});
    // A 3-4-5 triangle: the first edge is 5 long, and seen from the middle node it points back
    // along (-3/5, 0, -4/5).
    network.add_node({3.0, 0.0, 4.0});
    network.add_node({3.0, 0.0, 10.0});
    network.connect(0, 1);
    network.connect(1, 2);
    network.update_edges();
    const c_rail_node& middle = *network.get_node(1);
    ASSERT_EQ(middle.edges.size(), 2u);
    const c_rail_edge& back = middle.edges.get(0);
    const c_rail_edge& on = middle.edges.get(1);
    EXPECT_FLOAT_EQ(back.length, 5.0f);
    EXPECT_FLOAT_EQ(on.length, 6.0f);
    EXPECT_FLOAT_EQ(back.direction.x, -0.6f);
    EXPECT_FLOAT_EQ(back.direction.z, -0.8f);
    EXPECT_FLOAT_EQ(on.direction.z, 1.0f);
    EXPECT_EQ(network.get_node(0)->id, 1u);
    EXPECT_EQ(network.node_counter, 3u);
}

TEST(rail_network, coincident_nodes_stay_finite_and_bad_indices_are_refused)
{
    c_rail_network network;
    network.add_node({5.0, 0.0, 5.0});
    // The same place twice gives an edge of length zero, whose direction cannot come from a plain
    // division by the length.
    network.add_node({5.0, 0.0, 5.0});
    network.add_node({15.0, 0.0, 5.0});
    network.connect(0, 1);
    network.connect(1, 2);
    // These three calls must add nothing: index 7 does not exist, whichever side it is on, and a
    // node may not link to itself. The two good links leave 4 directed edges.
    network.connect(0, 7);
    network.connect(7, 0);
    network.connect(2, 2);
    EXPECT_EQ(rail_edge_total(network), 4u);
    network.update_edges();
    for (const c_rail_node& node : network.nodes)
        for (const c_rail_edge& edge : node.edges)
        {
            EXPECT_TRUE(std::isfinite(edge.length));
            EXPECT_TRUE(std::isfinite(edge.direction.x) && std::isfinite(edge.direction.y) &&
                        std::isfinite(edge.direction.z));
        }
    network.merge_close_nodes();
    network.update_edges();
    ASSERT_EQ(network.get_node_count(), 2u);
    rail_expect_clean(network);
    EXPECT_TRUE(rail_links(network, 0, 1));
    // With the coincident pair merged at x = 5, the remaining edge runs to x = 15, straight along
    // +x.
    EXPECT_FLOAT_EQ(network.get_node(0)->edges.get(0).direction.x, 1.0f);
}

TEST(rail_network, the_edge_index_holds_each_edge_once_and_goes_stale_with_new_nodes)
{
    c_rail_network network;
    network.add_node({0.0, 0.0, 0.0});
    network.add_node({100.0, 0.0, 0.0});
    network.add_node({100.0, 0.0, 300.0});
    network.connect(0, 1);
    network.connect(1, 2);
    network.update_edges();
    // The second update must replace the index entries. If it appended them, the query below would
    // find 8 items instead of 4.
    network.update_edges();
    mm_queue<mm_aabb_octree_item*> all;
    network.edge_index.query_box(all, mm_aabb_f64{{-1e6, -1e6, -1e6}, {1e6, 1e6, 1e6}});
    EXPECT_EQ(all.size(), rail_edge_total(network));

    // A point within 10 m of the first segment finds it in both directions, and only it.
    mm_queue<vehicle_rail_segment> found;
    // The point is 5 m above and 9 m beside the middle of the first segment; the second segment
    // runs along x = 100, 50 m away.
    network.query_segments({50.0, 5.0, -9.0}, found);
    ASSERT_EQ(found.size(), 2u);
    for (const vehicle_rail_segment& segment : found)
    {
        EXPECT_TRUE((segment.node_a == 0 && segment.node_b == 1) || (segment.node_a == 1 && segment.node_b == 0));
    }

    // Nodes added later may move the others: nothing is answered until the next update.
    for (int i = 0; i < 40; ++i)
        network.add_node({double(i), 0.0, 1000.0});
    found.clear();
    network.query_segments({50.0, 5.0, -9.0}, found);
    EXPECT_TRUE(found.empty());
    network.update_edges();
    network.query_segments({50.0, 5.0, -9.0}, found);
    EXPECT_EQ(found.size(), 2u);

    network.set_switch_flag(1, 1);
    // There are 43 nodes by now, so index 99 must be ignored without touching memory beyond them.
    network.set_switch_flag(99, 1);
    EXPECT_TRUE(network.get_node(1)->switch_flag);
    EXPECT_EQ(network.get_node(99), nullptr);
}

namespace
{

// The bogies' Y built as tiles build it: a straight piece ending 0.3 m short of the switch
// node of a second tile's pair of branches, merged and measured.
struct rail_tile_built_y : c_rail_network
{
    // The end at 9.7 and the switch node at 10.0 become one, so five added nodes leave four. The
    // survivor has index 1, which the bogie test expects as its next node.
    rail_tile_built_y()
    {
        const uint32_t start = add_node({0.0, 0.0, 0.0});
        const uint32_t end = add_node({9.7, 0.0, 0.0});
        connect(start, end);
        const uint32_t junction = add_node({10.0, 0.0, 0.0});
        const uint32_t left = add_node({20.0, 0.0, 5.0});
        const uint32_t right = add_node({20.0, 0.0, -5.0});
        connect(junction, left);
        connect(junction, right);
        merge_close_nodes();
        update_edges();
    }
};

} // namespace

TEST(rail_network, a_bogie_finds_its_segment_on_a_merged_network)
{
    rail_bogie_rig<rail_tile_built_y> rig;
    ASSERT_EQ(rig.rails.get_node_count(), 4u);
    rig.tick();
    ASSERT_NE(rig.b->slider, nullptr);
    EXPECT_EQ(rig.b->rail_node_current, 0u);
    EXPECT_EQ(rig.b->rail_node_next, 1u);
    EXPECT_EQ(rig.b->rail_direction.x, 1.0f);
}
