/*
 * Exercises carrying from pick-up to release with characters, movables and creatures in a small
 * physics scene. A pick-up links both sides, carrier and carried, and stores the carried object's
 * id in the carrier's record; a drop has to undo all of it, including the joint. Joints and bodies
 * go through the scene's event queue, so apply_queued_events runs before the constraints are
 * counted, whereas the links between the objects can be read straight after the call. The last
 * argument of character_drop_carried tells a throw from a plain drop: a character is then let go
 * after a countdown, while a movable is released at once and may receive an impulse.
 */
#include "engine/physics/mm_physics_constraint.h"
#include "game/world/objects/markers/c_ladder_registry.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_ladder.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"

#include "support/carry_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class carry_fixture : public testing::Test
{
protected:
    // googletest makes a new fixture object for each test, so no body or link carries over from
    // one test to the next.
    carry_scene world;
};

TEST_F(carry_fixture, picking_up_takes_the_carried_off_its_ladder_and_its_leader_then_drops_it_in_front)
{
    c_scene_object_character& carrier = world.character({10.0, 1.0, 10.0});
    c_scene_object_character& climber = world.character({14.0, 1.0, 10.0}, 1);
    c_scene_object_character& leader = world.character({18.0, 1.0, 10.0}, 1);

    c_ladder_registry ladders;
    mm_physics_scene_object_box* owner =
        world.scene.create_box({14.0, 0.0, 10.0}, {0.1f, 0.1f, 0.1f}, 0.0f, 0, 0, false, false);
    c_scene_vehicle_component_ladder block;
    mm_mat3 frame;
    math_mat3_rotation_x(frame, -1.5707963267948966f);
    block.ladder_record = ladders.add(owner, {0.0, 0.0, 0.0}, {0.0, 4.0, 0.0}, frame);
    world.scene.apply_queued_events();
    // Put on the ladder first, so that the pick-up has an attachment to undo.
    character_attach_to_ladder(world.scene, climber, &block, nullptr);
    world.scene.apply_queued_events();
    ASSERT_NE(climber.ladder, nullptr);

    character_pick_up_character(world.scene, &carrier, &climber);
    world.scene.apply_queued_events();
    EXPECT_EQ(climber.ladder, nullptr);
    EXPECT_EQ(climber.attachment_state, character_attachment_being_carried);
    EXPECT_EQ(carrier.attachment_state, character_attachment_carrying_character);
    ASSERT_NE(carrier.carry_joint, nullptr);
    EXPECT_EQ(carrier.owner_record->attach_state.carrying_object.scene_object_id, climber.owner_record->id);
    EXPECT_EQ(climber.impact_grace_ticks, 10);
    // Almost weightless while carried, so the climber hardly loads the carrier through the joint;
    // the drop below has to bring back 12.5.
    EXPECT_FLOAT_EQ(climber.capsule->mass, 0.00000001f);

    // A busy carrier cannot take a second one; a follower stops following when picked up.
    character_pick_up_character(world.scene, &carrier, &leader);
    EXPECT_EQ(leader.carrier, nullptr);

    // At yaw 0 the direction in front is straight along +z, so the drop should move z by 0.5 and
    // leave x alone.
    carrier.look_yaw = 0.0f;
    world.tick();
    // Read after the tick, which may move the carrier, and before the drop, whose offset is
    // measured from here.
    const mm_vec3_f64 from = carrier.get_position();
    character_drop_carried(world.scene, carrier, false);
    world.scene.apply_queued_events();
    EXPECT_EQ(carrier.carried, nullptr);
    EXPECT_EQ(carrier.carry_joint, nullptr);
    EXPECT_EQ(climber.carrier, nullptr);
    EXPECT_EQ(climber.attachment_state, character_attachment_none);
    EXPECT_EQ(climber.impact_grace_ticks, 10);
    EXPECT_FLOAT_EQ(climber.capsule->mass, 12.5f);
    EXPECT_FALSE(carrier.owner_record->attach_state.carrying_object.is_attached);
    const mm_vec3_f64 at = climber.get_position();
    EXPECT_NEAR(at.x, from.x, 1e-6);
    EXPECT_NEAR(at.z, from.z + 0.5, 1e-6);
    EXPECT_EQ(world.link_constraints(), 0u);

    world.scene.destroy_box(owner);
    world.scene.apply_queued_events();
}

