/*
 * Drives a forest against a live physics world and follows a tree from the capsule that stands in
 * for its trunk, through its fall into a free body, to the release of its cell. Creation, removal
 * and spin changes go through the world's queue, so the tests apply the queued events before they
 * look at the bodies. State is kept in two places: the cell holds each tree's flags and fire
 * level, while the manager's list of fallen trees holds the body, the id and any fire carried
 * along. Host and client are two separate worlds joined only by the requests and events the test
 * passes between them.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/physics/mm_physics_world.h"

#include "support/tree_world.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

namespace
{
// The physics world outlives the manager; the manager leaves bodies to the world.
struct tree_physics_world : world_scene, tree_world
{
    // One manager update, then the queue. It does not call step(), so a test that needs bodies to
    // move steps the world itself.
    void tick()
    {
        tree_update_args a = args();
        a.physics = this;
        trees.update(a);
        apply_queued_events();
    }
};
} // namespace

TEST(tree_physics, capsules_come_with_activity_and_go_at_the_eleventh_update_after)
{
    tree_physics_world world;
    // Both trees share a cell, but only the one at x = 5 lies in the box activated below. The tree
    // at x = 40 gets a capsule too, since capsules are made for a whole cell.
    world.plant({{5.0, 0.0, 0.0}, {40.0, 0.0, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    for (int u = 0; u < 5; ++u)
    {
        // Activated before every update; the count of two capsules afterwards shows that repeated
        // activation adds no duplicates.
        world.trees.activate_physics_in_box({-10.0, -10.0, -10.0}, {10.0, 10.0, 10.0}, world);
        world.tick();
    }
    ASSERT_EQ(cell.has_capsules, 1);
    ASSERT_EQ(cell.capsules.size(), 2u);
    // Slots run parallel to the cell's trees, so slot 1 belongs to the tree at x = 40, which is
    // outside the box.
    const tree_capsule& slot = cell.capsules.get(1);
    ASSERT_NE(slot.object, nullptr);
    auto* record = static_cast<const physics_user_record*>(slot.object->get_user_data());
    EXPECT_EQ(record->kind, physics_owner_kind_standing_tree);
    EXPECT_EQ(record->index, 1u);
    EXPECT_EQ(record->extra, &cell);
    // Centred half way up the 10 m trunk, which leans as its orientation says: the table is
    // drawn from the shared generator, so the lean follows whatever drew from it before.
    const mm_mat4& lean = c_tree_manager::orientation(1);
    // Elements 4 and 5 are the x and y of the matrix's up axis. An upright tree would have 0 and 1
    // there, giving a centre at x = 40, y = 5; a lean moves x and lowers y.
    EXPECT_NEAR(slot.object->get_transform().m[13], 5.0 * double(lean.m[5]), 1e-4);
    EXPECT_NEAR(slot.object->get_transform().m[12], 40.0 + 5.0 * double(lean.m[4]), 1e-4);

    // The last activation's own update was the first of the eleven.
    for (int u = 0; u < 9; ++u)
        world.tick();
    // Ten updates have passed, one in the activation loop and nine here, and the capsules are
    // still there. The next one is the eleventh.
    EXPECT_EQ(cell.has_capsules, 1);
    world.tick();
    EXPECT_EQ(cell.has_capsules, 0);
    EXPECT_TRUE(cell.capsules.empty());
}

TEST(tree_physics, the_fifty_first_fall_pushes_out_the_oldest)
{
    tree_physics_world world;
    // The trees stand 4 m apart from x = 0 to x = 200 and all fall in the one cell, so the index t
    // below is also the tree's index in that cell.
    for (int t = 0; t < 51; ++t)
        world.trees.add_tree(1.0f, {t * 4.0, 0.0, 0.0});
    world.trees.clear_tree_states();
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    // Tree 0 burns, so the entry that gets pushed out is one that took a fire with it;
    // held_flames() at zero shows that its flame was given back.
    world.trees.ignite_tree(cell, 0, 9, &world.peers, &world.particles);
    for (uint32_t t = 0; t < 51; ++t)
        world.trees.fell_tree_and_notify(&cell, t, world.trees.next_fallen_id, &world.peers, &world, &world.particles);
    world.apply_queued_events();
    // The 51 falls took ids 0 to 50. The list holds 50, so the last fall drops id 0 and leaves id
    // 1 at the front, while the id counter runs on to 51.
    EXPECT_EQ(world.trees.get_fallen_trees().size(), 50u);
    EXPECT_EQ(world.trees.find_fallen_tree(0), nullptr);
    EXPECT_EQ(world.trees.get_fallen_trees().get(0)->id, 1u);
    EXPECT_EQ(world.trees.next_fallen_id, 51u);
    EXPECT_EQ(world.held_flames(), 0u);
    // One event of code 0 for each fall, including the fall whose tree has since left the list.
    EXPECT_EQ(tree_world::count_code(world.peer_events[1], 0), 51u);
    // A felled tree falls once.
    world.trees.fell_tree_and_notify(&cell, 50, world.trees.next_fallen_id, &world.peers, &world, &world.particles);
    // Had the second call been accepted, the newest entry would have id 51.
    EXPECT_EQ(world.trees.get_fallen_trees().back()[0]->id, 50u);
}

TEST(tree_physics, a_burning_burnt_tree_carries_its_fire_as_it_falls)
{
    tree_physics_world world;
    world.plant({{0.0, 0.0, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    cell.states.get(0) = tree_state::burnt;
    // The fire level shares the state value with the flags, so igniting with 200 leaves burnt |
    // 200.
    world.trees.ignite_tree(cell, 0, 200, &world.peers, &world.particles);
    // Cleared so that the 1 expected below can only come from the fall.
    cell.instance_lists[1].dirty = 0;
    world.trees.fell_tree(&cell, 0, 7, &world, &world.particles);
    world.apply_queued_events();
    const fallen_tree* tree = world.trees.find_fallen_tree(7);
    ASSERT_NE(tree, nullptr);
    // The fallen tree's copy keeps the burnt flag and the fire level but not the fallen flag,
    // which is set in the cell's state instead.
    EXPECT_EQ(tree->state, tree_state::burnt | 200);
    EXPECT_NE(tree->fire_effect.get(), nullptr);
    // The fire has moved: the cell no longer lists it as burning, and the effect now hangs on the
    // fallen tree.
    EXPECT_TRUE(cell.burning.empty());
    EXPECT_EQ(cell.instance_lists[1].dirty, 1);
    EXPECT_NE(cell.states.get(0) & tree_state::fallen, 0);
    auto* record = static_cast<const physics_user_record*>(tree->body->get_user_data());
    EXPECT_EQ(record->kind, physics_owner_kind_fallen_tree);
    // A standing tree's record points to its cell, a fallen one's to the manager, so code that
    // reads extra must check kind first.
    EXPECT_EQ(record->extra, &world.trees);
    // Its heat and flames go on where it lies.
    EXPECT_GT(world.trees.fire_heat({0.0, 0.0, 0.0}), 0.5f);
    world.tick();
    ASSERT_NE(tree->fire_effect.get()->list, nullptr);
    EXPECT_GT(tree->fire_effect.get()->list->magnitude, 0.0f);
}

TEST(tree_physics, a_blast_fells_only_within_half_its_radius)
{
    tree_physics_world world;
    // With a radius of 20 m the felling limit is 10 m: one tree is just inside at 9 m, the other
    // just outside at 11 m.
    world.plant({{9.0, 0.0, 0.0}, {0.0, 0.0, 11.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    // A single blast need not have its effect, so it is repeated until the near tree has fallen
    // and the far one has changed state, with 300 blasts as the limit.
    for (int blast = 0;
         blast < 300 && ((cell.states.get(0) & tree_state::fallen) == 0 || cell.states.get(1) == 0); ++blast)
        world.trees.apply_explosion({0.0, 0.0, 0.0}, 20.0f, 1.0f, &world.peers, &world, &world.particles);
    EXPECT_NE(cell.states.get(0) & tree_state::fallen, 0);
    EXPECT_EQ(cell.states.get(1) & tree_state::fallen, 0);
    EXPECT_GE(tree_state::fire(cell.states.get(1)), 100);
}

TEST(tree_physics, a_fallen_tree_at_the_blast_centre_is_pushed_along_x)
{
    tree_physics_world world;
    world.plant({{0.0, 0.0, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    world.trees.fell_tree(&cell, 0, 0, &world, &world.particles);
    world.apply_queued_events();
    const fallen_tree* tree = world.trees.find_fallen_tree(0);
    const mm_mat4_f64& pose = tree->body->get_transform();
    // The blast is set exactly on the body's origin, where the distance is zero and gives no
    // direction to push in; the push must then go along +x.
    world.trees.apply_explosion({pose.m[12], pose.m[13], pose.m[14]}, 20.0f, 1.0f, &world.peers, &world,
                                &world.particles);
    world.step();
    world.step();
    EXPECT_GT(tree->body->linear_velocity.x, 0.5f);
    // Some sideways drift is allowed, up to a fifth of the speed along x.
    EXPECT_LT(std::abs(tree->body->linear_velocity.z), 0.2f * tree->body->linear_velocity.x)
        << tree->body->linear_velocity.z;
    // The drawn tree follows the body, its base 2 m below the body origin.
    world.tick();
    // The base lies 2 m down the trunk from the body's origin, so a tilt shifts its x by 2 x
    // sin(tilt). The tolerance of 0.2 allows a tilt of about 5.7 degrees.
    EXPECT_NEAR(tree->transform.m[12], tree->body->get_transform().m[12], 0.2);
}

TEST(tree_physics, a_client_tree_falls_with_the_hosts_spin)
{
    tree_physics_world host;
    tree_physics_world client;
    client.trees.is_client = 1;
    host.plant({{0.0, 0.0, 0.0}, {5.0, 0.0, 0.0}});
    client.plant({{0.0, 0.0, 0.0}, {5.0, 0.0, 0.0}});
    host.trees.fell_tree_and_notify(&host.cell_at({0.0, 0.0, 0.0}), 1, host.trees.next_fallen_id, &host.peers, &host,
                                    &host.particles);
    host.apply_queued_events();
    // A known spin about z, which can be recognised again on the client. It is queued, so it has
    // to be applied before the host answers.
    host.set_angular_velocity(host.trees.find_fallen_tree(0)->body, {0.0f, 0.0f, 2.0f});
    host.apply_queued_events();

    c_client_to_server_request_queue to_host;
    // The notice names tree 1 and the host's fallen id 0. Handling it fells the client's tree and
    // queues one request to the host.
    client.trees.apply_fall_notice(client.cell_at({0.0, 0.0, 0.0}), 1, 0, &to_host, &client, &client.particles);
    client.apply_queued_events();
    ASSERT_EQ(to_host.requests.size(), 1u);
    // The id came from the host, so the client's own counter does not move.
    EXPECT_EQ(client.trees.next_fallen_id, 0u);
    EXPECT_NE(client.state_at({0.0, 0.0, 0.0}, 1) & tree_state::fallen, 0);

    c_server_to_client_event_list answer;
    host.trees.answer_sync_tree_velocity(0, answer);
    // No fallen tree has id 9, so this adds no event and the answer still holds just one.
    host.trees.answer_sync_tree_velocity(9, answer);
    ASSERT_EQ(answer.events.size(), 1u);
    auto* spin = dynamic_cast<c_server_to_client_event_sync_tree_velocity*>(answer.events.get(0));
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->angular_velocity.z, 2.0f);
    client.trees.apply_sync_tree_velocity(spin->tree_id, spin->angular_velocity, client);
    client.apply_queued_events();
    EXPECT_FLOAT_EQ(client.trees.find_fallen_tree(0)->body->get_angular_velocity().z, 2.0f);
}

TEST(tree_physics, releasing_the_cells_takes_their_capsules_out_of_the_world)
{
    tree_physics_world world;
    // The trees are far enough apart to lie in two cells, and the box below reaches both.
    world.plant({{5.0, 0.0, 0.0}, {600.0, 0.0, 0.0}});
    // Counted before activation, so the checks do not depend on what else the scene holds.
    const int bodies_before = world.world->getNumCollisionObjects();
    world.trees.activate_physics_in_box({-10.0, -10.0, -10.0}, {700.0, 10.0, 10.0}, world);
    world.apply_queued_events();
    ASSERT_EQ(world.world->getNumCollisionObjects(), bodies_before + 2);

    world.trees.release_cells(world);
    // The capsules leave the world through the queue, so they are counted only after it is
    // applied.
    world.apply_queued_events();
    EXPECT_EQ(world.world->getNumCollisionObjects(), bodies_before);
    EXPECT_TRUE(world.trees.cells.empty());
    EXPECT_TRUE(world.trees.visible_cells.empty());
    EXPECT_EQ(world.trees.find_cell(0, 0), nullptr);
}
