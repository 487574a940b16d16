#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_custom.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/door_vehicle.h"
#include "support/host_flag.h"

#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

class powered_door : public door_vehicle
{
protected:
    void SetUp() override
    {
        door_vehicle::SetUp();
        load_door_definitions({"door", "hatch", "door_frame_controller", "door_frame_corner"});
    }

    // The leaf's offset along the door's z axis from the door's cell, in the body's frame.
    double leaf_offset(const c_scene_vehicle_component_door& door) const
    {
        const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(
            body->physics_object->get_transform(), math_mat4_f64_translation(door.leaf->get_transform()));
        return local.z - (double(door.voxel_position.z) * 0.25 - double(body->center_of_mass.z));
    }

    static float motor_force(const c_scene_vehicle_component_door& door)
    {
        return float(static_cast<btSliderConstraint*>(door.slider->constraint)->getMaxLinMotorForce());
    }
};

} // namespace

// With its input on the leaf slides to its upper limit and the opening reads open; off, it
// slides back and closes.
TEST_F(powered_door, the_leaf_slides_open_on_its_input_and_back_when_off)
{
    auto* door = spawn<c_scene_vehicle_component_door>("door", 1.0f);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->slider, nullptr);
    ASSERT_NE(door->door_seal, nullptr);
    door->input_bool.value = true;
    run(90);
    EXPECT_NEAR(door->slider->get_value(), 0.5f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 1);
    EXPECT_EQ(door->is_on, 1);
    door->input_bool.value = false;
    run(90);
    EXPECT_NEAR(door->slider->get_value(), 0.0f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 0);
}

// On a peer that does not host, the leaf is a body of the clients' group that never
// sleeps, and the door's own tick drives it open and shut and reads the seal, as on the
// host.
TEST_F(powered_door, on_a_client_the_leaf_slides_and_the_seal_follows)
{
    host_flag client(false);
    args.host = false;
    auto* door = spawn<c_scene_vehicle_component_door>("door", 1.0f);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->leaf, nullptr);
    ASSERT_NE(door->slider, nullptr);
    ASSERT_NE(door->door_seal, nullptr);
    EXPECT_EQ(door->leaf->collision_group, 0x80u);
    EXPECT_EQ(door->leaf->collision_mask, 0xa0u);
    EXPECT_EQ(door->leaf->keep_awake, 1);
    ASSERT_NE(door->leaf->body, nullptr);
    EXPECT_EQ(door->leaf->body->getActivationState(), DISABLE_DEACTIVATION);
    door->input_bool.value = true;
    run(90);
    EXPECT_NEAR(door->slider->get_value(), 0.5f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 1);
    door->input_bool.value = false;
    run(90);
    EXPECT_NEAR(door->slider->get_value(), 0.0f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 0);
}

// The seal follows the leaf's share of its travel: past a tenth from the closed end it is open.
TEST_F(powered_door, the_seal_reads_the_leaf_position_from_its_closed_end)
{
    struct
    {
        const char* name;
        float n;
        uint8_t open;
    } const rows[] = {{"door", 0.05f, 0}, {"door", 0.5f, 1}, {"door", 0.95f, 1},
                      {"hatch", 0.05f, 1}, {"hatch", 0.5f, 1}, {"hatch", 0.95f, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.name << " " << row.n);
        auto* door = spawn_unpowered<c_scene_vehicle_component_door>(row.name);
        ASSERT_NE(door, nullptr);
        const component_definition& d = *door->definition;
        door->slider->value = (d.door_lower_limit + row.n * (d.door_upper_limit - d.door_lower_limit)) * 0.25f;
        door->update(vehicle_component_update_args{});
        EXPECT_EQ(door->door_seal->is_open, row.open);
    }
}

