/*
 * These tests check the control block that turns body motion and pilot commands into four output
 * signals. The fixture loads a generated definition, places the block on a single body and enters
 * it in a physics scene. A test then writes the command inputs and the body's velocities by hand,
 * calls update once per tick and reads the outputs. Since no physics step runs in between, the
 * expected numbers are exact arithmetic on what was written. Damage, supply and the definition's
 * own kind are then varied to see when outputs are computed, held or zeroed.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/gyro/c_scene_vehicle_component_gyro.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{

using gyro_block = c_scene_vehicle_component_gyro;

// A generated gyro on one body in real Bullet; the test moves the body's rigid body.
class gyro_on_body : public test_generated_definitions
{
protected:
    // With batteries infinite, the block is powered without any wiring, so a zero output in the
    // motion tests cannot come from missing charge.
    void SetUp() override { game_settings_get_game_mode_settings().infinite_batteries = true; }

    // Call this once per test and before set_motion: the block is added first, then the body
    // enters the scene. A second call would replace the definition that the first block was made
    // from.
    gyro_block* place(const char* name, const mm_vec3_s32& voxel = {0, 0, 0})
    {
        definition = load(name);
        gyro_block* made = rig.add<gyro_block>(*definition, voxel);
        rig.enter({0.0, 20.0, 0.0});
        return made;
    }

    // The velocities are in world axes; the block turns them into the body's own axes itself.
    void set_motion(const mm_vec3& linear, const mm_vec3& angular)
    {
        rig.body.physics_object->linear_velocity = linear;
        rig.body.physics_object->angular_velocity = angular;
    }

    // The game mode settings are global and these tests change them, so this member is built
    // before SetUp writes to them and destroyed after the rig.
    scoped_game_settings kept_settings;
    // Declared before the rig so that it outlives the block built from it.
    std::unique_ptr<component_definition> definition;
    vehicle_block_rig rig;
};

TEST_F(gyro_on_body, binds_four_inputs_a_switch_four_outputs_and_power)
{
    gyro_block* gyro = place("gyro");
    ASSERT_NE(gyro, nullptr);
    EXPECT_NE(gyro->input_x_value.node, nullptr);
    EXPECT_NE(gyro->input_w_value.node, nullptr);
    EXPECT_NE(gyro->input_bool_value.node, nullptr);
    EXPECT_NE(gyro->output_x_value.node, nullptr);
    EXPECT_NE(gyro->output_w_value.node, nullptr);
    EXPECT_NE(gyro->electric.node, nullptr);
    // A z port bound to the w node would still pass the null checks, so the two nodes are compared
    // with each other.
    EXPECT_NE(gyro->input_z_value.node, gyro->input_w_value.node);
    // Nine is four inputs, the switch and four outputs; the electric port is not counted among the
    // logic slots.
    EXPECT_EQ(gyro->slots.logic.size(), 9u);
    EXPECT_EQ(gyro->damage_phase, 4u) << "voxel (0, 0, 0): 31744 mod 30";
}

// The controller's table: level-hold off unless the row says so, gains 1 unless given.
TEST_F(gyro_on_body, outputs_follow_the_body_motion_and_the_commands)
{
    gyro_block* gyro = place("gyro");
    ASSERT_NE(gyro, nullptr);
    // Throttle runs from 0.01 to 1, so its middle is 0.01 + 0.99 × 0.5 = 0.505. The rows expect it
    // whenever the climb rate matches the command: w 1 asks for 10 m/s, and w 6, held to 4, asks
    // for 40 m/s.
    const float mid_throttle = 0.01f + (1.0f - 0.01f) * 0.5f;
    struct
    {
        const char* what;
        mm_vec4 input;
        mm_vec3 linear, angular;
        float roll_gain;
        mm_vec4 expected;
    } rows[] = {
        {"level and at rest", {0, 0, 0, 0}, {}, {}, 1.0f, {0, 0, 0, mid_throttle}},
        {"roll rate 0.5", {0, 0, 0, 0}, {}, {0, 0, 0.5f}, 1.0f, {0.5f, 0, 0, mid_throttle}},
        {"roll rate 0.5 at 50 %", {0, 0, 0, 0}, {}, {0, 0, 0.5f}, 0.5f, {0.25f, 0, 0, mid_throttle}},
        {"w 1 climbing at 10 m/s", {0, 0, 0, 1}, {0, 10, 0}, {}, 1.0f, {0, 0, 0, mid_throttle}},
        {"w 4 at rest", {0, 0, 0, 4}, {}, {}, 1.0f, {0, 0, 0, 1.0f}},
        {"w 6 counts as 4", {0, 0, 0, 6}, {0, 40, 0}, {}, 1.0f, {0, 0, 0, mid_throttle}},
        {"x -3 counts as -1", {-3, 0, 0, 0}, {}, {}, 1.0f, {-1, 0, 0, mid_throttle}},
        {"pitch and yaw against the spin", {0, 0.25f, 0.25f, 0}, {}, {0.1f, 0.2f, 0}, 1.0f,
         {0, 0.3f, 0.3f, mid_throttle}},
        {"a command that is not a number", {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}, {}, {}, 1.0f,
         {0, 0, 0, mid_throttle}},
    };
    // One block runs through all the rows, so each row writes all four inputs, the roll gain and
    // both velocities, and nothing set by the row before leaks in. In the pitch row, 2 × (0.25 -
    // 0.1) gives the expected 0.3.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        gyro->delta_damping = {row.roll_gain, 1.0f, 1.0f};
        gyro->input_x_value.value = row.input.x;
        gyro->input_y_value.value = row.input.y;
        gyro->input_z_value.value = row.input.z;
        gyro->input_w_value.value = row.input.w;
        set_motion(row.linear, row.angular);
        gyro->update(rig.update_args);
        EXPECT_NEAR(gyro->output_x_value.value, row.expected.x, 1e-6f);
        EXPECT_NEAR(gyro->output_y_value.value, row.expected.y, 1e-6f);
        EXPECT_NEAR(gyro->output_z_value.value, row.expected.z, 1e-6f);
        EXPECT_NEAR(gyro->output_w_value.value, row.expected.w, 1e-6f);
    }
}

// A body turned upside down about z: the local velocities are read in the body's own axes.
TEST_F(gyro_on_body, velocities_are_read_in_the_body_axes)
{
    gyro_block* gyro = place("gyro");
    ASSERT_NE(gyro, nullptr);
    // Negating both the x and y diagonal entries is a half turn about z; negating just one would
    // mirror the body. World velocity -10 in y then reads as +10 locally, which is the climb that
    // w 1 asks for, so throttle stays in the middle.
    mm_mat4_f64& transform = rig.body.physics_object->transform;
    transform.m[0] = -1.0;
    transform.m[5] = -1.0;
    set_motion({0.0f, -10.0f, 0.0f}, {-0.25f, 0.0f, 0.0f});
    gyro->input_w_value.value = 1.0f;
    gyro->update(rig.update_args);
    EXPECT_NEAR(gyro->vel_value.y, 10.0f, 1e-5f);
    EXPECT_NEAR(gyro->output_y_value.value, -0.5f, 1e-6f) << "pitching at 0.25 in its own axes";
    EXPECT_NEAR(gyro->output_w_value.value, 0.01f + 0.99f * 0.5f, 1e-6f);
}

// Level hold: a body sliding sideways at 1 m/s banks against it, at most 0.1.
TEST_F(gyro_on_body, level_hold_leans_against_the_drift)
{
    gyro_block* gyro = place("gyro");
    ASSERT_NE(gyro, nullptr);
    gyro->input_bool_value.value = true;
    set_motion({1.0f, 0.0f, 0.0f}, {});
    // The stored velocity is given the body's own 1 m/s, so this first update sees no change of
    // speed and the lean comes from the drift alone.
    gyro->vel_value = {1.0f, 0.0f, 0.0f};
    gyro->update(rig.update_args);
    // K = clamp(-((0 - 1) × 0.1 - 0), ±0.1) = 0.1; E = 0 - 2 × (0.1 - 0) = -0.2.
    EXPECT_NEAR(gyro->output_x_value.value, -0.2f, 1e-6f);
    EXPECT_NEAR(gyro->output_y_value.value, 0.0f, 1e-6f);
}

// This kind still reads its commands and the body's motion into axis_value and vel_value, but
// update leaves the outputs at their initial zero.
TEST_F(gyro_on_body, the_autopilot_kind_leaves_its_outputs)
{
    gyro_block* gyro = place("gyro_autopilot");
    ASSERT_NE(gyro, nullptr);
    ASSERT_EQ(definition->gyro_type, 1);
    gyro->input_x_value.value = 1.0f;
    set_motion({0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.5f});
    gyro->update(rig.update_args);
    EXPECT_EQ(gyro->output_x_value.value, 0.0f);
    EXPECT_EQ(gyro->output_w_value.value, 0.0f);
    EXPECT_EQ(gyro->axis_value.x, 1.0f);
    EXPECT_NEAR(gyro->vel_value.y, 5.0f, 1e-6f);
}

// At voxel (0, 0, 0) the phase is 4: damaged, it works while its counter is 1 to 9 and
// keeps its outputs while it is 10 to 35; then the counter starts again.
TEST_F(gyro_on_body, a_damaged_gyro_works_in_bursts_and_a_broken_one_reads_zero)
{
    gyro_block* gyro = place("gyro");
    ASSERT_NE(gyro, nullptr);
    gyro->damage = 1;
    set_motion({}, {0.0f, 0.0f, 0.5f});
    for (uint32_t tick = 1; tick <= 70; ++tick)
    {
        // Maps the tick to the counter's value during that tick: tick 35 gives 35, tick 36 gives 1
        // again, and 70 ticks cover two whole cycles.
        const uint32_t counter = (tick - 1) % 35 + 1;
        // The marker is rewritten before each update, so a working tick shows 0.5 and a resting
        // tick shows that the output was not touched.
        gyro->output_x_value.value = -7.0f;
        gyro->update(rig.update_args);
        SCOPED_TRACE(tick);
        EXPECT_EQ(gyro->output_x_value.value, counter <= 9 ? 0.5f : -7.0f);
        EXPECT_EQ(gyro->damage_counter, counter == 35 ? 0u : counter);
    }
    gyro->damage = 2;
    gyro->update(rig.update_args);
    EXPECT_EQ(gyro->output_x_value.value, 0.0f);
    EXPECT_EQ(gyro->output_w_value.value, 0.0f);
}

// The first update proves that the output is live at 0.5. Only the setting changes before the
// second, so the zeros are written by update and are not left over from the start.
TEST_F(gyro_on_body, without_power_every_output_reads_zero)
{
    gyro_block* gyro = place("gyro");
    ASSERT_NE(gyro, nullptr);
    set_motion({}, {0.0f, 0.0f, 0.5f});
    gyro->update(rig.update_args);
    ASSERT_EQ(gyro->output_x_value.value, 0.5f);
    game_settings_get_game_mode_settings().infinite_batteries = false;
    gyro->update(rig.update_args);
    EXPECT_EQ(gyro->output_x_value.value, 0.0f);
    EXPECT_EQ(gyro->output_w_value.value, 0.0f);
}

} // namespace
