/*
 * Checks the link between a survivor's two hands and vehicle handles from both ends: the handle
 * pointer the character keeps for each hand and the holder list each handle keeps. A grab has to
 * undo what the hand or the character's other hand was linked to before, so the tests look at the
 * old partner as well as the new one. Constraint changes wait in the scene's queue, so the foot
 * joint is read only after the queue is applied.
 */
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "engine/physics/mm_physics_constraint.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/attachments/character_handle_grip.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/world_scene.h"

#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>

#include <gtest/gtest.h>

namespace
{

// Two handles and a survivor with its record and its physics rig.
class handle_grip_fixture : public testing::Test
{
protected:
    void SetUp() override
    {
        gripper.create_physics(scene, false);
        scene.apply_queued_events();
    }
    void TearDown() override
    {
        // Both hands let go while the character still has its physics; a hand that holds nothing
        // may be released too.
        character_release_grip_1(gripper);
        character_release_grip_2(gripper);
        gripper.destroy_physics(scene);
        scene.apply_queued_events();
    }

    uint32_t listed(const c_scene_vehicle_component_handle& handle) const
    {
        // Counting instead of searching makes a double entry show up as 2.
        uint32_t count = 0;
        for (const c_scene_object_character* holder : handle.holders)
            count += holder == &gripper ? 1u : 0u;
        return count;
    }

    world_scene scene;
    dynamic_object_data record;
    c_scene_object_character gripper{&record, 4.0, 2.0, 4.0, 0};
    c_scene_vehicle_component_handle h;
    c_scene_vehicle_component_handle k;
};

TEST_F(handle_grip_fixture, one_handle_takes_one_hand_and_a_hand_one_handle)
{
    character_grab_handle_grip_1(scene, gripper, h);
    EXPECT_EQ(gripper.right_handle, &h);
    EXPECT_EQ(listed(h), 1u);

    character_grab_handle_grip_2(scene, gripper, h);
    EXPECT_EQ(gripper.left_handle, &h);
    EXPECT_EQ(gripper.right_handle, nullptr) << "the grip moved over to the left hand";
    EXPECT_EQ(listed(h), 1u);

    // The left hand still holds h here, so the second grab has two links to undo: h leaves the
    // left hand and k leaves the right.
    character_grab_handle_grip_1(scene, gripper, k);
    character_grab_handle_grip_1(scene, gripper, h);
    EXPECT_EQ(gripper.right_handle, &h);
    EXPECT_EQ(gripper.left_handle, nullptr);
    EXPECT_EQ(listed(h), 1u);
    EXPECT_EQ(listed(k), 0u) << "moving the right hand lets go of the first handle";
}

TEST_F(handle_grip_fixture, gripping_cancels_a_climb_and_releasing_nothing_only_drops_the_flag)
{
    // A climb out of water lifts the foot joint's pivot.
    gripper.climb_ticks = 9;
    // The pivot goes to y = +0.64 here, and the grab has to bring it back to -0.64.
    scene.set_constraint_ball_socket_pivot_a(gripper.feet_joint, {0.0f, 0.64f, 0.0f});
    scene.apply_queued_events();
    character_grab_handle_grip_2(scene, gripper, k);
    EXPECT_EQ(gripper.climb_ticks, 0u);
    scene.apply_queued_events();
    const btVector3 pivot = static_cast<btPoint2PointConstraint*>(gripper.feet_joint->constraint)->getPivotInA();
    EXPECT_NEAR(pivot.y(), -0.64, 1e-6) << "the foot joint is back at rest";

    gripper.right_handle_active = true;
    gripper.left_handle_active = true;
    // Taken by value, so the check below compares with the record as it was before the right
    // hand's release.
    const c_vehicle_attachment left = record.attach_state.vehicle_handle_left;
    character_release_grip_1(gripper);
    EXPECT_FALSE(gripper.right_handle_active);
    EXPECT_TRUE(gripper.left_handle_active);
    EXPECT_EQ(gripper.left_handle, &k);
    EXPECT_EQ(record.attach_state.vehicle_handle_left.is_attached, left.is_attached);
    EXPECT_EQ(listed(k), 1u);

    character_release_grip_2(gripper);
    EXPECT_FALSE(gripper.left_handle_active);
    EXPECT_EQ(listed(k), 0u);
}

} // namespace
