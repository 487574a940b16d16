/*
 * Builds small layouts of land and water, turns them into a path graph with build_path_graph and
 * runs world_pathfind_ocean over it. The graph has two kinds of node: a lattice on the corners of
 * open-water cells, and authored nodes added by hand with links between them. A successful search
 * writes waypoints with random offsets and an exact goal; a failed one returns false but still
 * writes an exact partial route. Authored chains are placed at z 50000, far from the lattice
 * around the origin, so that the two do not mix.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/tiles/c_world_tile_layout.h"
#include "game/world/tiles/paths/world_pathfind_ocean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The ocean path graph and its search, on layouts whose land is a tile fixture of the test's
// own and on layouts holding the start island the world generator wrote into "rom/".

namespace
{

// Cell indices, not metres. A cell is 1000 m wide and centred on its index times 1000, so cell (1,
// 0) spans x 500 to 1500 and z -500 to 500.
struct ocean_path_cell
{
    int32_t x, z;
};

// A layout whose land cells hold one tile, from a fixture entry or from the generated library.
struct ocean_path_world
{
    // Members are destroyed in reverse order, so the layout goes before the files and resources
    // that its tile library was loaded with.
    c_resource_manager_deferred resources;
    mm_file_system files;
    c_world_tile_layout layout;

    ocean_path_world(bool generated, const std::vector<ocean_path_cell>& land)
    {
        mm_string name;
        if (generated)
        {
            layout.load_tile_library(files, resources);
            name = mm_string("data/tiles/island12.xml");
        }
        else
        {
            // The entry is handed to the layout's library and not deleted here. A name and the
            // island flag are all this branch sets for it to count as land.
            auto* entry = new tile_library_entry;
            entry->file_name = mm_string("data/tiles/rock.xml");
            entry->definition.is_island = true;
            layout.library.push_back(entry);
            name = entry->file_name;
        }
        // A cell that failed to place would stay open water and change what the later checks mean,
        // so the result is checked. EXPECT is used because gtest's ASSERT macros return from the
        // function and do not compile in a constructor.
        tile_world_services services;
        for (const ocean_path_cell& cell : land)
            EXPECT_NE(layout.place_tile_by_name(services, cell.x, cell.z, name, true), nullptr);
    }
};

struct ocean_path_source
{
    const char* label;
    bool generated;
};
// Tests that loop over this table run the same checks on both kinds of land; the label names the
// row in a failure message.
const ocean_path_source ocean_path_sources[] = {{"tile fixture", false}, {"generated island12", true}};

mm_queue<mm_string> ocean_path_tags(std::initializer_list<const char*> texts)
{
    mm_queue<mm_string> tags;
    for (const char* text : texts)
        tags.push_back(mm_string(text));
    return tags;
}

// True when the point lies within jitter of a lattice corner, on both axes, and that corner
// touches open water. Corners sit at 1000 * k + 500: x 1530 gives round(1.03) = 1 and the corner
// 1500, an offset of 30, which passes a jitter of 40.
bool ocean_path_is_lattice_point(const c_world_tile_layout& layout, const world_path_waypoint& point, float jitter)
{
    // The corner nearest the point, then whether one of its four cells is open water.
    float cx = std::round((point.x - 500.0f) / 1000.0f) * 1000.0f + 500.0f;
    float cz = std::round((point.z - 500.0f) / 1000.0f) * 1000.0f + 500.0f;
    if (std::fabs(point.x - cx) > jitter || std::fabs(point.z - cz) > jitter)
        return false;
    // The corner's index k is also the lower of the two cells that meet there: corner 500 gives 0
    // and touches cells 0 and 1, which dx and dz step through.
    int32_t x = int32_t(std::lround((cx - 500.0f) / 1000.0f));
    int32_t z = int32_t(std::lround((cz - 500.0f) / 1000.0f));
    for (int32_t dx = 0; dx <= 1; ++dx)
        for (int32_t dz = 0; dz <= 1; ++dz)
            if (layout.find_tile_at_cell(x + dx, z + dz) == nullptr)
                return true;
    return false;
}

// Links are positions in path_nodes, in the order nodes were added, and may name a node that is
// added later. They are turned into edges by build_path_graph, so all nodes have to be added
// before it is called.
addon_node* ocean_path_add_authored(c_world_tile_layout& layout, float x, float z, const char* tags,
                                    std::initializer_list<uint32_t> links)
{
    auto* node = new addon_node;
    node->pos = {x, z};
    node->tags = mm_string(tags);
    for (uint32_t index : links)
        node->links.push_back({index});
    layout.path_nodes.push_back(node);
    return node;
}

} // namespace

TEST(ocean_path_graph, octile_heuristic_takes_the_diagonal_for_the_shorter_axis)
{
    world_path_node a;
    world_path_node b;
    b.x = 3.0f;
    b.z = 4.0f;
    // Three diagonal steps cover the shorter axis and one straight step the rest, about 5.24. Both
    // argument orders must agree.
    EXPECT_FLOAT_EQ(path_heuristic_octile(a, b), 1.0f + 3.0f * std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(path_heuristic_octile(b, a), 1.0f + 3.0f * std::sqrt(2.0f));
}

TEST(ocean_path_graph, without_nodes_the_search_steps_at_most_1000_m_towards_the_goal)
{
    for (const ocean_path_source& source : ocean_path_sources)
    {
        SCOPED_TRACE(source.label);
        ocean_path_world world(source.generated, {{0, 0}});
        mm_queue<world_path_waypoint> out;
        // build_path_graph was not called, so there are no nodes. The way to the goal is (1500,
        // 2000), 2500 m long; cut to 1000 m it is scaled by 0.4 to (600, 800). The search returns
        // false although it wrote a point.
        EXPECT_FALSE(world_pathfind_ocean(world.layout, 100.0f, 0.0f, 100.0f + 1500.0f, 2000.0f, out, {}, {}));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_FLOAT_EQ(out.get(0).x, 100.0f + 600.0f);
        EXPECT_FLOAT_EQ(out.get(0).z, 800.0f);
    }
}

TEST(ocean_path_graph, corners_with_land_across_both_axes_get_no_node_and_the_rest_join_the_lattice)
{
    for (const ocean_path_source& source : ocean_path_sources)
    {
        SCOPED_TRACE(source.label);
        ocean_path_world world(source.generated, {{1, 0}, {0, 1}});
        world.layout.build_path_graph();
        c_world_tile_layout& layout = world.layout;
        // Between the two land cells, seen from the open cells (0, 0) and (1, 1).
        EXPECT_EQ(layout.find_path_node_near({500.0f, 500.0f}), nullptr);

        // The box of the records with 0 included, widened by one: corners from -1500 to 2500.
        world_path_node* outer = layout.find_path_node_near({-1500.0f, -1500.0f});
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->tags.size(), 1u);
        EXPECT_TRUE(path_node_has_tag(*outer, mm_string("ocean_path")));
        EXPECT_NE(layout.find_path_node_near({2500.0f, 2500.0f}), nullptr);
        EXPECT_EQ(layout.find_path_node_near({3500.0f, 500.0f}), nullptr);

        // A shared corner is one node: the open cells around (-500, -500) merge into it, each
        // adding its sides and diagonals once; the ninth corner of the square, (500, 500), is
        // the land-locked one.
        world_path_node* shared = layout.find_path_node_near({-495.0f, -505.0f});
        ASSERT_NE(shared, nullptr);
        // The lookup point was 5 m off on both axes; the node found still sits exactly on the
        // corner.
        EXPECT_EQ(shared->x, -500.0f);
        EXPECT_EQ(shared->edges.size(), 7u);
        // An edge is stored at both of its ends, so the neighbour must list this node with the
        // same length, or routes would differ by direction.
        for (const world_path_edge& edge : shared->edges)
        {
            bool back = false;
            for (const world_path_edge& reverse : edge.node->edges)
                back = back || (reverse.node == shared && reverse.length == edge.length);
            EXPECT_TRUE(back);
        }
    }
}

TEST(ocean_path_graph, a_route_past_the_island_reaches_the_goal_through_open_water_corners)
{
    for (const ocean_path_source& source : ocean_path_sources)
    {
        SCOPED_TRACE(source.label);
        ocean_path_world world(source.generated, {{0, 0}, {0, 1}, {0, -1}});
        world.layout.build_path_graph();
        // The waypoints get random offsets, so a fixed seed keeps the run repeatable.
        mm_srand(7);
        mm_queue<world_path_waypoint> out;
        ASSERT_TRUE(world_pathfind_ocean(world.layout, -2500.0f, 0.0f, 2500.0f, 0.0f, out,
                                         ocean_path_tags({"ocean_path"}), {}));
        ASSERT_GE(out.size(), 3u);
        // The goal lies level between the corners at z -500 and z 500, so the expected node is
        // asked from the layout instead of being written as numbers.
        world_path_node* goal = world.layout.find_nearest_path_node({2500.0f, 0.0f});
        ASSERT_NE(goal, nullptr);
        // The last waypoint is compared exactly, since the goal gets no random offset.
        EXPECT_EQ(out.back()->x, goal->x);
        EXPECT_EQ(out.back()->z, goal->z);
        bool crossed_land = false;
        for (const world_path_waypoint& point : out)
        {
            EXPECT_TRUE(ocean_path_is_lattice_point(world.layout, point, 40.0f)) << point.x << ", " << point.z;
            // A corner at z 1500 moved by up to 40 stays beyond 1460, while the next one inwards,
            // at 500, stays below 540. The limit of 1400 tells them apart whatever the offsets
            // are.
            crossed_land = crossed_land || std::fabs(point.z) > 1400.0f;
        }
        // The land column spans z -1500..1500, so the route goes round one of its ends.
        EXPECT_TRUE(crossed_land);
    }
}

TEST(ocean_path_graph, a_tag_no_node_carries_stops_at_the_start_node_written_twice)
{
    for (const ocean_path_source& source : ocean_path_sources)
    {
        SCOPED_TRACE(source.label);
        ocean_path_world world(source.generated, {{0, 0}});
        world.layout.build_path_graph();
        mm_queue<world_path_waypoint> out;
        // A point already in the queue shows that the route is put in front of it and does not
        // replace it.
        out.push_back({9.0f, 9.0f});
        // Lattice nodes carry ocean_path but not harbour, and a node needs both tags here, so the
        // search cannot leave its start, the corner nearest (-1400, -1400).
        EXPECT_FALSE(world_pathfind_ocean(world.layout, -1400.0f, -1400.0f, 1400.0f, 1400.0f, out,
                                          ocean_path_tags({"ocean_path", "harbour"}), {}));
        ASSERT_EQ(out.size(), 3u);
        for (uint32_t i = 0; i < 2; ++i)
        {
            // An exact comparison without a seed works because a failed search adds no random
            // offsets.
            EXPECT_EQ(out.get(i).x, -1500.0f);
            EXPECT_EQ(out.get(i).z, -1500.0f);
        }
        // The caller's own points stay behind the route.
        EXPECT_EQ(out.get(2).x, 9.0f);
    }
}

TEST(ocean_path_graph, precision_tags_bound_how_far_a_waypoint_strays)
{
    // A row holds the tags of the middle node and the largest offset allowed on an axis. Without a
    // precision tag the bound is 40; an empty, unreadable or nan value counts as 0. In the last
    // row the 0 must hold although a 9 comes first.
    struct
    {
        const char* tags;
        float bound;
    } const rows[] = {
        {"", 40.0f},
        {"precision=0", 0.0f},
        {"precision=", 0.0f},
        {"precision=abc", 0.0f},
        {"precision=nan", 0.0f},
        {"precision=2.5", 2.5f},
        {"precision=9,precision=0", 0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.tags);
        // A chain of authored nodes far from any lattice: start, tagged middle, plain, goal.
        ocean_path_world world(false, {});
        c_world_tile_layout& layout = world.layout;
        ocean_path_add_authored(layout, 0.0f, 50000.0f, "", {1});
        ocean_path_add_authored(layout, 1000.0f, 50000.0f, row.tags, {2});
        ocean_path_add_authored(layout, 2000.0f, 50000.0f, "", {3});
        ocean_path_add_authored(layout, 3000.0f, 50000.0f, "", {});
        layout.build_path_graph();

        float largest_plain = 0.0f;
        // One draw could be small by chance, so 20 seeds are tried. largest_plain keeps the widest
        // offset of the untagged nodes, because the upper bounds alone would also pass if nothing
        // were ever moved.
        for (uint32_t seed = 1; seed <= 20; ++seed)
        {
            mm_srand(seed);
            mm_queue<world_path_waypoint> out;
            ASSERT_TRUE(world_pathfind_ocean(layout, 0.0f, 50000.0f, 3000.0f, 50000.0f, out, {}, {}));
            ASSERT_EQ(out.size(), 4u);
            EXPECT_LE(std::fabs(out.get(1).x - 1000.0f), row.bound);
            EXPECT_LE(std::fabs(out.get(1).z - 50000.0f), row.bound);
            // Nodes 0 and 2 are the untagged ones before the goal, standing at x 0 and 2000. A tag
            // on the middle node must not tighten their bound.
            for (uint32_t i : {0u, 2u})
            {
                EXPECT_LE(std::fabs(out.get(i).x - float(i) * 1000.0f), 40.0f);
                EXPECT_LE(std::fabs(out.get(i).z - 50000.0f), 40.0f);
                largest_plain = std::max(largest_plain, std::fabs(out.get(i).x - float(i) * 1000.0f));
            }
            EXPECT_EQ(out.get(3).x, 3000.0f);
            EXPECT_EQ(out.get(3).z, 50000.0f);
        }
        // Untagged nodes really are moved.
        EXPECT_GT(largest_plain, 5.0f);
    }
}

TEST(ocean_path_graph, authored_links_join_both_ways_and_links_to_missing_nodes_are_skipped)
{
    ocean_path_world world(false, {});
    c_world_tile_layout& layout = world.layout;
    // With two nodes, 1 is the one valid link: 2 is just past the end, and 7 and 0xFFFFFFFF are
    // far beyond it. The repeated dock tag must be stored once.
    ocean_path_add_authored(layout, 0.0f, 50000.0f, "dock,dock", {0xFFFFFFFFu, 1, 2, 7});
    ocean_path_add_authored(layout, 300.0f, 50400.0f, "lane", {0});
    layout.build_path_graph();

    world_path_node* a = layout.find_path_node_near({0.0f, 50000.0f});
    world_path_node* b = layout.find_path_node_near({300.0f, 50400.0f});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->flags & 1u, 1u);
    EXPECT_EQ(b->flags & 1u, 1u);
    EXPECT_EQ(a->tags.size(), 1u);
    // The link is written on both nodes, yet each gets a single edge. Its length comes from the
    // positions: 300 and 400 apart gives 500.
    ASSERT_EQ(a->edges.size(), 1u);
    EXPECT_EQ(a->edges.get(0).node, b);
    EXPECT_FLOAT_EQ(a->edges.get(0).length, 500.0f);
    ASSERT_EQ(b->edges.size(), 1u);
    EXPECT_EQ(b->edges.get(0).node, a);
    // The untagged lattice of the empty world still stands around the origin.
    EXPECT_NE(layout.find_path_node_near({-500.0f, 500.0f}), nullptr);
}

TEST(ocean_path_graph, an_unreachable_goal_gives_the_exact_route_to_the_node_nearest_it)
{
    ocean_path_world world(false, {});
    c_world_tile_layout& layout = world.layout;
    // A chain leading towards an island of a node with no links.
    ocean_path_add_authored(layout, 0.0f, 50000.0f, "", {1});
    ocean_path_add_authored(layout, 1000.0f, 50000.0f, "", {2});
    ocean_path_add_authored(layout, 2000.0f, 50500.0f, "", {});
    // Nothing links to this node and it links to nothing, so the goal exists but cannot be
    // reached.
    ocean_path_add_authored(layout, 4000.0f, 50000.0f, "", {});
    layout.build_path_graph();

    mm_queue<world_path_waypoint> out;
    EXPECT_FALSE(world_pathfind_ocean(layout, 0.0f, 50000.0f, 4000.0f, 50000.0f, out, {}, {}));
    // The third node is about 2062 m from the goal, against 3000 m for the second, so the route
    // ends there. As the end of a failed route it is written twice.
    const world_path_waypoint expected[] = {{0.0f, 50000.0f}, {1000.0f, 50000.0f}, {2000.0f, 50500.0f}, {2000.0f, 50500.0f}};
    ASSERT_EQ(out.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(out.get(i).x, expected[i].x) << i;
        EXPECT_EQ(out.get(i).z, expected[i].z) << i;
    }
}
