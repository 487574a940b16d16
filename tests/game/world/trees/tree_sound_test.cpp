/*
 * Checks what the forest sounds like and, with the same small worlds, what sets it alight and
 * which cells get capsules. The loops take two steps: volumes are worked out from the listener's
 * position and the wind, then voices are started, adjusted or stopped to match. The fall sound is
 * different, a positional sound started by the felling itself. The fire and vehicle tests need no
 * audio and use a plain forest, the latter beside the vehicle fixture's scene.
 */
#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include "support/generated_sounds_fixture.h"
#include "support/spawned_vehicle_fixture.h"
#include "support/tree_world.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

namespace
{
// A forest heard through the generated sounds on OpenAL-soft's null backend.
struct tree_sound_world : generated_sounds_fixture, tree_world
{
    c_audio_manager manager;

    // Each sound goes into the bank slot of its own id, and the forest takes the fall sound from
    // slot 84, so the slots must be filled first.
    tree_sound_world()
    {
        manager.audio = &audio;
        for (uint32_t id : {83u, 84u, 85u})
            manager.bank.slots[id].assign(manager.bank.get_sound(files, audio_sound_file_name(id)));
        trees.audio = &manager;
        trees.positional_audio = &pool;
        trees.fall_sound.assign(manager.bank.slots[84]);
    }
    // The destructor's body runs before the audio manager and the bases are destroyed, so the
    // voices are stopped while everything they use is still alive.
    ~tree_sound_world() { trees.stop_sounds(); }

    // The order matters: the second call acts on the volumes the first has just set.
    void hear(const mm_vec3_f64& at, float wind_factor)
    {
        trees.update_forest_volumes(at, wind_factor);
        trees.update_forest_sounds();
    }
};

// The scene is the first base, so it is built before the forest and destroyed after it.
struct tree_sound_physics : world_scene, tree_sound_world
{
};
} // namespace

TEST(tree_sound, the_forest_loops_start_follow_their_volume_and_stop)
{
    EXPECT_EQ(audio_sound_file_name(83), mm_string("audio/fx4/tree_fire.ogg"));
    EXPECT_EQ(audio_sound_file_name(84), mm_string("audio/fx4/tree_fall.ogg"));
    EXPECT_EQ(audio_sound_file_name(85), mm_string("audio/fx4/tree_rustle.ogg"));

    tree_sound_world world;
    world.plant({{0.0, 0.0, 0.0}, {30.0, 0.0, 0.0}});
    // The nearer tree is 3 m away and the gain equals the wind factor, 0.5. At 27.5 m it is a
    // quarter of that, 0.125, and at 51 m the loop has stopped.
    world.hear({-3.0, 0.0, 0.0}, 0.5f);
    ASSERT_TRUE(c_audio_manager::voice_is_live(world.trees.rustle_voice));
    EXPECT_FALSE(world.trees.fire_voice.get() != nullptr);
    EXPECT_FLOAT_EQ(world.trees.rustle_voice.get()->source->gain, 0.5f);
    // The same voice plays on, quieter, further out.
    mm_audio_source* rustle = world.trees.rustle_voice.get()->source;
    world.hear({-27.5, 0.0, 0.0}, 0.5f);
    EXPECT_EQ(world.trees.rustle_voice.get()->source, rustle);
    EXPECT_FLOAT_EQ(rustle->gain, 0.125f);
    world.hear({-51.0, 0.0, 0.0}, 0.5f);
    EXPECT_EQ(world.trees.rustle_voice.get(), nullptr);

    tree_cell& cell = world.cell_at({0.0, 0.0, 0.0});
    // Full fire, with no peers to tell. Heard from 50 m away it gives a gain of 0.25.
    world.trees.ignite_tree(cell, 0, 255, nullptr, &world.particles);
    world.hear({-50.0, 0.0, 0.0}, 0.5f);
    ASSERT_TRUE(c_audio_manager::voice_is_live(world.trees.fire_voice));
    EXPECT_NEAR(world.trees.fire_voice.get()->source->gain, 0.25f, 1e-5f);
    // No burning tree in range: the loop stops and its voice is free again.
    world.trees.extinguish_all(nullptr);
    world.hear({-50.0, 0.0, 0.0}, 0.5f);
    EXPECT_EQ(world.trees.fire_voice.get(), nullptr);
    EXPECT_EQ(world.trees.fire_volume, 0.0f);

    // Muted effects keep the loop going silently.
    world.trees.effects_gain = 0.0f;
    world.hear({-3.0, 0.0, 0.0}, 0.5f);
    ASSERT_TRUE(c_audio_manager::voice_is_live(world.trees.rustle_voice));
    // The gain is 0 yet the voice is live, so silence alone does not mean that a loop has ended.
    EXPECT_EQ(world.trees.rustle_voice.get()->source->gain, 0.0f);
    world.trees.stop_sounds();
    EXPECT_EQ(world.trees.rustle_voice.get(), nullptr);
}