TEST_F(carry_fixture, a_follower_picked_up_stops_following)
{
    c_scene_object_character& carrier = world.character({10.0, 1.0, 10.0});
    c_scene_object_character& follower = world.character({12.0, 1.0, 10.0}, 1);
    c_scene_object_character& leader = world.character({14.0, 1.0, 10.0}, 1);
    follower.attachment_state = character_attachment_following;
    // The link is held on both sides. The pick-up must clear both, or the leader would go on
    // pointing to a follower that no longer follows.
    follower.ai_controller.follow_leader = &leader;
    leader.ai_controller.follow_follower = &follower;

    character_pick_up_character(world.scene, &carrier, &follower);
    EXPECT_EQ(follower.attachment_state, character_attachment_being_carried);
    EXPECT_EQ(follower.ai_controller.follow_leader, nullptr);
    EXPECT_EQ(leader.ai_controller.follow_follower, nullptr);
}

TEST_F(carry_fixture, a_thrown_character_goes_with_the_delayed_release_after_its_countdown)
{
    c_scene_object_character& carrier = world.character({10.0, 1.0, 10.0});
    c_scene_object_character& carried = world.character({12.0, 1.0, 10.0}, 1);
    character_pick_up_character(world.scene, &carrier, &carried);
    world.scene.apply_queued_events();

    character_drop_carried(world.scene, carrier, true);
    EXPECT_TRUE(carrier.drop_pending);
    // Remembered so that the second throw can be shown to leave the running countdown as it is.
    const int32_t countdown = carrier.drop_countdown;
    // A second throw does not start the release again.
    character_drop_carried(world.scene, carrier, true);
    EXPECT_EQ(carrier.drop_countdown, countdown);
    // The record gives up the carried object as soon as the throw starts, while the live link and
    // the joint last until the countdown is over.
    EXPECT_FALSE(carrier.owner_record->attach_state.carrying_object.is_attached);
    for (int32_t i = 0; i < countdown; ++i)
    {
        world.tick();
        EXPECT_EQ(carried.carrier, &carrier) << "tick " << i;
    }
    // The release comes one tick after the countdown's length: with a countdown of 3, three ticks
    // still hold and the fourth lets go.
    world.tick();
    EXPECT_FALSE(carrier.drop_pending);
    EXPECT_EQ(carried.carrier, nullptr);
    EXPECT_EQ(carrier.carried, nullptr);
    EXPECT_EQ(carrier.carry_joint, nullptr);
}

struct carry_throw_case
{
    // How long the throw has been held when the release comes. The limit is exclusive: 10 is the
    // last value that only drops.
    uint32_t ticks;
    bool thrown;
};

class carry_throw_fixture : public carry_fixture, public testing::WithParamInterface<carry_throw_case>
{
};

