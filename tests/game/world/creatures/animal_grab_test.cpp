/*
 * Checks how an animal takes hold of a character or a vehicle: which body the fixed constraint is
 * tied to, which links are set on both sides, and what a release undoes. A character is held
 * through its ragdoll, a vehicle through its heaviest body. Physics changes pass through the
 * scene's event queue, so the tests apply the queued events before they count ragdoll bodies or
 * inspect a new constraint.
 */
#include "engine/physics/mm_physics_constraint.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/creatures/animal_grab.h"

#include "support/anim_rig_fixture.h"
#include "support/carry_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The scene that supplies the animals and characters, shared by the character tests and, through
// the derived fixture, the vehicle test.
class animal_grab_fixture : public testing::Test
{
protected:
    carry_scene world;
};

// A body rig of four bones in a row, the first `capsules` of them with a ragdoll capsule.
void animal_grab_short_rig(c_scene_object_character& character, c_resource_manager_deferred& queue,
                           uint32_t capsules)
{
    anim_rig_file file;
    file.meshes.resize(1);
    anim_fixture_mesh(*file.meshes.at(0), 6);
    file.bones.resize(4);
    anim_fixture_bone(*file.bones.at(0), "root", -1, 0.0f, 1.0f, 0.0f, {1});
    anim_fixture_bone(*file.bones.at(1), "b1", 0, 0.0f, 0.3f, 0.0f, {2});
    anim_fixture_bone(*file.bones.at(2), "b2", 1, 0.0f, 0.3f, 0.0f, {3});
    anim_fixture_bone(*file.bones.at(3), "b3", 2, 0.0f, 0.3f, 0.0f, {});
    // Capsule i belongs to bone i, so `capsules` may be at most 4. Zero gives a rig that has bones
    // but no ragdoll.
    file.ragdolls.resize(capsules);
    for (uint32_t i = 0; i < capsules; ++i)
    {
        anim_rig_ragdoll& record = *file.ragdolls.at(i);
        record.bone = i;
        record.capsule_radius = 0.05f;
        record.capsule_height = 0.1f;
    }
    c_anim_rig& body = character.rigs[c_scene_object_character::rig_body];
    // The rig the character came with is emptied before the short one is loaded in its place.
    body.release_geometry();
    body.parts.resize(0);
    body.load_from_buffer(queue, anim_fixture_bytes(file));
}

TEST_F(animal_grab_fixture, a_released_character_stays_a_ragdoll_only_while_its_health_is_gone)
{
    for (float health : {0.0f, 40.0f})
    {
        c_scene_object_animal& shark = world.animal({30.0, -2.0, 30.0}, 2.0f);
        c_scene_object_character& swimmer = world.character({30.0, 0.0, 31.0});
        EXPECT_EQ(animal_grab_character(world.scene, shark, swimmer), shark.record->id);
        world.scene.apply_queued_events();
        // Stops here if there are fewer than nine bodies, because body 8 is read below as the one
        // the animal holds.
        ASSERT_GT(swimmer.ragdoll_bodies.size(), 8u);
        ASSERT_NE(shark.grab_constraint, nullptr);
        EXPECT_EQ(shark.grab_constraint->object_b, swimmer.ragdoll_bodies.get(8).body);
        // Elements 12 and 13 of the matrix are the x and y of its translation, so these two checks
        // fix the holding point in the animal's own frame.
        EXPECT_NEAR(shark.grab_constraint->frame_a.m[13], 3.5, 1e-9);
        EXPECT_NEAR(shark.grab_constraint->frame_a.m[12], -0.28, 1e-9);
        EXPECT_EQ(swimmer.held_by_animal, &shark);
        EXPECT_EQ(shark.grabbed_character, &swimmer);
        EXPECT_TRUE(swimmer.owner_record->attach_state.animal.is_attached);

        // Health is set after the grab and before the release, since the release decides by it
        // whether the ragdoll stays.
        swimmer.owner_record->pseudo_health = health;
        animal_release_character(world.scene, shark);
        world.scene.apply_queued_events();
        EXPECT_EQ(shark.grab_constraint, nullptr);
        EXPECT_EQ(shark.grabbed_character, nullptr);
        EXPECT_EQ(swimmer.held_by_animal, nullptr);
        EXPECT_EQ(swimmer.attachment_state, character_attachment_none);
        EXPECT_FALSE(swimmer.owner_record->attach_state.animal.is_attached);
        if (health > 0.0f)
        {
            // With 40 health the ragdoll bodies are gone and the character is a dynamic body
            // again. With 0 the links are cut just the same, but the ragdoll remains.
            EXPECT_EQ(swimmer.ragdoll_bodies.size(), 0u) << "it gets up";
            EXPECT_EQ(swimmer.physics_dynamic, 1);
        }
        else
            EXPECT_GT(swimmer.ragdoll_bodies.size(), 0u) << "it stays limp";
        // Releasing twice changes nothing more.
        animal_release_character(world.scene, shark);
        EXPECT_EQ(swimmer.held_by_animal, nullptr);
    }
}

