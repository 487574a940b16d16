/*
 * Runs a whole tile, loaded from XML, on a real physics scene: one button press passes through a
 * multi switch to a door mover and a horn, and the mover drives a kinematic body and a lamp. The
 * set-up has an order: load the file, create the bodies, attach the interactables, bind the logic
 * targets, apply the queued events. From then on tick() advances tile and scene together while the
 * test follows one move from press to rest.
 */
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/objects/meshes/scene_object_mesh_lists.h"

#include "support/collision_mesh_files.h"
#include "support/world_scene.h"

#include "engine/physics/mm_physics_scene_object_convex_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A button that fans out to a door mover and a horn; the mover swings a kinematic box from
// marker "a" to marker "b" (5 m up, turned a quarter about y) and lights a spot while moving.
const char* const tile_logic_bullet_xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<definition>
  <physics_objects>
    <physics_object id="door" file_name="collision/box.phys" is_kinematic="true"><transform/></physics_object>
  </physics_objects>
  <lights_spot><light id="spot" range="20"><transform/><color x="1" y="1" z="1"/></light></lights_spot>
  <interactables>
    <interactable id="button" target_object_id="hub"><transform/><size x="1" y="1" z="1"/></interactable>
  </interactables>
  <door_logic_nodes>
    <logic id="mover" target_a="a" target_b="b" target_movable="door" target_triggered="lamp" anim_duration="100">
      <transform/>
    </logic>
  </door_logic_nodes>
  <light_logic_nodes><logic id="lamp" target="spot"><transform/></logic></light_logic_nodes>
  <hangar_door_logic_nodes>
    <logic id="hub" target_id_0="mover" target_id_1="horn"><transform/></logic>
  </hangar_door_logic_nodes>
  <audio_logic_nodes><logic id="horn" play_duration="50"><transform/></logic></audio_logic_nodes>
  <perches>
    <perch id="a"><transform/></perch>
    <perch id="b"><transform 00="0" 02="-1" 20="1" 22="0" 31="5"/></perch>
  </perches>
</definition>
)";

class tile_logic_bullet : public test_collision_mesh_files
{
protected:
    world_scene scene;
    c_scene_tile_definition tile;

    // The body of a destructor runs before the members are destroyed, so the bodies are taken out
    // while tile and scene both still exist. The second call carries out the queued removals.
    ~tile_logic_bullet() override
    {
        scene_object_lists_remove_static_physics(tile.physics_objects, tile.physics_meshes, &scene);
        scene.apply_queued_events();
    }

    void tick()
    {
        tile.update(&scene, mm_vec2{});
        // Applied in the same tick, so that body poses can be checked straight after it.
        scene.apply_queued_events();
    }
};

} // namespace

TEST_F(tile_logic_bullet, a_press_fans_out_moves_the_door_body_to_its_second_pose_and_lights_the_way)
{
    put("rom/tiles/logic_tile.xml", tile_logic_bullet_xml);
    ASSERT_TRUE(tile.load_file(m_files, mm_string("tiles/logic_tile.xml"), false, 0));
    scene_object_lists_add_static_physics(tile.physics_objects, tile.physics_meshes, &m_files, nullptr, &tile,
                                          &scene);
    for (c_scene_object_interactable* interactable : tile.interactables)
        interactable->attach_to_parent(&m_files, nullptr, &tile);
    tile.bind_logic_targets(&scene, nullptr, nullptr, nullptr);
    scene.apply_queued_events();

    c_scene_object_interactable* button = tile.interactables.get(0);
    c_scene_object_logic_two_pos* mover = tile.door_logic_nodes.get(0);
    c_scene_object_light_spot* spot = tile.lights_spot.get(0);
    c_scene_object_logic_audio* horn = tile.audio_logic_nodes.get(0);
    mm_physics_scene_object_convex_mesh* body = tile.physics_objects.get(0)->body;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(button->label, mm_string("use"));
    EXPECT_FALSE(spot->is_on) << "the logic light shows its own state on binding";

    button->trigger();
    tick();
    // A trigger selects the end at once, but door movers are updated ahead of the switches. The
    // first step therefore waits for the next tick, and the 101 updates of the move are counted
    // from there.
    EXPECT_EQ(mover->pos_index, 1) << "the switch fired on the next update";
    EXPECT_EQ(mover->pos_factor, 0.0f) << "the mover ran before the switch in this tick";
    EXPECT_TRUE(spot->is_on);
    // Still the full 50, because the audio nodes too have had their update before the switch
    // fires.
    EXPECT_EQ(horn->play_counter, 50u);
    for (int update = 1; update <= 100; ++update)
    {
        if (update == 50)
            button->trigger();
        tick();
        ASSERT_LT(mover->pos_factor, 1.0f) << update;
        ASSERT_TRUE(spot->is_on) << update;
    }
    EXPECT_EQ(mover->pos_index, 1) << "the press during the move was ignored";
    tick();
    EXPECT_EQ(mover->pos_factor, 1.0f) << "exactly at the end on the 101st update";
    EXPECT_FALSE(spot->is_on) << "at rest the lamp is switched off";

    // The kinematic body stands at pose b.
    EXPECT_NEAR(body->transform.m[13], 5.0, 1e-9);
    // The marker's attribute names give column then row, so "02" is m[0 * 4 + 2] = m[2], "20" is
    // m[8] and "31" is m[13], the height.
    EXPECT_NEAR(body->transform.m[2], -1.0, 1e-6);
    EXPECT_NEAR(body->transform.m[8], 1.0, 1e-6);
    // One more tick at rest: the end of the move may be signalled only once, or the lamp could
    // change again.
    tick();
    EXPECT_FALSE(spot->is_on);
}
