/*
 * Runs the record store against a real test world and checks what live objects leave behind. In
 * the first test 200 records go from parked to live, tick, and are removed by two routes, after
 * which body, mesh, fire, flare and light counts must be back at their start. The second test
 * checks which object the lookup by id returns, and when a client may build one. Physics changes
 * are queued, so they have to be applied before bodies are counted.
 */
#include "engine/physics/mm_physics_world.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"

#include "support/dynamic_object_world.h"

#include <gtest/gtest.h>

TEST(dynamic_object_store_live, records_made_live_ticked_and_removed_leave_the_world_as_it_was)
{
    dynamic_object_world world;
    const int bodies_before = world.scene.world->getNumCollisionObjects();
    const uint32_t meshes_before = world.queue.mesh_count();
    const e_dynamic_object_type types[] = {dynamic_object_type_none, dynamic_object_type_flare,
                                           dynamic_object_type_fire,  dynamic_object_type_animal,
                                           dynamic_object_type_coal,  dynamic_object_type_drill_rod,
                                           dynamic_object_type_c4,    dynamic_object_type_glowstick};
    for (uint32_t i = 0; i < 200; ++i)
    {
        // Integer division lays the records out in rows of 20, 30 units apart: i = 45 gives x =
        // 150 and z = 60.
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {double(i % 20) * 30.0, 20.0, double(i / 20) * 30.0};
        dynamic_object_data* record = world.store.add_object(at, types[i % 8]);
        // Adding a record parks it, so it has to leave the parked list and the spatial index
        // before it is made live.
        world.store.unregister_object(record);
        world.store.make_live(record, world.context());
    }
    world.scene.apply_queued_events();
    EXPECT_GT(world.scene.world->getNumCollisionObjects(), bodies_before + 100);
    for (int i = 0; i < 3; ++i)
        world.tick();

    // Half removed one by one, the rest with the store.
    for (uint32_t id = 1; id <= 100; ++id)
        world.store.remove_object(&world.queue, &world.scene, &world.radios, id);
    EXPECT_EQ(world.store.live_records.size(), 100u);
    EXPECT_EQ(world.store.records.size(), 100u);
    world.store.destroy_all(&world.queue, world.scene, &world.radios);
    world.scene.apply_queued_events();
    // Fires, loose resources and flares are shared with the registries, which drop their entries
    // in these calls once the records have let go.
    world.registry.remove_released_fires();
    world.registry.remove_released_loose_resources();
    world.flares.drop_unheld();
    EXPECT_EQ(world.scene.world->getNumCollisionObjects(), bodies_before);
    EXPECT_EQ(world.queue.mesh_count(), meshes_before);
    EXPECT_EQ(world.registry.fires.size(), 0u);
    EXPECT_EQ(world.registry.loose_resources.size(), 0u);
    EXPECT_EQ(world.flares.flares.size(), 0u);
    EXPECT_EQ(world.flares.lights.size(), 0u);
}

TEST(dynamic_object_store_live, the_live_object_of_an_id_is_the_object_before_the_animal)
{
    dynamic_object_world world;
    dynamic_object_data& shark = world.live(dynamic_object_type_animal, {0.0, -5.0, 0.0});
    EXPECT_EQ(world.store.find_live_object(shark.id), shark.instance->animal);
    // The instance now fills both slots, and the lookup has to prefer the object to the animal.
    shark.instance->create_object(world.context(), shark, shark.transform, 1, {}, 1.0f, 1);
    EXPECT_EQ(world.store.find_live_object(shark.id), shark.instance->object);
    EXPECT_EQ(world.store.find_live_object(shark.id + 1), nullptr);

    // A parked record has no live object; a client builds only what is parked.
    dynamic_object_data* parked = world.store.add_object(mm_mat4_f64{}, dynamic_object_type_none);
    EXPECT_EQ(world.store.find_live_object(parked->id), nullptr);
    // On the host this call does nothing. The same call builds the instance once the host flag is
    // off.
    world.store.make_live_on_client(parked, world.context());
    EXPECT_EQ(parked->instance, nullptr);
    {
        host_flag client(false);
        world.store.make_live_on_client(parked, world.context());
    }
    EXPECT_EQ(parked->state, 4u);
    EXPECT_EQ(world.store.find_live_object(parked->id), parked->instance->object);
}
