/*
 * Loads a tile from XML, places it in a cell of a physics scene and checks what joins the world,
 * what leaves it on release and what an update changes. The fixture runs the steps in the order
 * they depend on each other: load, instantiate, bind the logic targets, apply the queued events. A
 * cell is 1000 wide, so an object's place in the world is its place in the file plus 1000 times
 * the cell. The fire test at the end needs neither file nor scene.
 */
#include "engine/physics/mm_physics_world.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include "support/collision_mesh_files.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

namespace
{

// One object of most kinds; the door binds its box between two perches and has no
// triggered target.
const char* const tile_instantiate_xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<definition>
  <meshes><mesh id="mesh"><transform 30="10" 31="5" 32="-20"/></mesh></meshes>
  <physics_objects>
    <physics_object id="wall" file_name="collision/box.phys"><transform 30="1"/></physics_object>
  </physics_objects>
  <physics_dynamics>
    <physics_object id="crate" mass="10"><transform 31="2"/><size x="1" y="1" z="1"/></physics_object>
  </physics_dynamics>
  <door_logic_nodes>
    <logic id="door" target_a="a" target_b="b" target_movable="crate" target_triggered=""><transform/></logic>
  </door_logic_nodes>
  <rotation_logic_nodes><logic id="spin" target="mesh"><transform/></logic></rotation_logic_nodes>
  <tile_markers><markers id="spawn" marker_type="5"><transform/></markers></tile_markers>
  <mission_zones><zone id="heater" zone_type="4"><transform/><size x="4" y="3" z="2"/></zone></mission_zones>
  <ladders><ladder id="ladder" height="3"><transform 32="4"/></ladder></ladders>
  <perches>
    <perch id="a"><transform/></perch>
    <perch id="b"><transform 31="5"/></perch>
  </perches>
  <fires><fire id="fire" size="2"><transform/></fire></fires>
  <train_tracks>
    <track id="t1"><transform/><links><link id="t2"/></links></track>
    <track id="t2"><transform 30="50"/><links><link id="t1"/></links></track>
  </train_tracks>
  <mineral_rocks><rock id="rock" ore_type="1"><transform/></rock></mineral_rocks>
</definition>
)";

// The scene and the registries are declared before the tile, so they are destroyed after it.
class tile_instantiate_scene : public test_collision_mesh_files
{
protected:
    world_scene scene;
    c_ladder_registry ladders;
    c_world_source_registry sources;
    c_particle_system particles;
    c_scene_tile_definition tile;

    // Binding comes after instantiating because the door copies the poses of its perches, which
    // must already stand in their cell. A failed load returns from this helper only; the calling
    // test goes on with an empty tile.
    void place(int32_t cell_x, int32_t cell_z)
    {
        // The file is written under "rom/" but loaded by its path below that folder.
        put("rom/tiles/placed.xml", tile_instantiate_xml);
        ASSERT_TRUE(tile.load_file(m_files, mm_string("tiles/placed.xml"), false, 0));
        tile.instantiate(nullptr, &scene, &ladders, &particles, &sources, &m_files, cell_x, cell_z);
        tile.bind_logic_targets(&scene, nullptr, nullptr, nullptr);
        scene.apply_queued_events();
    }

    ~tile_instantiate_scene() override
    {
        // Runs while the members are still alive, so the tile can take its bodies and ladders out
        // of the scene. After the release test this is a second call on lists already emptied.
        tile.release_world_resources(nullptr, &scene, &ladders);
        scene.apply_queued_events();
    }
};

} // namespace

TEST_F(tile_instantiate_scene, objects_move_to_the_cell_and_join_the_world)
{
    place(3, -2);
    c_scene_object_static_mesh* mesh = tile.meshes.get(0);
    const mm_vec3_f64 at = mesh->get_position();
    // 3 * 1000 + 10 in x and -2 * 1000 - 20 in z; the height does not depend on the cell.
    EXPECT_DOUBLE_EQ(at.x, 3010.0);
    EXPECT_DOUBLE_EQ(at.y, 5.0);
    EXPECT_DOUBLE_EQ(at.z, -2020.0);
    EXPECT_EQ(mesh->tile_x, 3);
    EXPECT_EQ(mesh->tile_z, -2);
    // The previous transform moves along, so it does not still hold the place from the file.
    EXPECT_DOUBLE_EQ(mesh->transform_prev.m[12], 3010.0);

    // The door's other targets bind although its triggered id is empty; its stored poses
    // are those of the perches, which moved with the tile.
    c_scene_object_logic_two_pos* door = tile.door_logic_nodes.get(0);
    EXPECT_EQ(door->movable, tile.physics_dynamics.get(0));
    EXPECT_EQ(door->triggered, nullptr);
    // Perch b stands at (0, 5, 0) in the file, which becomes (3000, 5, -2000) in this cell.
    EXPECT_DOUBLE_EQ(door->position_b.x, 3000.0);
    EXPECT_DOUBLE_EQ(door->position_b.y, 5.0);
    EXPECT_DOUBLE_EQ(door->position_b.z, -2000.0);

    // Wall, crate and ladder box join the anchor; the ladder is registered, the heater
    // warms and the fire has its record.
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 4);
    EXPECT_EQ(ladders.records.size(), 1u);
    ASSERT_NE(tile.mission_zones.get(0)->heat_volume.get(), nullptr);
    EXPECT_FLOAT_EQ(tile.mission_zones.get(0)->heat_volume.get()->size.x, 4.0f);
    ASSERT_NE(tile.fires.get(0)->fire_source.get(), nullptr);
    EXPECT_EQ(sources.fires.size(), 1u);

    // The tracks link up and every object has its number.
    EXPECT_EQ(tile.train_tracks.get(0)->links.get(0).track, tile.train_tracks.get(1));
    EXPECT_NE(tile.find_object_by_id(1), nullptr);
}

