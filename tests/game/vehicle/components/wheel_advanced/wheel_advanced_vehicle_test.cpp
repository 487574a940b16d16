#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "engine/foundation/files/mm_file_system.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// A deck of blocks on four sprung wheels, their axles along the body's x axis, spawned over
// a static ground box in real Bullet and ticked by the container with a physics step after
// each tick.
class wheel_advanced_vehicle : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "wheel_advanced_3_sus"});
        ground = scene.create_box({0.0, -1.0, 0.0}, {50.0f, 1.0f, 50.0f}, 0.0f, 1, 0xFFFFFFFFu, false, false);
        scene.apply_queued_events();
    }

    void TearDown() override
    {
        spawned_vehicle_test::TearDown();
        scene.destroy_box(ground);
        scene.apply_queued_events();
    }

    c_scene_vehicle_group* spawn_car()
    {
        return spawn(1, {10.0, 1.2, 10.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = 0; x <= 4; ++x)
                for (int32_t z = 0; z <= 6; ++z)
                    place(body, "01_block", {x, 1, z});
            for (int32_t x : {-1, 5})
                for (int32_t z : {0, 6})
                {
                    c_scene_vehicle_component_base* wheel = place(body, "wheel_advanced_3_sus", {x, 1, z});
                    // Stood on the deck's side face as the editor stands it: the wishbone (the
                    // block's y axis, the axle) out from the face, the drop (its z) down.
                    const int32_t left[9] = {0, 0, 1, -1, 0, 0, 0, -1, 0};
                    const int32_t right[9] = {0, 0, -1, 1, 0, 0, 0, -1, 0};
                    const int32_t* mounted = x < 0 ? left : right;
                    std::copy(mounted, mounted + 9, wheel->rotation);
                    wheel->bind_logic_nodes();
                }
        });
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            tick();
            scene.step();
            scene.apply_queued_events();
        }
    }

    // The shaft's balance leaves one turn per second on every wheel, the same way round the
    // car's x axis: the two sides' axles face each other, so the right side's turn backwards.
    static void turn_once_a_second(c_scene_vehicle_component_wheel_advanced& wheel)
    {
        wheel.input_torque.flow = wheel.voxel_position.x < 0 ? 1.0f : -1.0f;
    }

    std::vector<c_scene_vehicle_component_wheel_advanced*> wheels_of(c_scene_vehicle_group& car)
    {
        std::vector<c_scene_vehicle_component_wheel_advanced*> wheels;
        for (c_scene_vehicle_component_base* component : car.bodies.get(0)->components)
            if (auto* wheel = component->as_wheel_advanced())
                wheels.push_back(wheel);
        return wheels;
    }

    host_flag host{true};
    mm_physics_scene_object_box* ground = nullptr;
};

} // namespace

TEST_F(wheel_advanced_vehicle, settles_level_on_its_springs)
{
    c_scene_vehicle_group* car = spawn_car();
    ASSERT_NE(car, nullptr);
    ASSERT_EQ(wheels_of(*car).size(), 4u);
    for (auto* wheel : wheels_of(*car))
        ASSERT_NE(wheel->sphere, nullptr);
    run(600);
    const mm_physics_scene_object& hull = *car->bodies.get(0)->physics_object;
    // Resting: no fall speed left, the deck level, held up by the springs off the ground.
    EXPECT_LT(std::fabs(hull.linear_velocity.y), 0.05f);
    EXPECT_GT(hull.transform.m[5], 0.999);
    EXPECT_GT(hull.transform.m[13], 0.3);
    for (auto* wheel : wheels_of(*car))
    {
        EXPECT_EQ(wheel->ground_object, ground);
        EXPECT_GT(wheel->spring_compression, 0.0f);
        EXPECT_LT(wheel->spring_compression, 1.0f);
    }
}

// The ground may be another owner's body: a prop's record names its dynamic object, not a
// block, and the wheels stand on it without reading it as one.
TEST_F(wheel_advanced_vehicle, stands_on_a_body_whose_owner_is_no_block)
{
    struct
    {
        uint64_t words[4] = {};
    } prop_owner;
    physics_user_record prop;
    prop.kind = physics_owner_scene_object;
    prop.owner = &prop_owner;
    ground->user_data = &prop;
    c_scene_vehicle_group* car = spawn_car();
    ASSERT_NE(car, nullptr);
    run(120);
    for (auto* wheel : wheels_of(*car))
        EXPECT_EQ(wheel->ground_object, ground);
}

TEST_F(wheel_advanced_vehicle, a_turning_drive_shaft_rolls_it_along_the_ground)
{
    c_scene_vehicle_group* car = spawn_car();
    ASSERT_NE(car, nullptr);
    run(300);
    const mm_physics_scene_object& hull = *car->bodies.get(0)->physics_object;
    const mm_vec3_f64 start = math_mat4_f64_translation(hull.transform);
    torque_network shaft;
    for (auto* wheel : wheels_of(*car))
        shaft.add_slot(&wheel->input_torque);
    for (uint32_t i = 0; i < 180; ++i)
    {
        for (auto* wheel : wheels_of(*car))
            turn_once_a_second(*wheel);
        run(1);
    }
    const mm_vec3_f64 end = math_mat4_f64_translation(hull.transform);
    // The wheels turning positively about the body's x axis roll the car towards +z.
    EXPECT_GT(end.z - start.z, 1.0);
    EXPECT_LT(std::fabs(end.x - start.x), 0.1 * (end.z - start.z));
    EXPECT_GT(hull.transform.m[5], 0.99);
    for (auto* wheel : wheels_of(*car))
        EXPECT_GT(wheel->input_torque.mass, 0.0f);
}

