/*
 * Checks which tree cells get instance buffers, which of a cell's lists a tree is drawn from, and
 * how detail falls with distance. The buffer tests mark cells as visible through a deferred queue,
 * run that queue, then advance the trees update by update and read counts and matrices back. The
 * queue must run before an instance is read, because the buffers are made through it.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_manager.h"

#include "support/tree_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Outlives the manager, whose end queues the release of its buffers.
struct tree_drawing_resources
{
    mm_resource_manager resources;
    c_resource_manager_deferred deferred;

    ~tree_drawing_resources() { deferred.execute_all(resources); }
};

// The order of the bases matters: they are destroyed in reverse, so tree_world ends first and the
// resources base can still run what that queued.
struct tree_drawing_world : tree_drawing_resources, tree_world
{

    void tick()
    {
        tree_update_args a = args();
        a.resources = &deferred;
        trees.update(a);
        deferred.execute_all(resources);
    }

    // k counts records within the list, not trees within the cell. A record is 64 bytes, sixteen
    // floats, and is copied out so that it outlasts a rebuild.
    mm_mat4 instance(const tree_cell& cell, uint32_t list, uint32_t k)
    {
        auto* object = static_cast<c_resource_object_instance_buffer*>(cell.get_instance_list(list).buffer.object);
        mm_mat4 record;
        std::memcpy(record.m, object->buffer->data + k * 64, 64);
        return record;
    }
};
} // namespace

TEST(tree_drawing, a_camera_marks_the_cells_of_a_fifth_of_its_view_distance)
{
    tree_drawing_world world;
    world.plant({{0.0, 0.0, 0.0}, {740.0, 0.0, -740.0}, {760.0, 0.0, 0.0}, {0.0, 0.0, -760.0}});
    // 2500 / 5 is 500 m, one cell width. The choice goes by cell, not by tree: the tree at (740,
    // -740) is about 1046 m away and its cell is marked, while the one 760 m away lies past the
    // cell edge at 750 and is left out.
    world.trees.mark_visible(world.deferred, {0.0, 0.0, 0.0}, 2500.0f);
    world.deferred.execute_all(world.resources);
    EXPECT_EQ(world.trees.get_visible_cells().size(), 2u);
    EXPECT_EQ(world.cell_at({740.0, 0.0, -740.0}).in_visible_list, 1);
    EXPECT_EQ(world.cell_at({760.0, 0.0, 0.0}).in_visible_list, 0);
    EXPECT_EQ(world.resources.buffers.pending.count, 4u);

    // Marked once, a cell goes 60 updates later with its buffers.
    for (int u = 0; u < 59; ++u)
        world.tick();
    EXPECT_EQ(world.trees.get_visible_cells().size(), 2u);
    world.tick();
    EXPECT_TRUE(world.trees.get_visible_cells().empty());
    EXPECT_EQ(world.resources.buffers.pending.count, 0u);
    EXPECT_EQ(world.cell_at({0.0, 0.0, 0.0}).get_instance_list(0).count, 0u);
}

TEST(tree_drawing, burnt_and_fallen_trees_change_lists_at_the_next_rebuild)
{
    tree_drawing_world world;
    world.trees.add_tree(2.0f, {3.0, 1.0, 4.0});
    world.plant({{10.0, 0.0, 0.0}, {20.0, 0.0, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    world.trees.mark_visible(world.deferred, {0.0, 0.0, 0.0}, 1000.0f);
    world.deferred.execute_all(world.resources);
    EXPECT_EQ(cell.get_instance_list(0).count, 3u);
    EXPECT_EQ(cell.get_instance_list(1).count, 0u);
    mm_mat4 first = world.instance(cell, 0, 0);
    EXPECT_FLOAT_EQ(first.m[12], 3.0f);
    EXPECT_FLOAT_EQ(first.m[13], 1.0f);
    EXPECT_FLOAT_EQ(first.m[15], 1.0f);
    // The tilt only rotates this axis, so its length is still the tree's scale.
    EXPECT_NEAR(std::sqrt(first.m[4] * first.m[4] + first.m[5] * first.m[5] + first.m[6] * first.m[6]), 2.0f, 1e-5f);

    // One update takes the fire from 254 to 255 and sets the burnt flag; the lists are compared
    // after a second one.
    world.trees.ignite_tree(cell, 1, 254, &world.peers, &world.particles);
    world.tick();
    EXPECT_NE(cell.states.get(1) & tree_state::burnt, 0);
    world.tick();
    EXPECT_EQ(cell.get_instance_list(0).count, 2u);
    EXPECT_EQ(cell.get_instance_list(1).count, 1u);
    EXPECT_FLOAT_EQ(world.instance(cell, 1, 0).m[12], 10.0f);

    cell.states.get(2) |= tree_state::fallen;
    // The flag above was written straight into the state, so the list has to be marked for its
    // rebuild by hand.
    cell.instance_lists[0].dirty = 1;
    world.tick();
    EXPECT_EQ(cell.get_instance_list(0).count, 1u);
}

TEST(tree_drawing, detail_drops_at_500_and_1000_metres)
{
    tree_world world;
    struct
    {
        double d;
        uint32_t lod;
    } cases[] = {{0.0, 0}, {499.9, 0}, {500.0, 1}, {999.9, 1}, {1000.0, 2}};
    // The offset is along y, so height counts as distance. A limit belongs to the lower detail:
    // 500.0 already gives 1.
    for (const auto& c : cases)
        EXPECT_EQ(world.trees.select_lod({0.0, 0.0, 0.0}, {0.0, c.d, 0.0}), c.lod) << c.d;
}
