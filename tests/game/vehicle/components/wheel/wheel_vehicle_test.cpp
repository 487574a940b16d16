#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using wheel_block = c_scene_vehicle_component_wheel;

// Axle along body x, component z up.
constexpr int32_t car_wheel_rotation[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};

// A car of the generated definitions on a static ground box in real Bullet: a 4 x 4 deck of
// blocks on four medium wheels at its corners, loaded from its file and ticked by the
// container after each physics step. It stands away from the scene's own helper box at the
// origin. A test port of one torque network with all four axles
// offers the drive speed, as an engine's port would.
class wheeled_vehicle : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "wheel_medium"});
        ground = scene.create_box({0.0, -0.5, 0.0}, {100.0f, 0.5f, 100.0f}, 0.0f, 0, 0, false, false);
        scene.apply_queued_events();
    }

    void TearDown() override
    {
        spawned_vehicle_test::TearDown();
        scene.destroy_box(ground);
        scene.apply_queued_events();
    }

    void spawn_car()
    {
        mm_mat4_f64 place_at;
        math_mat4_f64_translation(place_at) = {10.0, 0.25, 10.0};
        spawn_car_at(place_at);
    }

    void spawn_car_at(const mm_mat4_f64& place_at)
    {
        vehicle = spawn_placed(1, place_at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = 0; x < 4; ++x)
                for (int32_t z = 0; z < 4; ++z)
                    place(body, "01_block", {x, 1, z});
            for (const mm_vec3_s32& at : wheel_cells)
            {
                c_scene_vehicle_component_base* wheel = place(body, "wheel_medium", at);
                std::copy(car_wheel_rotation, car_wheel_rotation + 9, wheel->rotation);
            }
        });
        for (const mm_vec3_s32& at : wheel_cells)
        {
            wheels.push_back(block_at<wheel_block>(*vehicle, at));
            ASSERT_NE(wheels.back(), nullptr);
            ASSERT_NE(wheels.back()->sphere, nullptr);
        }
    }

    void drive_with(float speed)
    {
        if (network == nullptr)
        {
            network = new torque_network();
            vehicle->torque_networks.push_back_owned(network);
            for (wheel_block* wheel : wheels)
                network->add_slot(&wheel->input_torque);
            network->add_slot(&engine);
        }
        engine.mass = 1000.0f;
        engine.demand = speed;
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            scene.step();
            tick();
        }
    }

    const mm_physics_scene_object& body() const { return *vehicle->bodies.get(0)->physics_object; }
    bool asleep() const { return body().body->getActivationState() == ISLAND_SLEEPING; }
    // Runs until the physics puts the body to sleep; false when it stays awake for 20 s.
    bool run_until_asleep()
    {
        for (uint32_t i = 0; i < 1200 && !asleep(); ++i)
            run(1);
        return asleep();
    }
    mm_vec3_f64 position() const { return math_mat4_f64_translation(body().get_transform()); }
    // The body's z axis in the ground plane.
    double heading() const
    {
        const mm_vec3_f64 z = math_mat4_f64_rotate_vec3(body().get_transform(), {0.0, 0.0, 1.0});
        return std::atan2(z.x, z.z);
    }

    const mm_vec3_s32 wheel_cells[4] = {{0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {3, 0, 3}};
    mm_physics_scene_object_box* ground = nullptr;
    c_scene_vehicle_group* vehicle = nullptr;
    std::vector<wheel_block*> wheels;
    torque_network* network = nullptr;
    c_vehicle_torque_slot engine;
};

TEST_F(wheeled_vehicle, rolls_straight_when_driven_stops_when_braked_and_turns_when_steered)
{
    host_flag host(true);
    spawn_car();
    run(60);
    const mm_vec3_f64 rest = position();
    // It stands on its spheres, the deck clear of the ground.
    EXPECT_GT(rest.y, 0.1);

    drive_with(10.0f);
    run(120);
    const mm_vec3_f64 driven = position();
    const double along = std::fabs(driven.z - rest.z);
    EXPECT_GT(along, 1.0);
    // The axles' drive ends face -x: a positive drive rolls the car toward -z, as a suspension
    // wheel whose drive end faces +x rolls the preset buggy toward +z.
    EXPECT_LT(driven.z, rest.z);
    EXPECT_LT(std::fabs(driven.x - rest.x), 0.05 * along);
    EXPECT_NEAR(heading(), 0.0, 0.02);
    for (wheel_block* wheel : wheels)
        EXPECT_NE(wheel->rotation_speed, 0.0f);

    // Steering input 2 on the front pair turns them a full radian, and the car's heading.
    for (uint32_t i = 2; i < 4; ++i)
        wheels[i]->input_float_2.value = 2.0f;
    run(120);
    EXPECT_EQ(wheels[2]->steering_rotation, 1.0f);
    EXPECT_EQ(wheels[0]->steering_rotation, 0.0f);
    EXPECT_GT(std::fabs(heading()), 0.2);

    // Full brake on every wheel: the car comes to rest.
    for (wheel_block* wheel : wheels)
        wheel->input_float.value = 1.0f;
    run(120);
    EXPECT_LT(math_vec3_length(body().linear_velocity), 0.1f);
    const mm_vec3_f64 braked = position();
    run(30);
    EXPECT_LT(std::fabs(position().z - braked.z), 0.05);
    for (wheel_block* wheel : wheels)
        EXPECT_EQ(wheel->rotation_speed, 0.0f);
}

