/*
 * Follows a tile's fire whose record names a vehicle. The tile is placed in a physics scene next
 * to a spawned boat, and each update rewrites the position in the fire's record: from the tile
 * while no vehicle is named, from the vehicle once its id is set.
 */
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

namespace
{

// A tile placed at cell (3, -2) of a real physics scene beside spawned vehicles.
class tile_fire_on_vehicle : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        // The base sets up first, and the definition must be loaded before a vehicle is spawned
        // with it.
        spawned_vehicle_test::SetUp();
        load_definitions({"fluid_tank_small"});
    }
};

} // namespace

TEST_F(tile_fire_on_vehicle, a_fire_of_the_tile_rides_on_the_vehicle_its_record_names)
{
    c_scene_vehicle_group* boat = spawn(9, {3050.0, 4.0, -1980.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& b) {
        place(b, "fluid_tank_small", {0, 0, 0});
    });
    ASSERT_NE(boat, nullptr);
    c_world_source_registry sources;
    c_particle_system particles;
    c_scene_tile_definition tile;
    tile.add_fire({5.0, 0.0, 5.0})->size = 1.0f;
    tile.instantiate(nullptr, &scene, nullptr, &particles, &sources, nullptr, 3, -2);
    world_fire_source& record = *tile.fires.get(0)->fire_source.get();
    // With no offset in the record, the expected place is the vehicle's own position.
    math_mat4_identity(record.transform);

    // A fire of the world stays where the tile put it.
    tile.update(&scene, mm_vec2{}, &container);
    // Cell 3 starts at x = 3000, and the fire lies 5 further.
    EXPECT_DOUBLE_EQ(record.position.x, 3005.0);

    // Matches the id the boat was spawned with.
    record.vehicle_id = 9;
    tile.update(&scene, mm_vec2{}, &container);
    EXPECT_NEAR(record.position.x, 3050.0, 1.0);
    EXPECT_NEAR(record.position.y, 4.0, 1.0);
    EXPECT_NEAR(record.position.z, -1980.0, 1.0);

    // It keeps riding as the vehicle moves.
    mm_mat4_f64 moved;
    math_mat4_f64_translation(moved) = {2900.0, 6.0, -2100.0};
    boat->set_transform(scene, moved);
    // The queued move is applied before the update reads the vehicle's position.
    scene.apply_queued_events();
    tile.update(&scene, mm_vec2{}, &container);
    EXPECT_NEAR(record.position.x, 2900.0, 1.0);
    EXPECT_NEAR(record.position.z, -2100.0, 1.0);
}