// A damaged door opens whatever its input says and draws power while it moves; charge is taken
// (0.001 of the supply a tick) only while the leaf is between its ends.
TEST_F(powered_door, a_damaged_door_opens_and_charge_goes_only_while_moving)
{
    auto* door = spawn<c_scene_vehicle_component_door>(
        "door", 1.0f, [](c_scene_vehicle_component_door&) {}, {0, 1, 0}, 1.0f);
    ASSERT_NE(door, nullptr);
    door->damage = 1;
    c_vehicle_electric_slot& store = stores.back();
    std::vector<float> drops;
    for (int i = 0; i < 90; ++i)
    {
        const float before = store.charge;
        scene.step();
        tick();
        // What the leaf took, as a share of the level it found.
        drops.push_back((before - store.charge) / before);
    }
    EXPECT_EQ(door->is_on, 1);
    EXPECT_EQ(door->door_seal->is_open, 1);
    EXPECT_NEAR(door->slider->get_value(), 0.5f, 0.02f);
    uint32_t moving = 0;
    for (float drop : drops)
    {
        EXPECT_TRUE(drop == 0.0f || std::fabs(drop - 0.001f) < 1e-6f) << drop;
        moving += drop > 0.0f ? 1 : 0;
    }
    // Half a metre at a metre a second, the first and last tenth not counted.
    EXPECT_GT(moving, 15u);
    EXPECT_LT(moving, 40u);
    for (size_t i = drops.size() - 20; i < drops.size(); ++i)
        EXPECT_EQ(drops[i], 0.0f);
}

// Without a network the supply is 0: the motor has no force and the loop is silent at half
// pitch.
TEST_F(powered_door, without_power_the_motor_has_no_force)
{
    auto* door = spawn_unpowered<c_scene_vehicle_component_door>("door");
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->input_electric.island, nullptr);
    ASSERT_NE(door->sound.get().definition, nullptr);
    door->input_bool.value = true;
    run(30);
    EXPECT_EQ(door->electric_factor(), 0.0f);
    EXPECT_EQ(motor_force(*door), 0.0f);
    EXPECT_EQ(door->sound.get().volume, 0.0f);
    EXPECT_EQ(door->sound.get().pitch, 0.5f);
}

// A flipped leaf starts a quarter of floor(lower + 0.5) cells along the door's z axis and
// closes at its upper end; its input opens it towards the lower one.
TEST_F(powered_door, a_flipped_leaf_starts_at_its_offset_and_closes_at_the_upper_end)
{
    component_definition* hatch = definition("hatch");
    ASSERT_TRUE(hatch->door_flipped);
    hatch->door_lower_limit = -1.6f;
    game_settings_get_game_mode_settings().infinite_batteries = true;
    auto* door = spawn_unpowered<c_scene_vehicle_component_door>("hatch");
    ASSERT_NE(door, nullptr);
    // floor(-1.6 + 0.5) = -2: the slider (along -z) starts at +0.5, its upper limit.
    EXPECT_NEAR(leaf_offset(*door), -0.5, 1e-6);
    run(30);
    EXPECT_NEAR(door->slider->get_value(), 0.5f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 0);
    door->input_bool.value = true;
    run(90);
    EXPECT_NEAR(door->slider->get_value(), -0.4f, 0.02f);
    EXPECT_EQ(door->door_seal->is_open, 1);
}

// The lock piece passes its input to its opening's lock request and shows the opening closed;
// another piece of the frame, or a lock piece without an opening, does nothing.
TEST_F(powered_door, the_lock_piece_requests_the_lock_and_reports_the_opening)
{
    struct
    {
        const char* name;
        bool with_seal;
        bool acts;
    } const rows[] = {{"door_frame_controller", true, true},
                      {"door_frame_corner", true, false},
                      {"door_frame_controller", false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.name << " " << row.with_seal);
        auto piece = make_component<c_scene_vehicle_component_door_custom>(*definition(row.name));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->get_logic_slot_count(), 2u);
        vehicle_door_seal seal;
        piece->door_seal = row.with_seal ? &seal : nullptr;
        for (const bool lock : {true, false})
            for (const uint8_t open : {uint8_t(0), uint8_t(1)})
            {
                seal.is_open = open;
                seal.seal_requested = 7;
                piece->output_bool_1.value = false;
                piece->input_bool_1.value = lock;
                piece->update(vehicle_component_update_args{});
                EXPECT_EQ(seal.seal_requested, row.acts ? (lock ? 1 : 0) : 7);
                EXPECT_EQ(piece->output_bool_1.value, row.acts && open == 0);
            }
    }
}

// A definition whose limits leave the leaf no travel would divide by zero: the leaf reads as
// at its lower end and the opening closed.
TEST_F(powered_door, a_leaf_without_travel_reads_closed)
{
    component_definition* d = definition("door");
    d->door_lower_limit = 1.0f;
    d->door_upper_limit = 1.0f;
    auto* door = spawn_unpowered<c_scene_vehicle_component_door>("door");
    ASSERT_NE(door, nullptr);
    door->input_bool.value = true;
    run(5);
    EXPECT_EQ(door->slider_fraction(), 0.0f);
    EXPECT_EQ(door->door_seal->is_open, 0);
}