TEST(tree_sound, a_falling_tree_is_heard_from_its_body_part_way_in)
{
    tree_sound_physics world;
    world.plant({{0.0, 0.0, 0.0}});
    world.trees.fell_tree(&world.cell_at({0.0, 0.0, 0.0}), 0, 0, &world, &world.particles);
    // The sound is already there when fell_tree returns, before the queued physics events are
    // applied.
    c_audio_positional_sound* sound = world.trees.fall_sound_handle.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(world.trees.fall_sound_handle.holds_file(mm_string("audio/fx4/tree_fall.ogg")));
    // The body's origin, 2 m up the (slightly leaning) trunk.
    EXPECT_NEAR(sound->position[1], 2.0, 0.01);
    EXPECT_FLOAT_EQ(sound->range_outer, 50.0f);
    EXPECT_FLOAT_EQ(sound->priority, 0.7f);
    // Needed before the range check: with a length of 0, the unsigned lower bound 0 - 1 would wrap
    // to a huge number.
    ASSERT_GT(sound->length, 0u);
    // Play starts between 55% and 70% of the way in, give or take one for rounding. A length of
    // 1000 allows positions 549 to 701.
    EXPECT_GE(sound->play_position, uint32_t(0.55 * sound->length) - 1);
    EXPECT_LE(sound->play_position, uint32_t(0.70 * sound->length) + 1);
    world.apply_queued_events();
}

TEST(tree_sound, fierce_world_fires_light_the_forest_and_weak_ones_do_not)
{
    tree_world world;
    world.plant({{0.0, 0.0, 0.0}});
    c_world_source_registry sources;
    mm_shared_data<world_fire_source> fire = sources.add_fire(world.effects, 1.0f);
    fire.get()->position = {1.0, 0.0, 0.0};
    // Exactly 0.8 is still too weak, so the limit itself does not count as fierce.
    fire.get()->magnitude = 0.8f;
    tree_update_args a = world.args();
    a.sources = &sources;
    // Catching fire may take many steps, so the weak fire gets the same 400 as the stronger one
    // below.
    for (int step = 0; step < 400; ++step)
        world.trees.simulate_fire_host(a);
    EXPECT_EQ(tree_state::fire(world.state_at({0.0, 0.0, 0.0}, 0)), 0u);

    fire.get()->magnitude = 0.81f;
    // Ends at the first sign of fire; only the magnitude differs from the run above.
    for (int step = 0; step < 400 && tree_state::fire(world.state_at({0.0, 0.0, 0.0}, 0)) == 0; ++step)
        world.trees.simulate_fire_host(a);
    EXPECT_GT(tree_state::fire(world.state_at({0.0, 0.0, 0.0}, 0)), 0u);
}

namespace
{
class tree_vehicles : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block"});
    }
};
} // namespace

TEST_F(tree_vehicles, capsules_come_to_cells_near_spawned_vehicles_only)
{
    tree_world forest;
    // One tree is 8 m from the first vehicle, the other 2 km away from both.
    forest.plant({{8.0, 0.0, 0.0}, {2000.0, 0.0, 0.0}});
    spawn(1, {0.0, 0.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) { place(body, "01_block", {0, 0, 0}); });
    spawn(2, {0.5, 0.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) { place(body, "01_block", {0, 0, 0}); });
    forest.trees.activate_physics_near_vehicles(&scene, container);
    EXPECT_EQ(forest.cell_at({8.0, 0.0, 0.0}).has_capsules, 1);
    EXPECT_EQ(forest.cell_at({2000.0, 0.0, 0.0}).has_capsules, 0);

    // A vehicle that is not yet in the world brings none.
    tree_world far;
    far.plant({{3000.0, 0.0, 0.0}});
    c_scene_vehicle_group* loading =
        spawn(3, {3000.0, 0.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) { place(body, "01_block", {0, 0, 0}); });
    // Entry 2 is the third vehicle spawned. One below the spawned state stands for a vehicle still
    // on its way in, although its body is right beside the tree.
    container.entries.get(2)->state = c_vehicle_local_container_entry::state_spawned - 1;
    far.trees.activate_physics_near_vehicles(&scene, container);
    EXPECT_EQ(far.cell_at({3000.0, 0.0, 0.0}).has_capsules, 0);
    container.entries.get(2)->state = c_vehicle_local_container_entry::state_spawned;
    ASSERT_NE(loading, nullptr);
    // The scene belongs to the fixture and outlives both forests. The capsules' records point to
    // the forests' cells, so they are taken out here while those cells still exist; slots without
    // a capsule are skipped.
    for (tree_world* w : {&forest, &far})
        for (tree_cell* cell : w->trees.cells)
            for (tree_capsule& slot : cell->capsules)
                if (slot.object != nullptr)
                    scene.destroy_capsule_tree(slot.object);
    scene.apply_queued_events();
}
