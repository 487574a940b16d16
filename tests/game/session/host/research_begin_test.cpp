/*
 * Checks research_begin directly on a small research tree, with no network or session around it.
 * One test runs a table of balances and costs on a fresh tree per row. The other keeps one tree
 * through a chain of calls, so each call sees what the earlier ones started and spent.
 */
#include "game/session/host/research_begin.h"
#include "game/world/scene/c_scene.h"

#include "support/research_tree_scene.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

TEST(research_begin, starts_an_affordable_node_once_and_spends_its_cost_unless_free)
{
    // A cost equal to the balance is affordable, 100 - 100 = 0; at 101 the start is refused unless
    // it is free. A balance of -5 cannot pay even a cost of 0.
    struct
    {
        int32_t points;
        int32_t cost;
        bool free;
        bool started;
        int32_t points_after;
    } cases[] = {
        {100, 100, false, true, 0},
        {100, 101, false, false, 100},
        {100, 101, true, true, 100},
        {-5, 0, false, false, -5},
    };
    for (const auto& c : cases)
    {
        research_tree_scene tree;
        tree.scene.career.research_points = c.points;
        tree.lights->cost = c.cost;
        EXPECT_EQ(research_begin(tree.scene, tree.lights, c.free), c.started) << c.points << " " << c.cost;
        EXPECT_EQ(tree.scene.career.research_points, c.points_after);
        const auto& active = tree.scene.components.active_research;
        // Stops the test on a wrong count, so get(0) is not read from an empty list.
        ASSERT_EQ(active.size(), c.started ? 1u : 0u);
        if (c.started)
        {
            EXPECT_EQ(active.get(0)->kind, research_node_kind_technology);
            EXPECT_EQ(active.get(0)->tech_id, research_tree_scene::lights_id);
            EXPECT_EQ(active.get(0)->ticks, 0u);
            EXPECT_EQ(active.get(0)->node, tree.lights);
        }
    }
}

TEST(research_begin, refuses_a_started_a_foreign_or_no_node_and_spends_nothing)
{
    research_tree_scene tree;
    tree.scene.career.research_points = 100;
    tree.pump->cost = 10;
    ASSERT_TRUE(research_begin(tree.scene, tree.pump, false));
    EXPECT_FALSE(research_begin(tree.scene, tree.pump, false));
    EXPECT_FALSE(research_begin(tree.scene, tree.pump, true));

    // A node of another tree, of the same kind and name as one of this world's.
    research_tree_scene other;
    // Costs nothing, so the price cannot be what refuses it.
    other.lights->cost = 0;
    EXPECT_FALSE(research_begin(tree.scene, other.lights, false));
    EXPECT_FALSE(research_begin(tree.scene, nullptr, true));

    // 100 - 10 for the pump's one start; the refused calls took nothing.
    EXPECT_EQ(tree.scene.career.research_points, 90);
    EXPECT_EQ(tree.scene.components.active_research.size(), 1u);
    // Another block type is its own research though both have technology id 0.
    tree.lights->children.get(0)->cost = 0;
    // Starts while the pump is still active: research_begin itself allows more than one at a time.
    EXPECT_TRUE(research_begin(tree.scene, tree.lights->children.get(0), false));
}

} // namespace