TEST_F(animal_grab_fixture, a_short_ragdoll_is_held_by_its_last_body_and_an_empty_one_by_none)
{
    c_scene_object_animal& shark = world.animal({30.0, -2.0, 30.0});
    c_scene_object_character& small = world.character({30.0, 0.0, 31.0});
    // Four capsules leave no body 8, so the hold falls back to the last one, index 3.
    animal_grab_short_rig(small, world.queue, 4);
    animal_grab_character(world.scene, shark, small);
    world.scene.apply_queued_events();
    ASSERT_EQ(small.ragdoll_bodies.size(), 4u);
    ASSERT_NE(shark.grab_constraint, nullptr);
    EXPECT_EQ(shark.grab_constraint->object_b, small.ragdoll_bodies.get(3).body);
    animal_release_character(world.scene, shark);

    // The same animal grabs again, which also shows that the release left it free to take another
    // character.
    c_scene_object_character& empty = world.character({32.0, 0.0, 31.0});
    animal_grab_short_rig(empty, world.queue, 0);
    animal_grab_character(world.scene, shark, empty);
    world.scene.apply_queued_events();
    EXPECT_EQ(shark.grab_constraint, nullptr);
    EXPECT_EQ(empty.held_by_animal, &shark) << "the links are set without a constraint";
    EXPECT_EQ(empty.attachment_state, character_attachment_held);
    // With no constraint to remove, the release must still clear the links.
    animal_release_character(world.scene, shark);
    EXPECT_EQ(empty.held_by_animal, nullptr);
}

// Adds a vehicle group whose bodies are plain boxes, each with a mass chosen by the test.
class animal_vehicle_fixture : public animal_grab_fixture
{
protected:
    void TearDown() override
    {
        // The boxes go back to the scene while it still exists, and the pointers are cleared so
        // that the bodies keep no reference to a destroyed box. The cast holds because add_body
        // creates nothing but boxes.
        for (c_scene_vehicle_body* body : group.bodies)
            if (body->physics_object != nullptr)
            {
                world.scene.destroy_box(static_cast<mm_physics_scene_object_box*>(body->physics_object));
                body->physics_object = nullptr;
            }
        world.scene.apply_queued_events();
    }

    void add_body(float mass, bool with_physics = true)
    {
        auto* body = new c_scene_vehicle_body;
        // The boxes stand 3 m apart along z by their index in the group: the first at 40, the
        // sixth at 55. They are 2 m wide, so neighbours do not touch.
        if (with_physics)
            body->physics_object = world.scene.create_box({40.0, 0.0, 40.0 + 3.0 * group.bodies.size()},
                                                          {1.0f, 1.0f, 1.0f}, mass, 1, 0xFFFFFFFFu, false, false);
        group.bodies.push_back(body);
    }

    c_scene_vehicle_group group;
};

TEST_F(animal_vehicle_fixture, the_heaviest_body_with_physics_is_held_and_massless_vehicles_are_not)
{
    c_scene_object_animal& whale = world.animal({40.0, -5.0, 40.0});
    // Bodies 0 to 2 have physics but no mass, so there is nothing to hold and both pointers stay
    // null.
    for (int i = 0; i < 3; ++i)
        add_body(0.0f);
    world.scene.apply_queued_events();
    animal_grab_vehicle(world.scene, whale, group);
    EXPECT_EQ(whale.grab_constraint, nullptr);
    EXPECT_EQ(whale.grabbed_body, nullptr);

    // Body 3 has no physics object and must be passed over. Bodies 4, 5 and 6 weigh 300, 900 and
    // 900, so the pick is 5: a later body of equal mass does not replace it.
    add_body(0.0f, false);
    add_body(300.0f);
    add_body(900.0f);
    add_body(900.0f);
    world.scene.apply_queued_events();
    animal_grab_vehicle(world.scene, whale, group);
    world.scene.apply_queued_events();
    EXPECT_EQ(whale.grabbed_body, group.bodies.get(5)) << "the first of the equal heaviest";
    ASSERT_NE(whale.grab_constraint, nullptr);
    EXPECT_EQ(whale.grab_constraint->object_b, group.bodies.get(5)->physics_object);
    // Grabbing again replaces the hold.
    animal_grab_vehicle(world.scene, whale, group);
    world.scene.apply_queued_events();
    EXPECT_EQ(world.link_constraints(), 1u);
    // The hold is removed before TearDown destroys the box it is tied to.
    world.scene.destroy_constraint_fixed(whale.grab_constraint);
    whale.grab_constraint = nullptr;
}

} // namespace