TEST_F(tile_instantiate_scene, release_empties_the_scene_and_keeps_the_logic_markers_tracks_and_rocks)
{
    place(0, 0);
    tile.release_world_resources(nullptr, &scene, &ladders);
    // The step lets the scene carry out the removals before its objects are counted.
    scene.step();
    // Only the anchor is left.
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 1);
    EXPECT_EQ(ladders.records.size(), 0u);
    // Released records leave the registry through this sweep, so it has to run before the count.
    sources.remove_released_fires();
    EXPECT_EQ(sources.fires.size(), 0u);
    EXPECT_EQ(tile.meshes.size(), 0u);
    EXPECT_EQ(tile.physics_objects.size(), 0u);
    EXPECT_EQ(tile.physics_dynamics.size(), 0u);
    EXPECT_EQ(tile.ladders.size(), 0u);
    EXPECT_EQ(tile.perches.size(), 0u);
    EXPECT_EQ(tile.fires.size(), 0u);
    EXPECT_EQ(tile.mission_zones.size(), 0u);
    // These lists keep their objects, so logic nodes outlive the meshes, bodies and perches they
    // were bound to.
    EXPECT_EQ(tile.door_logic_nodes.size(), 1u);
    EXPECT_EQ(tile.rotation_logic_nodes.size(), 1u);
    EXPECT_EQ(tile.tile_markers.size(), 1u);
    EXPECT_EQ(tile.train_tracks.size(), 2u);
    EXPECT_EQ(tile.mineral_rocks.size(), 1u);
}

TEST_F(tile_instantiate_scene, a_calm_ocean_gives_the_rotation_nodes_no_wind)
{
    place(0, 0);
    c_scene_ocean ocean;
    // Starts above zero, so the zero below must have been written by the update.
    tile.rotation_logic_nodes.get(0)->wind_factor = 0.5f;
    tile.update(&scene, ocean);
    EXPECT_EQ(tile.rotation_logic_nodes.get(0)->wind_factor, 0.0f);
}

// The reach is the sum of both sizes and 5: 2 + 3 + 5 = 10. At 9.9 the other fire starts at 0.001,
// while at exactly 10 it stays out, as the limit itself does not count. A fire that already has a
// magnitude, even 0.0005, is left as it is.
TEST(tile_instantiate_fires, a_burning_fire_lights_only_unlit_fires_within_both_sizes_and_5_m)
{
    struct case_t
    {
        double distance;
        float magnitude;
        float expected;
    };
    const case_t cases[] = {{9.9, 0.0f, 0.001f}, {10.0, 0.0f, 0.0f}, {5.0, 0.0005f, 0.0005f}};
    for (const case_t& c : cases)
    {
        c_world_source_registry sources;
        c_particle_system particles;
        c_scene_tile_definition tile;
        c_scene_object_fire* burning = tile.add_fire(mm_vec3_f64{0.0, 0.0, 0.0});
        burning->size = 2.0f;
        burning->magnitude = 0.6f;
        c_scene_object_fire* other = tile.add_fire(mm_vec3_f64{0.0, 0.0, c.distance});
        other->size = 3.0f;
        other->magnitude = c.magnitude;
        // Fires need only the particles and the source registry, so the scene, ladders and files
        // may be null here.
        tile.instantiate(nullptr, nullptr, nullptr, &particles, &sources, nullptr, 0, 0);
        // One update is enough both to light the other fire and to copy size and magnitude into
        // the records.
        tile.update(nullptr, mm_vec2{});
        EXPECT_EQ(other->magnitude, c.expected) << c.distance;
        // The burning fire's record follows it.
        ASSERT_NE(burning->fire_source.get(), nullptr);
        EXPECT_EQ(burning->fire_source.get()->magnitude, 0.6f);
        EXPECT_EQ(burning->fire_source.get()->radius, 2.0f);
        // The second fire has a record of its own, at its own position, whether or not it was lit.
        EXPECT_DOUBLE_EQ(other->fire_source.get()->position.z, c.distance);
    }
}