TEST_P(carry_throw_fixture, a_movable_is_thrown_only_after_more_than_ten_ticks_with_a_quarter_recoil)
{
    c_scene_object_character& thrower = world.character({10.0, 1.0, 10.0});
    c_scene_object_movable& crate = world.movable({10.0, 1.2, 12.0});
    character_pick_up_movable(world.scene, thrower, crate);
    EXPECT_EQ(crate.carrier, &thrower);
    EXPECT_EQ(thrower.attachment_state, character_attachment_carrying_object);
    EXPECT_EQ(thrower.owner_record->attach_state.carrying_object.scene_object_id, crate.object_id);
    // Any value but zero will do, so that the reset to 0 on release becomes visible.
    crate.owner_record->time_alive = 50;

    thrower.throw_held = true;
    thrower.throw_ticks = GetParam().ticks;
    const mm_vec3_f64 from = thrower.get_position();
    // Both positions are taken before the release, because the impulse depends on the distance at
    // that moment.
    const mm_vec3_f64 at = carry_scene::position_of(crate.body);
    character_drop_carried(world.scene, thrower, true);
    EXPECT_FALSE(thrower.throw_held);
    EXPECT_EQ(crate.carrier, nullptr);
    EXPECT_EQ(crate.is_carried, 0);
    EXPECT_EQ(crate.owner_record->time_alive, 0u);
    EXPECT_FALSE(thrower.owner_record->attach_state.carrying_object.is_attached);

    // Without gravity on either body, the velocities after the single step come from the throw
    // alone.
    world.scene.set_gravity(crate.body, 0.0f);
    world.scene.set_gravity(thrower.capsule, 0.0f);
    world.scene.apply_queued_events();
    world.scene.step();
    const mm_vec3 v = crate.body->linear_velocity;
    const mm_vec3 recoil = thrower.capsule->linear_velocity;
    // Too short a hold still releases the crate, as checked above, but neither body gains speed.
    if (!GetParam().thrown)
    {
        EXPECT_NEAR(v.z, 0.0f, 1e-3f);
        EXPECT_NEAR(recoil.z, 0.0f, 1e-3f);
        return;
    }
    // The impulse along the distance from the character to the grab point, factor 125,
    // given over one 60 Hz step; the whole character (its three linked bodies) takes a
    // quarter of it backwards.
    const double dz = at.z + double(crate.grab_point.z) - from.z;
    // The strength grows with the mass up to a cap: a mass of 10 gives 120, while one of 30 would
    // give 360 and is held to 250. The cap takes over just above a mass of 20.8.
    const double impulse = dz * double(std::min(12.0f * crate.mass, 250.0f)) * 125.0;
    const double momentum = double(v.z) * double(crate.mass);
    EXPECT_NEAR(momentum, impulse / 60.0, std::abs(impulse / 60.0) * 0.02);
    // The linked bodies share the recoil and move together, so the capsule's velocity has to be
    // multiplied by the mass of all three to get the momentum.
    const double character_mass =
        double(thrower.capsule->mass + thrower.capsule_crouched->mass + thrower.sphere->mass);
    EXPECT_NEAR(double(recoil.z) * character_mass, -0.25 * momentum, std::abs(momentum) * 0.02);
    EXPECT_NEAR(recoil.x, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(carry, carry_throw_fixture,
                         testing::Values(carry_throw_case{10, false}, carry_throw_case{200, true}));

TEST_F(carry_fixture, a_carried_creature_is_fixed_to_the_capsule_and_dropped_free_in_front)
{
    c_scene_object_character& carrier = world.character({10.0, 1.0, 10.0});
    c_scene_object_creature& pet = world.creature({13.0, 1.0, 10.0});
    character_pick_up_creature(world.scene, &carrier, &pet);
    world.scene.apply_queued_events();
    EXPECT_EQ(pet.carrier, &carrier);
    EXPECT_EQ(carrier.attachment_state, character_attachment_carrying_creature);
    ASSERT_NE(carrier.carry_joint, nullptr);
    EXPECT_EQ(pet.physics_mode, 4u);

    character_drop_carried(world.scene, carrier, false);
    world.scene.apply_queued_events();
    EXPECT_EQ(pet.carrier, nullptr);
    EXPECT_EQ(carrier.carried, nullptr);
    EXPECT_EQ(pet.physics_mode, 0u);
    EXPECT_EQ(world.link_constraints(), 0u);
    // Neither a pick-up without a carrier nor a drop with empty hands may create a link; the
    // carrier from before must not come back.
    character_pick_up_creature(world.scene, nullptr, &pet);
    character_drop_carried(world.scene, carrier, false);
    EXPECT_EQ(pet.carrier, nullptr);
}

} // namespace
