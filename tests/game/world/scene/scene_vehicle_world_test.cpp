/*
 * Fills a vehicle_world from a scene and checks that its pointers lead to the scene's own members,
 * then that queries made through it agree with the free functions called on those members. The
 * fire, the accumulation point and the drill rod are added after the fill, so the test also shows
 * that later changes to the scene are seen.
 */
#include "game/vehicle/world/c_vehicle_world_drill_rods.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/vehicle_world.h"
#include "game/world/scene/c_scene.h"
#include "game/world/environment/environment_queries.h"
#include "game/world/scene/scene_vehicle_world.h"

#include <gtest/gtest.h>

TEST(scene_vehicle_world, the_vehicles_reach_the_worlds_own_sources_and_environment)
{
    c_scene scene;
    vehicle_world services;
    scene_fill_vehicle_world(scene, services);
    EXPECT_EQ(services.sources, &scene.sources);
    EXPECT_EQ(services.drill_rods, &scene.sources);
    EXPECT_EQ(services.ocean, &scene.ocean);
    EXPECT_EQ(services.weather, &scene.weather);
    EXPECT_EQ(services.particles, &scene.particles);
    EXPECT_EQ(scene.sources.trees, &scene.trees);

    mm_shared_data<world_fire_source> fire = scene.sources.add_fire(scene.particles, 3.0f);
    fire.get()->magnitude = 0.5f;
    scene.sources.add_to_accumulation_point({0, 0, 0}, 4.0f);
    scene.sources.add_drill_rod();
    const mm_vec3_f64 at{1, 2, 3};
    EXPECT_EQ(services.environment->get_temperature(at),
              environment_get_temperature(at, scene.sources, scene.ocean, scene.weather, scene.particles, false));
    // Equality alone would also hold if both sides left the fire out, so the result must exceed
    // the base temperature too.
    EXPECT_GT(services.environment->get_temperature(at), environment_get_base_temperature(at, scene.ocean, scene.weather, false));
    EXPECT_EQ(services.environment->get_radiation(at, nullptr), environment_get_radiation(at, scene.sources, nullptr));
    EXPECT_GT(services.environment->get_radiation(at, nullptr), 0.0f);
    EXPECT_EQ(services.drill_rods->get_string_count(), 1u);
}
