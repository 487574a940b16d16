/*
 * Checks the physics body and rig of sharks (type 0) and whales (type 1) made by the sea animal
 * fixture. Each test sets the host flag before making the animal, because a client's body is set
 * up differently from a host's, and removes the animal before its world goes away. Velocity and
 * pose changes are queued, so they are applied before the Bullet body is read.
 */
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "tests/support/host_flag.h"
#include "tests/support/sea_animal_fixture.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

// One animal's type and size, with the capsule expected for them.
struct sea_body_case
{
    int32_t type;
    float size;
    float radius;
    float height;
    float mass;
};

class sea_body_sizes : public testing::TestWithParam<sea_body_case>
{
};

} // namespace

TEST_P(sea_body_sizes, capsule_follows_size_and_kind)
{
    const host_flag host(true);
    sea_animal_world world;
    const sea_body_case c = GetParam();
    auto animal = world.make(c.type, c.size, {0, -20, 0});
    // The cast does not check the shape, but it keeps a null pointer null, so the assert below
    // still catches a missing body.
    auto* capsule = static_cast<mm_physics_scene_object_capsule*>(animal->body);
    ASSERT_NE(nullptr, capsule);
    EXPECT_NEAR(c.radius, capsule->radius, 1e-4f);
    EXPECT_NEAR(c.height, capsule->height, 1e-4f);
    EXPECT_NEAR(c.mass, capsule->mass, 1e-2f);
    EXPECT_EQ(physics_axis_y, capsule->axis);
    // Every body of the animal names its user record, an animal's.
    EXPECT_EQ(&animal->user_record, capsule->user_data);
    EXPECT_EQ(4, animal->user_record.kind);
    EXPECT_EQ(0, capsule->target_driven);
    world.remove(*animal);
}

// Doubling the shark's size doubles its radius and height but multiplies its mass by four, 500 to
// 2000: mass follows the square of the size. At size 1 the whale has five times the shark's
// radius, height and mass.
INSTANTIATE_TEST_SUITE_P(sea_animal, sea_body_sizes,
                         testing::Values(sea_body_case{1, 1.0f, 1.9f, 13.7f, 2500.0f},
                                         sea_body_case{0, 1.0f, 0.38f, 2.74f, 500.0f},
                                         sea_body_case{0, 2.0f, 0.76f, 5.48f, 2000.0f}),
                         [](const testing::TestParamInfo<sea_body_case>& info) {
                             // Test names must be unique within the suite. The size is cut to a
                             // whole number, so a shark of 1.5 would clash with "shark_1".
                             return std::string(info.param.type == 1 ? "whale_" : "shark_") +
                                    std::to_string(int(info.param.size));
                         });

TEST(sea_animal_body, a_client_moves_the_capsule_kinematically_in_its_own_group)
{
    const host_flag client(false);
    sea_animal_world world;
    auto animal = world.make(0, 1.0f, {0, -20, 0});
    ASSERT_NE(nullptr, animal->body);
    // Group 128 and mask 32 are different single bits: the mask leaves out the body's own group.
    EXPECT_EQ(128u, animal->body->collision_group);
    EXPECT_EQ(32u, animal->body->collision_mask);
    EXPECT_EQ(1, static_cast<mm_physics_scene_object_capsule*>(animal->body)->target_driven);
    world.remove(*animal);
}

