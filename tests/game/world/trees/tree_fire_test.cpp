/*
 * Follows a tree's fire from lighting to burning out, with spreading, water jets, the sea and the
 * client's copy of it. The state of a tree holds a fire level up to 255 together with flags, and
 * each fire step on the host raises a growing fire by one. Tests either call update, which takes a
 * step once in 30 calls, or call simulate_fire_host to take one step directly. What the host tells
 * its peers is checked by counting event codes: 1 for lighting, 2 for putting out and 3 for a
 * changed state.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/effects/c_jet_strip_list.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include "support/tree_world.h"

#include <gtest/gtest.h>

TEST(tree_fire, a_lit_tree_burns_out_after_254_steps_and_tells_each_peer_once)
{
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    world.trees.ignite_nearest_tree({0.5, 0.0, 0.0}, &world.peers, &world.particles, 1.0f);
    ASSERT_EQ(tree_state::fire(cell.states.get(0)), 1);
    // 7590 updates are 253 steps, which take the fire from 1 to 254, one short of burning out. The
    // next 30 updates hold the last step.
    for (int u = 0; u < 7620 - 30; ++u)
        world.trees.update(world.args());
    EXPECT_EQ(cell.states.get(0) & tree_state::burnt, 0);
    for (int u = 0; u < 30; ++u)
        world.trees.update(world.args());
    EXPECT_EQ(cell.states.get(0) & tree_state::burnt, tree_state::burnt);
    EXPECT_EQ(tree_state::fire(cell.states.get(0)), 255);
    for (const c_server_to_client_event_list& list : world.peer_events)
    {
        EXPECT_EQ(tree_world::count_code(list, 1), 1u);
        // The 254 steps of growth send nothing by themselves; the one state event comes with the
        // burning out.
        EXPECT_EQ(tree_world::count_code(list, 3), 1u);
    }
    EXPECT_TRUE(world.local_events.events.empty());
    // The flames grew with the fire.
    ASSERT_EQ(cell.burning.size(), 1u);
    ASSERT_NE(cell.burning.get(0).fire_effect.get()->list, nullptr);
    EXPECT_FLOAT_EQ(cell.burning.get(0).fire_effect.get()->list->magnitude, 1.0f);

    // Then it dies down, leaves the burning list and never lights again. A burnt tree may
    // also fall (one chance in 750 a step): the flames draw from the same generator, so the
    // draws are fixed here to a sequence in which it stands.
    mm_srand(1);
    // Enough updates for 255 steps, one for each level from 255 down to 0.
    for (int u = 0; u < 255 * 30; ++u)
        world.trees.update(world.args());
    // Only the fire bits are compared, because other flags may remain set in the state.
    EXPECT_EQ(cell.states.get(0) & tree_state::fire_mask, 0);
    EXPECT_TRUE(cell.burning.empty());
    EXPECT_TRUE(world.trees.burning_cells.empty());
    EXPECT_EQ(world.held_flames(), 0u);
    world.trees.ignite_nearest_tree({0.0, 0.0, 0.0}, &world.peers, &world.particles, 1.0f);
    EXPECT_TRUE(cell.burning.empty());
}

TEST(tree_fire, spreading_starts_above_the_rain_threshold)
{
    // The settings are shared by the whole process, so a copy is kept here and put back at the
    // end. EXPECT failures do not leave the test, so the last line is still reached.
    const game_settings::game_mode kept = game_settings_get_game_mode_settings();
    game_settings_get_game_mode_settings().override_weather = true;
    struct
    {
        float rain;
        uint8_t fire_before_step;
        // The step itself adds one: without rain 99 becomes 100 and does not spread, while 100
        // becomes 101 and does. Full rain moves the same edge from 100 to 200.
        bool spreads;
    } cases[] = {{0.0f, 99, false}, {0.0f, 100, true}, {1.0f, 199, false}, {1.0f, 200, true}};
    for (const auto& c : cases)
    {
        c_scene_weather weather;
        weather.rain_factor = c.rain;
        tree_world world;
        world.plant({{0.0, 0.0, 0.0}, {3.0, 0.0, 0.0}});
        tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
        world.trees.ignite_tree(cell, 0, c.fire_before_step, &world.peers, &world.particles);
        tree_update_args args = world.args();
        args.weather = &weather;
        // Spreading is a matter of chance, so a case gets up to 500 steps. The loop ends early
        // once the neighbour burns; where nothing may spread, all 500 must leave it unlit.
        for (int step = 0; step < 500 && tree_state::fire(cell.states.get(1)) == 0; ++step)
        {
            // Setting the whole state back holds the fire at the tested level, which would
            // otherwise grow past the threshold. It also clears no_spread, which a failed try sets
            // and which would end the tries.
            cell.states.get(0) = c.fire_before_step;
            world.trees.simulate_fire_host(args);
        }
        EXPECT_EQ(tree_state::fire(cell.states.get(1)) != 0, c.spreads) << c.rain << " " << int(c.fire_before_step);
    }
    game_settings_get_game_mode_settings() = kept;
}

TEST(tree_fire, spreading_never_lights_its_source_and_marks_a_failed_try)
{
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}, {30.0, 0.0, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    world.trees.ignite_tree(cell, 0, 200, &world.peers, &world.particles);
    // The source is the nearest tree to its own position, so it has to be passed over; the other
    // tree, 30 m away, is out of reach. With nothing to light, the call returns false.
    EXPECT_FALSE(world.trees.spread_fire_from(&world.peers, &world.particles, {0.0, 0.0, 0.0}));
    EXPECT_EQ(cell.burning.size(), 1u);

    // Left alone, the lone tree's tries fail and it stops trying.
    for (int step = 0; step < 500 && (cell.states.get(0) & tree_state::no_spread) == 0; ++step)
        world.trees.simulate_fire_host(world.args());
    EXPECT_NE(cell.states.get(0) & tree_state::no_spread, 0);
    EXPECT_EQ(tree_state::fire(cell.states.get(1)), 0);
}

TEST(tree_fire, one_jet_point_beats_down_every_burning_tree_it_reaches)
{
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}, {20.0, 0.0, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    // One point takes 25 from a fire. Tree 0 goes from 25 to 0 and is out, tree 1 from 26 to 1 and
    // still burns, tree 2 from 100 to 75. These three stand about 0.7 m from the point across the
    // ground; tree 3 is some 19.5 m away and keeps its 100.
    world.trees.ignite_tree(cell, 0, 25, &world.peers, &world.particles);
    world.trees.ignite_tree(cell, 1, 26, &world.peers, &world.particles);
    world.trees.ignite_tree(cell, 2, 100, &world.peers, &world.particles);
    world.trees.ignite_tree(cell, 3, 100, &world.peers, &world.particles);
    c_jet_strip_list jets;
    const mm_shared_data<c_jet_strip> strip = jets.add_strip(0);
    jet_strip_add_point(*strip.get(), 1.0f, {0.5, 1.0, 0.5}, {}, 0, {});
    // The update sets the box the trees are looked up by.
    mm_physics_scene scene;
    water_spray_hit_list hits;
    jets.update(scene, hits);
    world.trees.apply_jets(jets, &world.peers);

    EXPECT_EQ(strip.get()->points.get(0).used, 1);
    EXPECT_EQ(cell.states.get(0), 0);
    EXPECT_EQ(cell.states.get(1), 1);
    EXPECT_EQ(cell.states.get(2), 75);
    EXPECT_EQ(cell.states.get(3), 100);
    EXPECT_EQ(cell.burning.size(), 3u);
    for (const c_server_to_client_event_list& list : world.peer_events)
    {
        // The tree put out sends code 2 alone and the two weakened ones code 3, so no tree is
        // reported twice.
        EXPECT_EQ(tree_world::count_code(list, 2), 1u);
        EXPECT_EQ(tree_world::count_code(list, 3), 2u);
    }
    // A spent point puts out nothing more.
    world.trees.apply_jets(jets, &world.peers);
    EXPECT_EQ(cell.states.get(2), 75);
}

TEST(tree_fire, the_sea_puts_out_only_trees_it_floods)
{
    c_scene_ocean ocean;
    tree_world world;
    // With the fire point 2 m above the base, the three are tested at heights -3, 7 and 0.5, so
    // only the first is under water. The others take their normal growth from 50 to 51.
    world.plant({{0.0, -5.0, 0.0}, {3.0, 5.0, 0.0}, {6.0, -1.5, 0.0}});
    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    for (uint32_t i = 0; i < 3; ++i)
        world.trees.ignite_tree(cell, i, 50, &world.peers, &world.particles);
    tree_update_args args = world.args();
    args.ocean = &ocean;
    world.trees.simulate_fire_host(args);
    EXPECT_EQ(tree_state::fire(cell.states.get(0)), 0);
    EXPECT_EQ(tree_state::fire(cell.states.get(1)), 51);
    // Its fire point, 2 m up the trunk, is above the water.
    EXPECT_EQ(tree_state::fire(cell.states.get(2)), 51);
    EXPECT_EQ(cell.burning.size(), 2u);
}

TEST(tree_fire, a_client_grows_flames_between_events_and_follows_them)
{
    tree_world client(false);
    client.plant({{0.0, 0.0, 0.0}, {5.0, 0.0, 0.0}});
    tree_cell& cell = client.cell_at({0.0, 0.0, 0.0});
    client.trees.apply_tree_update(1, cell, 0, 10, &client.peers, &client.particles);
    ASSERT_EQ(cell.burning.size(), 1u);
    // No event arrives here: the client raises the level from 10 to 11 by itself, so the flames
    // grow without traffic from the host.
    client.trees.update(client.args(false));
    EXPECT_EQ(tree_state::fire(cell.states.get(0)), 11);
    ASSERT_NE(cell.burning.get(0).fire_effect.get()->list, nullptr);
    EXPECT_GT(cell.burning.get(0).fire_effect.get()->list->magnitude, 0.0f);

    // Water from the host lowers the fire and keeps it burning.
    client.trees.apply_tree_update(3, cell, 0, 3, &client.peers, &client.particles);
    EXPECT_EQ(cell.burning.size(), 1u);
    EXPECT_EQ(cell.states.get(0), 3);
    // Taken before the fire is put out, since the burning entry it is reached through is removed
    // by that call.
    const c_particle_effect_forest_fire* flames = cell.burning.get(0).fire_effect.get()->list;
    client.trees.apply_tree_update(2, cell, 0, 0, &client.peers, &client.particles);
    EXPECT_TRUE(cell.burning.empty());
    EXPECT_TRUE(flames->users.empty()) << "the flames are gone; their particles fade in the system";
    EXPECT_EQ(cell.states.get(0), 0);
    // Burnt on the host: both draw lists change.
    cell.instance_lists[0].dirty = 0;
    client.trees.apply_tree_update(3, cell, 1, tree_state::burnt, &client.peers, &client.particles);
    EXPECT_EQ(cell.instance_lists[0].dirty, 1);
    EXPECT_EQ(cell.states.get(1), tree_state::burnt);
    // A client sends nothing; indices beyond the cell change nothing.
    client.trees.apply_tree_update(1, cell, 2, 10, &client.peers, &client.particles);
    for (const c_server_to_client_event_list& list : client.peer_events)
        EXPECT_TRUE(list.events.empty());
}

TEST(tree_fire, extinguish_all_puts_out_every_fire)
{
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}, {5.0, 0.0, 0.0}, {900.0, 0.0, 0.0}});
    world.trees.ignite_tree(world.cell_at({0.0, 0.0, 0.0}), 0, 9, &world.peers, &world.particles);
    world.trees.ignite_tree(world.cell_at({0.0, 0.0, 0.0}), 1, 9, &world.peers, &world.particles);
    world.trees.ignite_tree(world.cell_at({900.0, 0.0, 0.0}), 0, 9, &world.peers, &world.particles);
    world.trees.extinguish_all(&world.peers);
    // Putting trees out and dropping their cells from burning_cells are separate steps, so the
    // list is pruned before it is checked.
    world.trees.prune_burning_cells();
    EXPECT_TRUE(world.trees.burning_cells.empty());
    EXPECT_EQ(world.held_flames(), 0u);
    // Three trees in two cells give three events: they are sent per tree, not per cell.
    EXPECT_EQ(tree_world::count_code(world.peer_events[0], 2), 3u);
}