// A car braked until the physics puts it to sleep drives off when the brake is released. (The
// springs' own impulses also wake a sprung car the tick after it falls asleep; the wheels'
// wake on a changed input does not lean on that.)
TEST_F(wheel_advanced_vehicle, braked_to_sleep_it_drives_off_when_the_brake_is_released)
{
    c_scene_vehicle_group* car = spawn_car();
    ASSERT_NE(car, nullptr);
    const mm_physics_scene_object& hull = *car->bodies.get(0)->physics_object;
    torque_network shaft;
    for (auto* wheel : wheels_of(*car))
    {
        shaft.add_slot(&wheel->input_torque);
        wheel->input_float.value = 1.0f;
    }
    auto drive = [&](uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            for (auto* wheel : wheels_of(*car))
                turn_once_a_second(*wheel);
            run(1);
        }
    };
    auto asleep = [&] { return hull.body->getActivationState() == ISLAND_SLEEPING; };
    for (uint32_t i = 0; i < 1200 && !asleep(); ++i)
        drive(1);
    ASSERT_TRUE(asleep());
    const mm_vec3_f64 parked = math_mat4_f64_translation(hull.transform);
    for (auto* wheel : wheels_of(*car))
        wheel->input_float.value = 0.0f;
    drive(3);
    EXPECT_FALSE(asleep());
    drive(57);
    EXPECT_GT(math_mat4_f64_translation(hull.transform).z - parked.z, 0.2);
}

// The editor's preset buggy as the build writes it: each sprung wheel takes the shaft of the
// motor beside it, and the seat's forward axis on the throttles drives it straight ahead over
// more than its own length; its side axis on the front wheels steers it.
TEST_F(wheel_advanced_vehicle, the_preset_buggy_drives_straight_on_its_four_motors_and_steers)
{
    load_definitions({"motor_small", "battery_small", "seat", "wheel_advanced_5_sus", "gate_float_invert"});
    const char* data = std::getenv("TIDEHOLLOW_DATA");
    ASSERT_NE(data, nullptr);
    mm_byte_buffer file;
    ASSERT_FALSE(mm_file_system().read_file(
        mm_file_path(mm_file_root_rom, mm_string("data/preset_vehicles_advanced/field_buggy.xml")), file));
    first_spawn = true;
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {10.0, 1.5, 10.0};
    c_scene_vehicle_group* buggy = spawn_file(file, 2, at);
    ASSERT_NE(buggy, nullptr);
    ASSERT_EQ(buggy->torque_networks.size(), 4u) << "a motor and a wheel each";
    for (const torque_network* network : buggy->torque_networks)
        EXPECT_EQ(network->members.size(), 2u);
    c_scene_vehicle_component_seat* seat = nullptr;
    for (c_scene_vehicle_component_base* component : buggy->bodies.get(0)->components)
        if (auto* s = dynamic_cast<c_scene_vehicle_component_seat*>(component))
            seat = s;
    ASSERT_NE(seat, nullptr);
    const mm_physics_scene_object& hull = *buggy->bodies.get(0)->physics_object;
    const auto where = [&] { return math_mat4_f64_translation(hull.transform); };
    const auto heading = [&] {
        const mm_vec3_f64 z = math_mat4_f64_rotate_vec3(hull.transform, {0.0, 0.0, 1.0});
        return std::atan2(z.x, z.z);
    };
    const bool keys[seat_script_input::hotkey_count] = {};
    run(120);
    const mm_vec3_f64 rest = where();
    const double facing = heading();

    // Two seconds of full throttle, then two more with the wheel turned, well inside the ground.
    for (uint32_t i = 0; i < 120; ++i)
    {
        seat->set_script_input(1.0f, 0.0f, 0.0f, 0.0f, keys, false);
        run(1);
    }
    const mm_vec3_f64 driven = where();
    const double along = (driven.x - rest.x) * std::sin(facing) + (driven.z - rest.z) * std::cos(facing);
    const double across = (driven.x - rest.x) * std::cos(facing) - (driven.z - rest.z) * std::sin(facing);
    EXPECT_GT(along, 3.0) << "forward, further than the buggy is long";
    EXPECT_LT(std::fabs(across), 0.2 * along);
    EXPECT_NEAR(heading(), facing, 0.2);
    EXPECT_NEAR(driven.y, rest.y, 0.5) << "on its wheels";

    for (uint32_t i = 0; i < 120; ++i)
    {
        seat->set_script_input(0.5f, 1.0f, 0.0f, 0.0f, keys, false);
        run(1);
    }
    EXPECT_GT(std::fabs(heading() - facing), 0.3) << "steered, it turns";
}