// The physics puts a car at rest to sleep, and a sleeping body feels neither the hinge motors
// nor the steering frames: a wheel whose brake, steering or drive changes wakes it.
TEST_F(wheeled_vehicle, braked_to_sleep_it_wakes_when_an_input_changes_and_drives_off)
{
    host_flag host(true);
    spawn_car();
    drive_with(10.0f);
    for (wheel_block* wheel : wheels)
        wheel->input_float.value = 1.0f;
    ASSERT_TRUE(run_until_asleep());
    mm_vec3_f64 parked = position();
    for (wheel_block* wheel : wheels)
        wheel->input_float.value = 0.0f;
    run(3);
    EXPECT_FALSE(asleep());
    run(27);
    EXPECT_GT(std::fabs(position().z - parked.z), 0.2) << "released, it drives off";

    // Held by its stopped shaft, then steered while asleep: it wakes.
    drive_with(0.0f);
    ASSERT_TRUE(run_until_asleep());
    for (uint32_t i = 2; i < 4; ++i)
        wheels[i]->input_float_2.value = 0.5f;
    run(3);
    EXPECT_FALSE(asleep());

    // Asleep again with the steering straight, the shaft starts turning: it drives off.
    for (uint32_t i = 2; i < 4; ++i)
        wheels[i]->input_float_2.value = 0.0f;
    ASSERT_TRUE(run_until_asleep());
    parked = position();
    drive_with(10.0f);
    run(30);
    EXPECT_GT(std::fabs(position().z - parked.z), 0.2) << "driven, it moves off";
}

// On slick ground only the tyres' anchors hold a car with its handbrake on, each pulling the
// body steadily uphill. A sleeping body wakes for a push only when it differs enough from the
// last push it felt awake, which the wheel keeps: the parked car sleeps, and the same pull
// leaves it asleep.
TEST_F(wheeled_vehicle, handbraked_on_a_slick_slope_its_steady_tyre_pull_keeps_it_asleep)
{
    host_flag host(true);
    // About 34 degrees: each tyre's pull on the body is then well past what wakes it from zero.
    mm_mat4_f64 slope;
    math_mat4_f64_set_rotation_x(slope, 0.6);
    math_mat4_f64_translation(slope) = {0.0, -0.5, 0.0};
    scene.set_transform(ground, slope);
    scene.set_friction(ground, 0.0f);
    scene.apply_queued_events();
    // Where the other tests put the car, on the tilted ground.
    mm_mat4_f64 place_at = slope;
    math_mat4_f64_translation(place_at) = math_mat4_f64_transform_point(slope, {10.0, 0.75, 10.0});
    spawn_car_at(place_at);
    for (wheel_block* wheel : wheels)
        wheel->input_bool.value = true;

    ASSERT_TRUE(run_until_asleep()) << "awake after 20 s held on the slope";
    for (uint32_t i = 0; i < 120; ++i)
    {
        run(1);
        ASSERT_TRUE(asleep()) << "woken by the same pull at tick " << i;
    }
}

TEST_F(wheeled_vehicle, a_peer_that_does_not_host_pushes_nothing)
{
    host_flag client(false);
    spawn_car();
    const mm_vec3_f64 start = position();
    drive_with(10.0f);
    run(60);
    // Driven as the host's car was, which rolled a metre in this time: it stays where the
    // host last put it.
    const mm_vec3_f64 after = position();
    EXPECT_NEAR(after.x, start.x, 0.01);
    EXPECT_NEAR(after.y, start.y, 0.01);
    EXPECT_NEAR(after.z, start.z, 0.01);
    for (wheel_block* wheel : wheels)
        EXPECT_EQ(wheel->sphere->collision_mask, 0u);
}

} // namespace