TEST(sea_animal_body, rig_by_size_and_season)
{
    // The megalodon rig starts strictly above size 10, so 10.0 keeps the plain shark. Halloween
    // overrides both rigs, though a shark of 10.5 still counts as a megalodon.
    struct
    {
        float size;
        uint8_t seasons;
        const char* rig;
    } cases[] = {
        {10.0f, 0, "meshes/animal_fish_shark.anim"},
        {10.5f, 0, "meshes/animal_fish_shark_megalodon.anim"},
        {10.0f, game_settings::season_halloween, "meshes/animal_fish_shark_halloween.anim"},
        {10.5f, game_settings::season_halloween, "meshes/animal_fish_shark_halloween.anim"},
    };
    const host_flag host(true);
    sea_animal_world world;
    for (const auto& c : cases)
    {
        // Set before the animal is made, since its rig is already loaded when make returns.
        const sea_animal_season season(c.seasons);
        auto animal = world.make(0, c.size, {0, -50, 0});
        EXPECT_STREQ(c.rig, animal->rig_path()) << c.size << " " << int(c.seasons);
        EXPECT_TRUE(animal->rig.is_loaded) << c.rig;
        EXPECT_EQ(c.size > 10.0f, animal->is_megalodon());
        world.remove(*animal);
    }
}

TEST(sea_animal_body, moving_zeroes_the_velocities_and_turning_keeps_them)
{
    const host_flag host(true);
    sea_animal_world world;
    auto animal = world.make(0, 1.0f, {0, -20, 0});
    btRigidBody* rigid = animal->body->body;
    ASSERT_NE(nullptr, rigid);
    world.physics.set_linear_velocity(animal->body, {3, 1, 2});
    world.physics.set_angular_velocity(animal->body, {0.5f, 0, 0});
    // The velocities must reach the body before the turn, or there would be nothing for it to
    // keep.
    world.physics.apply_queued_events();

    mm_mat3 turn;
    math_mat3_from_euler(turn, 0.0f, 1.0f, 0.0f);
    animal->set_rotation(&world.physics, turn);
    world.physics.apply_queued_events();
    EXPECT_NEAR(3.0, rigid->getLinearVelocity().x(), 1e-9);
    EXPECT_NEAR(0.5, rigid->getAngularVelocity().x(), 1e-9);
    // A turn of 1 radian leaves cos 1, about 0.54, here; an unturned body would show 1.
    EXPECT_NEAR(std::cos(1.0), rigid->getWorldTransform().getBasis()[0][0], 1e-6);

    animal->set_position(&world.physics, 5.0, -30.0, 7.0);
    world.physics.apply_queued_events();
    // Exactly zero: the move clears the velocities rather than damping them.
    EXPECT_EQ(0.0, rigid->getLinearVelocity().length());
    EXPECT_EQ(0.0, rigid->getAngularVelocity().length());
    EXPECT_NEAR(-30.0, rigid->getWorldTransform().getOrigin().y(), 1e-9);
    world.remove(*animal);
}

TEST(sea_animal_body, a_perched_animal_moves_only_vertically_until_launched)
{
    const host_flag host(true);
    sea_animal_world world;
    auto animal = world.make(0, 1.0f, {0, 50, 0}, true);
    ASSERT_NE(nullptr, animal->body);
    for (int i = 0; i < 20; ++i)
    {
        // On a free 500 kg shark each of these impulses would add 80 m/s along x and 60 along z,
        // and being off centre would also spin it. Perched, it must show no sideways movement and
        // no spin about x.
        world.physics.apply_impulse(animal->body, {40000.0f, 0.0f, 30000.0f}, {0.0f, 1.0f, 0.0f}, true);
        world.physics.step();
    }
    const mm_vec3_f64 perched_at = math_mat4_f64_translation(animal->body->transform);
    EXPECT_EQ(0.0, perched_at.x);
    EXPECT_EQ(0.0, perched_at.z);
    // The vertical axis stays free, so from 50 it has sunk under its own weight.
    EXPECT_LT(perched_at.y, 49.9);
    EXPECT_EQ(0.0f, animal->body->angular_velocity.x);

    animal->launch_from_perch(world.physics);
    EXPECT_EQ(0, animal->perched);
    world.physics.step();
    world.physics.step();
    const mm_vec3_f64 launched = math_mat4_f64_translation(animal->body->transform);
    // Forward is the body's y axis and up its x axis: the launch throws it along +y and -x.
    EXPECT_LT(launched.x, -0.01);
    world.remove(*animal);
}
