#include "support/tree_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct fire_seen
{
    uint64_t id;
    uint32_t burning;
    double min_x;
    double max_x;

    bool operator==(const fire_seen&) const = default;
    friend void PrintTo(const fire_seen& f, std::ostream* os)
    {
        *os << "{id " << f.id << ", " << f.burning << " burning, x " << f.min_x << ".." << f.max_x << "}";
    }
};

std::vector<fire_seen> fires_of(const c_tree_manager& trees)
{
    std::vector<fire_seen> out;
    for (const forest_fire_record& r : trees.forest_fires.records)
        out.push_back({r.objective_id, r.burning_tree_count, r.box_min.x, r.box_max.x});
    return out;
}

} // namespace

// A stand across the border of two cells (x = 250) with a 20 m gap it bridges and a 45 m gap it
// does not, and a lone tree far away.
TEST(forest_fire_groups, burning_trees_group_into_fires_that_keep_their_ids_and_are_seen_ending)
{
    tree_world world;
    world.plant({{230.0, 0.0, 0.0}, {245.0, 0.0, 0.0}, {265.0, 0.0, 0.0}, {310.0, 0.0, 0.0}, {1000.0, 0.0, 5.0}});
    tree_cell& west = world.cell_at({230.0, 0.0, 0.0});
    tree_cell& east = world.cell_at({265.0, 0.0, 0.0});
    tree_cell& far = world.cell_at({1000.0, 0.0, 0.0});
    ASSERT_NE(&west, &east);
    const auto ignite = [&](tree_cell& cell, uint32_t i) {
        world.trees.ignite_tree(cell, i, 50, &world.peers, &world.particles);
    };
    const auto put_out = [&](tree_cell& cell, uint32_t i) { world.trees.extinguish_tree(cell, i, -1, &world.peers); };
    const auto group = [&] {
        world.trees.prune_burning_cells();
        world.trees.group_forest_fires();
        return fires_of(world.trees);
    };

    world.trees.group_forest_fires();
    EXPECT_TRUE(fires_of(world.trees).empty());

    ignite(west, 0);
    ignite(west, 1);
    ignite(east, 0);
    ignite(far, 0);
    EXPECT_EQ(group(), (std::vector<fire_seen>{{1, 3, 230.0, 265.0}, {2, 1, 1000.0, 1000.0}}));
    // A cell listed twice before the pruning counts its trees once.
    world.trees.burning_cells.push_back(&far);
    world.trees.group_forest_fires();
    EXPECT_EQ(fires_of(world.trees), (std::vector<fire_seen>{{1, 3, 230.0, 265.0}, {2, 1, 1000.0, 1000.0}}));

    // Out of reach of the stand: a fire of its own; the stand's fire keeps its id as it changes.
    ignite(east, 1);
    put_out(west, 0);
    EXPECT_EQ(group(),
              (std::vector<fire_seen>{{1, 2, 245.0, 265.0}, {2, 1, 1000.0, 1000.0}, {3, 1, 310.0, 310.0}}));

    // Out, it stays listed with nothing burning for one grouping, then leaves; lit again, it is
    // a new fire.
    put_out(far, 0);
    EXPECT_EQ(group(), (std::vector<fire_seen>{{1, 2, 245.0, 265.0}, {2, 0, 1000.0, 1000.0}, {3, 1, 310.0, 310.0}}));
    EXPECT_EQ(group(), (std::vector<fire_seen>{{1, 2, 245.0, 265.0}, {3, 1, 310.0, 310.0}}));
    ignite(far, 0);
    EXPECT_EQ(group(), (std::vector<fire_seen>{{1, 2, 245.0, 265.0}, {3, 1, 310.0, 310.0}, {4, 1, 1000.0, 1000.0}}));

    // The gap burns (a tree planted into it): the two fires become one under the older id and
    // the younger is seen ending.
    world.trees.add_tree(1.0f, {288.0, 0.0, 0.0});
    east.states.push_back(0);
    ignite(east, 2);
    EXPECT_EQ(group(), (std::vector<fire_seen>{{1, 4, 245.0, 310.0}, {3, 0, 310.0, 310.0}, {4, 1, 1000.0, 1000.0}}));
}

TEST(forest_fire_groups, the_host_groups_after_each_fire_step_and_a_client_never)
{
    for (const bool hosting : {true, false})
    {
        SCOPED_TRACE(hosting ? "host" : "client");
        tree_world world(hosting);
        world.plant({{0.0, 0.0, 0.0}});
        world.trees.ignite_tree(world.cell_at({0.0, 0.0, 0.0}), 0, 50, &world.peers, &world.particles);
        world.trees.update(world.args(hosting));
        EXPECT_EQ(world.trees.forest_fires.records.size(), hosting ? 1u : 0u);
    }
}
