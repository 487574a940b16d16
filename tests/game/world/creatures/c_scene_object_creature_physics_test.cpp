/*
 * Builds creatures in a real Bullet world and checks their main body, two wheels and joints, then
 * how they steer, change physics mode, are found from contacts, are drawn and fill their motion
 * record. Each test sets the host flag before building the rig, because the bodies are made
 * differently for a client. Calls that change physics are queued, so the events are applied before
 * Bullet's values are read. In the moving tests the order within a tick is drive or update, then
 * the physics step, then the sync that copies the body's place back to the creature.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/physics/mm_physics_world.h"

#include "game/world/characters/attachments/c_world_vehicle_characters.h"

#include "support/host_flag.h"
#include "support/world_scene.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// A creature of one kind standing in a real world, its bodies made.
struct creature_physics_rig
{
    // Declared before the creature, so the world is destroyed after it.
    world_scene physics;
    c_scene_object_creature creature;

    creature_physics_rig(int32_t kind, float scale, double yaw = 0.0)
    {
        mm_mat4_f64 at = math_mat4_f64_make_identity();
        math_mat4_f64_set_rotation_y(at, yaw);
        math_mat4_f64_translation(at) = {0.0, 1.0, 0.0};
        // The closing 9 is the id that the contact test finds again in the link record.
        creature.construct(nullptr, at, kind, scale, 9);
        creature.create_physics(physics);
        // The bodies are queued by create_physics. Applying the events here lets a test use them
        // straight away.
        physics.apply_queued_events();
    }
    ~creature_physics_rig()
    {
        // Done in the destructor body, while both members are still alive, so the removal can be
        // queued and applied.
        creature.destroy_physics(physics);
        physics.apply_queued_events();
    }

    // Read from Bullet itself, so a spin set by drive shows only after the queued events are
    // applied.
    mm_vec3 creature_physics_spin() const
    {
        const btVector3 w = creature.body->body->getAngularVelocity();
        return {float(w.x()), float(w.y()), float(w.z())};
    }
};

} // namespace

TEST(c_scene_object_creature_physics, upright_and_lengthless_kinds_hang_both_wheels_at_one_point)
{
    const host_flag host(true);
    for (int32_t kind : {12, 13, 51, 64, 96, 4})
    {
        creature_physics_rig rig(kind, 1.0f);
        const c_scene_object_creature& c = rig.creature;
        ASSERT_NE(c.wheel_front_joint, nullptr);
        // The same x and z for both joints means there is no wheelbase. The loop covers kinds for
        // which the two wheels share one point under the body.
        EXPECT_EQ(c.wheel_front_joint->pivot_a.x, c.wheel_rear_joint->pivot_a.x) << kind;
        EXPECT_EQ(c.wheel_front_joint->pivot_a.z, c.wheel_rear_joint->pivot_a.z) << kind;
        // The wheels hang below the legs by 0.06 and a twentieth of the scaled body radius. With a
        // leg height of 0.5, a radius of 0.2 and size 1, that is -0.5 - 0.06 - 0.01 = -0.57.
        const float r = c.type_info->body_radius * c.size;
        EXPECT_FLOAT_EQ(float(c.wheel_front_joint->pivot_a.y), -c.type_info->leg_height * c.size - 0.06f - 0.05f * r);
    }
    // For contrast, a kind with a length: the joints lie half a body length either side of the
    // centre, the front one towards -z.
    creature_physics_rig dog(28, 1.0f);
    const float length = dog.creature.type_info->body_length * dog.creature.size;
    EXPECT_FLOAT_EQ(float(dog.creature.wheel_front_joint->pivot_a.z), -0.5f * length);
    EXPECT_FLOAT_EQ(float(dog.creature.wheel_rear_joint->pivot_a.z), 0.5f * length);
}

TEST(c_scene_object_creature_physics, carried_mode_weighs_one_whatever_the_size)
{
    const host_flag host(true);
    for (float scale : {1.0f, 3.0f})
    {
        creature_physics_rig rig(45, scale);
        c_scene_object_creature& horse = rig.creature;
        EXPECT_FLOAT_EQ(horse.body->mass, 20.0f * horse.size);
        EXPECT_FLOAT_EQ(horse.wheel_front->mass, 2.0f * horse.size);
        // Mode 4 sets the mass to 1 instead of scaling it. At size 3 the body goes from 60 to 1,
        // and mode 0 must bring back the 60.
        horse.set_physics_mode(rig.physics, 4);
        rig.physics.apply_queued_events();
        EXPECT_FLOAT_EQ(horse.body->mass, 1.0f) << scale;
        EXPECT_EQ(horse.body->collision_flags & 0x4u, 0x4u);
        horse.set_physics_mode(rig.physics, 0);
        rig.physics.apply_queued_events();
        EXPECT_FLOAT_EQ(horse.body->mass, 20.0f * horse.size);
    }
}

TEST(c_scene_object_creature_physics, a_client_creature_is_target_driven_and_touches_nothing)
{
    // Must come before the rig, since masks and flags are chosen when the bodies are made.
    const host_flag client(false);
    creature_physics_rig rig(28, 1.0f);
    const c_scene_object_creature& dog = rig.creature;
    EXPECT_EQ(dog.body->collision_mask, 0u);
    EXPECT_EQ(dog.wheel_front->collision_mask, 0u);
    EXPECT_NE(dog.body->collision_flags & uint32_t(physics_collision_flag_target_driven), 0u);
    EXPECT_EQ(dog.body->get_user_data(), &dog.physics_user_data);
    // This kind belongs to the user data and is not the creature's own kind, which is 28 here. The
    // contact lookup reports the same 12.
    EXPECT_EQ(dog.physics_user_data.kind, 12);
}

TEST(c_scene_object_creature_physics, a_target_straight_behind_turns_at_full_rate_at_a_tenth_of_the_speed)
{
    const host_flag host(true);
    creature_physics_rig rig(28, 1.0f);
    c_scene_object_creature& dog = rig.creature;
    // Facing -z; the target lies 5 m behind.
    dog.target_position = {0.0, 1.0, 5.0};
    dog.drive(rig.physics, 0.3f);
    rig.physics.apply_queued_events();
    // Only the size of the spin is checked, because straight behind is equally far either way
    // round.
    EXPECT_NEAR(std::fabs(rig.creature_physics_spin().y), 5.0f, 1e-4f);
    // A tenth of the 0.3 asked for, so the creature turns almost on the spot.
    EXPECT_NEAR(dog.speed, 0.03f, 1e-6f);
}

TEST(c_scene_object_creature_physics, at_the_target_the_speed_eases_by_a_twentieth_a_tick)
{
    const host_flag host(true);
    creature_physics_rig rig(28, 1.0f);
    c_scene_object_creature& dog = rig.creature;
    dog.speed = 0.3f;
    // The target is the creature's own place, so the distance is zero and the speed of 1.0 asked
    // for below has no effect.
    dog.target_position = math_mat4_f64_translation(dog.transform);
    // Each call takes off 0.05. The repeated zero at the end shows that the speed stops there and
    // does not go negative.
    const float expected[] = {0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0.0f, 0.0f};
    for (float e : expected)
    {
        // The world is not stepped in this loop, so the creature stays on its target and only
        // drive changes the speed.
        dog.drive(rig.physics, 1.0f);
        EXPECT_NEAR(dog.speed, e, 1e-6f);
    }
    rig.physics.apply_queued_events();
    EXPECT_NEAR(rig.creature_physics_spin().y, 0.0f, 1e-6f);
}

TEST(c_scene_object_creature_physics, a_labrador_drives_to_a_point_ten_metres_away_and_stops)
{
    const host_flag host(true);
    creature_physics_rig rig(28, 1.0f);
    mm_physics_scene_object_box* ground =
        rig.physics.create_box({0.0, -0.5, 0.0}, {100.0f, 0.5f, 100.0f}, 0.0f, 0xff, 0xffff, false, false);
    c_scene_object_creature& dog = rig.creature;
    // About 9.9 m away over the ground and 45 degrees off the direction the creature faces, so it
    // has to turn as well as walk.
    const mm_vec3_f64 goal = {7.0, 0.0, -7.0};
    dog.target_position = goal;
    double distance = 1e9;
    for (int tick = 0; tick < 1200; ++tick)
    {
        const mm_vec3_f64& at = math_mat4_f64_translation(dog.transform);
        distance = std::hypot(goal.x - at.x, goal.z - at.z);
        // The behaviour asks for nothing more once it is close enough.
        if (distance < 1.0)
            dog.target_position = at;
        // Full speed is asked for until the creature is within 1 m. From then on its target is its
        // own position, so drive eases the speed down to exactly zero.
        dog.drive(rig.physics, distance < 1.0 ? 0.0f : 0.5f);
        rig.physics.step();
        // The loop measures the distance from dog.transform, which follows the body only through
        // this call.
        dog.sync_transform_from_body(rig.physics);
    }
    // Half a metre wider than the stopping distance, which leaves room for drift after the
    // creature gives up its target.
    EXPECT_LT(distance, 1.5);
    EXPECT_EQ(dog.speed, 0.0f);
    const btVector3 v = dog.body->body->getLinearVelocity();
    EXPECT_LT(v.length(), 0.2);
    // Still upright.
    EXPECT_GT(math_mat4_f64_rotate_vec3(dog.transform, {0.0, 1.0, 0.0}).y, 0.9);
    rig.physics.destroy_box(ground);
}

TEST(c_scene_object_creature_physics, vehicle_contacts_find_the_creatures_link_record_behind_every_body)
{
    const host_flag host(true);
    creature_physics_rig rig(28, 1.0f);
    c_scene_object_creature& dog = rig.creature;
    EXPECT_EQ(dog.link_record.character_id, 9u);
    c_world_vehicle_characters characters;
    // A contact may hit the body or either wheel, and all three must lead to the same link record.
    // The character stays null because the owner is a creature.
    for (const mm_physics_scene_object* object : {dog.body, dog.wheel_front, dog.wheel_rear})
    {
        const vehicle_contact_owner owner = characters.find_contact_owner(*object);
        EXPECT_EQ(owner.kind, 12u);
        EXPECT_EQ(owner.link, &dog.link_record);
        EXPECT_EQ(owner.character, nullptr);
    }
}

TEST(c_scene_object_creature_physics, a_seated_creature_is_drawn_from_its_body_turned_round)
{
    const host_flag host(true);
    creature_physics_rig rig(28, 1.0f);
    c_scene_object_creature& dog = rig.creature;
    int not_a_seat = 0;
    // A non-null seat is enough to select the seated transform. The address does not lead to a
    // seat object, so get_world_transform must not read through it.
    dog.seat = reinterpret_cast<c_scene_vehicle_component_seat*>(&not_a_seat);
    const mm_mat4_f64 drawn = dog.get_world_transform();
    // Cleared at once, so that the last check gets the unseated transform and nothing later
    // follows the pointer.
    dog.seat = nullptr;
    // Facing +z now, the mesh offset (+z) pushes it the other way.
    EXPECT_NEAR(math_mat4_f64_rotate_vec3(drawn, {0.0, 0.0, -1.0}).z, 1.0, 1e-9);
    const mm_vec3_f64& body_at = math_mat4_f64_translation(dog.body->get_transform());
    // The mesh offset is 0.2 times the size along z. Turned round it is subtracted from the body's
    // z, unseated it is added, so the two drawn places lie 0.4 times the size apart.
    EXPECT_NEAR(math_mat4_f64_translation(drawn).z, body_at.z - double(0.2f * dog.size), 1e-6);
    EXPECT_NEAR(math_mat4_f64_translation(dog.get_world_transform()).z, body_at.z + double(0.2f * dog.size), 1e-6);
}

// On the host the motion record follows the body and names what the creature stands on, with
// its position there; placing the creature drops the snapshots received; a client's record
// is the host's to fill.
TEST(c_scene_object_creature_physics, the_hosts_motion_record_follows_the_body_and_what_it_stands_on)
{
    for (const bool on_host : {true, false})
    {
        const host_flag host(on_host);
        creature_physics_rig rig(28, 1.0f);
        // The top of the deck is at y = 0 and its centre at x = 8, so a creature placed at x = 6
        // has a local x near -2.
        mm_physics_scene_object_box* deck =
            rig.physics.create_box({8.0, -0.5, 3.0}, {20.0f, 0.5f, 20.0f}, 0.0f, 0xff, 0xffff, false, false);
        rig.physics.apply_queued_events();
        physics_user_record deck_user;
        deck_user.id = 7;
        deck_user.index = 3;
        deck->user_data = &deck_user;
        c_scene_object_creature& dog = rig.creature;
        // Away from the world's anchor box at the origin.
        dog.set_position(&rig.physics, 6.0, 1.0, 4.0);
        // Ninety ticks give the creature, placed at y = 1, time to settle on the deck.
        for (int tick = 0; tick < 90; ++tick)
        {
            dog.update(rig.physics);
            rig.physics.apply_queued_events();
            rig.physics.step();
            dog.sync_transform_from_body(rig.physics);
        }
        if (on_host)
        {
            ASSERT_TRUE(dog.on_ground);
            EXPECT_EQ(dog.motion.standing_on_id(), 7u);
            EXPECT_EQ(dog.motion.standing_on_index(), 3u);
            // Where it stood when the step began, in the deck's frame (its centre 2 m aside).
            const mm_vec3 local = dog.motion.standing_on_local_position();
            EXPECT_EQ(local.x, dog.standing_on_local_position.x);
            EXPECT_EQ(local.y, dog.standing_on_local_position.y);
            EXPECT_EQ(local.z, dog.standing_on_local_position.z);
            // The recorded place dates from before the last step while the transform is from after
            // it, hence the tolerance of 5 cm.
            EXPECT_NEAR(local.x, math_mat4_f64_translation(dog.transform).x - 8.0, 0.05);
            // The deck is 0.5 thick above its centre, so a larger local y means the creature's
            // origin is above the surface.
            EXPECT_GT(local.y, 0.5f);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(dog.motion.transform.m[i], dog.body->get_transform().m[i]) << i;
        }
        else
        {
            // An id of 0 means that no support is recorded, although the client's creature went
            // through the same ticks.
            EXPECT_EQ(dog.motion.standing_on_id(), 0u);
            EXPECT_EQ(dog.motion.transform.m[13], 0.0) << "a client's record is left to the host's snapshots";
        }

        motion_state_snapshot received;
        received.tick = 5;
        ASSERT_TRUE(dog.motion.snapshots.push(received));
        // Placing the creature must empty the snapshot queue on host and client alike, so no
        // position received before the move is left in it.
        dog.set_position(&rig.physics, 1.0, 2.0, 1.0);
        EXPECT_EQ(dog.motion.snapshots.snapshots.size(), 0u);
        rig.physics.destroy_box(deck);
    }
}
