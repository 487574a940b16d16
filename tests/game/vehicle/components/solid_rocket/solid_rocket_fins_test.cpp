/*
 * Flies a fin section on a physics body and checks its servo angles, the plane forces and the
 * places where its four fins are drawn. Each test places one section, writes commands to its input
 * channels, and calls fly, which sets the body velocity and the sea height, runs one update and
 * returns how many physics events that update queued. The draw test skips the update and sets the
 * fin angles directly. Battery, host and compartment state decide whether the servos move and
 * whether forces reach the scene, so the tests change one of these at a time.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"

#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace
{

using rocket_section = c_scene_vehicle_component_solid_rocket;

// A generated fin section alone on a body in real Bullet over the flat sea, flying
// through still air.
class rocket_fins : public test_generated_definitions
{
protected:
    // Keeps the battery check out of the way, since the servos stay put without charge. The test
    // of that case turns the setting off again in its own body, which runs after this.
    void SetUp() override { game_settings_get_game_mode_settings().infinite_batteries = true; }

    // Call it once per test: a second call would replace the definition that the first section was
    // made from.
    rocket_section* place(uint8_t variant = 0)
    {
        definition = load("solid_rocket_small_fins", variant);
        rocket_section* made = rig.add<rocket_section>(*definition, {0, 0, 0});
        rig.enter({0.0, 20.0, 0.0});
        rig.update_args.island_mass = 1.0f;
        return made;
    }

    // One update at the body velocity with the sea `below` metres under the section; the
    // physics events it queued.
    uint32_t fly(rocket_section& fins, const mm_vec3& velocity, double below = 100.0)
    {
        // Velocity is written afresh on each call and the spin is cleared, so the flow at the
        // section equals the given velocity, with no share from rotation or from an earlier row.
        rig.body.physics_object->linear_velocity = velocity;
        rig.body.physics_object->angular_velocity = {};
        const mm_vec3_f64 at =
            component_world_point_get(fins, rig.body.physics_object, rig.body.center_of_mass).position;
        // The sea is placed relative to the section's own world point. A negative distance
        // therefore floods it: -1 puts the surface one metre above the section.
        rig.world.ocean.sea_height = at.y - below;
        // Nothing here empties the queue, so events of earlier calls are still in it. The
        // difference in size gives this update's share.
        const uint32_t before = rig.scene.events.size();
        fins.update(rig.update_args);
        return rig.scene.events.size() - before;
    }

    scoped_game_settings kept_settings;
    host_flag host{true};
    // Declared before the rig, so it is destroyed after the rig and the section placed there.
    std::unique_ptr<component_definition> definition;
    vehicle_block_rig rig;
};

TEST_F(rocket_fins, servos_reach_their_command_in_one_tick_and_mirror_with_the_variant)
{
    rocket_section* fins = place();
    ASSERT_NE(fins, nullptr);
    ASSERT_TRUE(fins->has_fins());
    // The expected angles rest on this limit: a command is divided by 10, held to one, and
    // multiplied by it. So -5 gives -0.5 × 0.5 = -0.25, and 100 gives the same 0.5 as 10.
    ASSERT_EQ(definition->dynamic_max_rotation, 0.5f);
    struct
    {
        const char* what;
        float command;
        uint32_t damage;
        float angle;
    } rows[] = {
        {"10 is the full command", 10.0f, 0, 0.5f},
        {"100 the same", 100.0f, 0, 0.5f},
        {"-5 halfway down", -5.0f, 0, -0.25f},
        {"damaged: back to the middle", 10.0f, 1, 0.0f},
    };
    // The rows share one section and their order matters. The third swings from 0.5 straight to
    // -0.25 in one tick, and the damaged row starts from -0.25, so its 0 shows a return to the
    // middle and not a servo that never moved.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        fins->damage = row.damage;
        fins->input_fins.edit_value().values[0] = row.command;
        fins->input_fins.edit_value().values[1] = row.command;
        fly(*fins, {});
        EXPECT_FLOAT_EQ(fins->fin_angle_1, row.angle);
        EXPECT_FLOAT_EQ(fins->fin_angle_2, row.angle);
    }

    // Mirrored across x (x against y): channel 1 turns the other way, channel 2 does not.
    std::unique_ptr<component_definition> mirrored_definition = load("solid_rocket_small_fins", 1);
    vehicle_block_rig mirrored_rig;
    ASSERT_EQ(mirrored_definition->mirror_flags & 1u, 1u);
    rocket_section* mirrored = mirrored_rig.add<rocket_section>(*mirrored_definition, {0, 0, 0});
    mirrored_rig.enter();
    mirrored->input_fins.edit_value().values[0] = 10.0f;
    mirrored->input_fins.edit_value().values[1] = 10.0f;
    // Updated directly because fly works on the fixture's own rig, not on this one.
    mirrored->update(mirrored_rig.update_args);
    EXPECT_EQ(mirrored->fin_mirror_1, 1);
    EXPECT_EQ(mirrored->fin_mirror_2, 0);
    EXPECT_FLOAT_EQ(mirrored->fin_angle_1, -0.5f);
    EXPECT_FLOAT_EQ(mirrored->fin_angle_2, 0.5f);
}

TEST_F(rocket_fins, without_charge_the_servos_stay)
{
    // Must come after SetUp, which switched the setting on.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    rocket_section* fins = place();
    ASSERT_NE(fins, nullptr);
    fins->input_fins.edit_value().values[0] = 10.0f;
    fly(*fins, {});
    EXPECT_EQ(fins->fin_position_1, 0.0f);
    EXPECT_EQ(fins->fin_angle_1, 0.0f);
}

// The flow through the fins pushes only above 15 m/s, by the excess; at the water eight
// times harder. A body this light has the coefficient mass × 0.00003.
TEST_F(rocket_fins, plane_forces_grow_with_the_excess_speed_and_near_the_water)
{
    rocket_section* fins = place();
    ASSERT_NE(fins, nullptr);
    fins->input_fins.edit_value().values[0] = 10.0f;
    // The cap of 0.01 takes over from a mass of about 333; below that the coefficient follows the
    // mass.
    const float coefficient = std::min(0.01f, rig.body.physics_object->mass * 0.00003f);
    const float area = definition->rudder_surface_area * 10.0f;
    // Flow along world x: fin 1's normal is (cos 0.5, sin 0.5, 0), fin 2's (0, 0, 1).
    const float along = std::cos(0.5f);
    struct
    {
        const char* what;
        float speed;
        double below;
        float excess, water;
    } rows[] = {
        {"14 m/s: nothing", 14.0f, 100.0, 0.0f, 1.0f},
        {"25 m/s: an excess of 10", 25.0f, 100.0, 10.0f, 1.0f},
        {"0.3 m above the sea", 25.0f, 0.3, 10.0f, 1.0f},
        {"0.2 m above the sea", 25.0f, 0.2, 10.0f, 8.0f},
        {"under water", 25.0f, -1.0, 10.0f, 8.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The body moves along -x, so a positive x force is one that opposes the motion. At 14 m/s
        // an event is still queued, only with no force in it.
        const uint32_t queued = fly(*fins, {-row.speed, 0.0f, 0.0f}, row.below);
        EXPECT_EQ(queued, 1u);
        // At 25 m/s the excess is 10, so the force is 25 × 0.878 × 10 × 0.878, about 192.5, times
        // coefficient and area; near the water it is eight times that.
        const float expected = row.speed * along * coefficient * row.water * row.excess * area * along;
        EXPECT_NEAR(fins->fin_force_1.x, expected, 1e-6f);
        // Channel 2 has no command, so its fin's normal stays along z and a flow along x has no
        // part across it.
        EXPECT_NEAR(fins->fin_force_2.x, 0.0f, 1e-7f);
        EXPECT_NEAR(fins->fin_flow.x, -row.speed, 1e-5f);
    }
}

TEST_F(rocket_fins, only_the_host_outside_a_compartment_pushes)
{
    rocket_section* fins = place();
    ASSERT_NE(fins, nullptr);
    EXPECT_EQ(fly(*fins, {-25.0f, 0.0f, 0.0f}), 1u);
    c_vehicle_compartment room;
    fins->compartment = &room;
    EXPECT_EQ(fly(*fins, {-25.0f, 0.0f, 0.0f}), 0u);
    // Cleared so that the host flag is the only thing left to stop the push below, and so that the
    // section does not keep a pointer to a local object.
    fins->compartment = nullptr;
    host_flag client{false};
    fins->input_fins.edit_value().values[0] = 10.0f;
    EXPECT_EQ(fly(*fins, {-25.0f, 0.0f, 0.0f}), 0u);
    EXPECT_FLOAT_EQ(fins->fin_angle_1, 0.5f) << "the servos still follow on a peer that does not host";
}

// Four copies of the fin mesh, each turned a quarter more about y and hinged about its
// diagonal by the two fin angles.
TEST_F(rocket_fins, four_fins_drawn_at_their_hinges)
{
    rocket_section* fins = place();
    ASSERT_NE(fins, nullptr);
    fins->fin_angle_1 = 0.5f;
    fins->fin_angle_2 = -0.25f;
    mm_mat4_f64 world = math_mat4_f64_make_translation(1.0, 2.0, 3.0);
    c_mesh_render_list list;
    fins->draw(list, world, world, false, vehicle_component_draw_args{});
    ASSERT_GT(list.meshes.size(), 0u);
    ASSERT_EQ(list.meshes.size() % 4, 0u);
    // The list holds the meshes fin by fin, so the first mesh of fin i stands at i × per_fin.
    const uint32_t per_fin = list.meshes.size() / 4;

    const double r = std::numbers::sqrt2;
    mm_mat4_f64 g1;
    // The first pair hinges by the difference of the two angles, 0.5 - (-0.25) = 0.75, and the
    // second by their sum, 0.25. Dividing by the root of two gives about 0.530 and 0.177 radians,
    // and also makes the diagonal axes unit length.
    math_mat4_f64_set_axis_angle(g1, (0.5 + 0.25) / r, {-1.0 / r, 0.0, 1.0 / r});
    mm_mat4_f64 g2;
    math_mat4_f64_set_axis_angle(g2, (0.5 - 0.25) / r, {1.0 / r, 0.0, 1.0 / r});
    const double half_pi = std::numbers::pi / 2.0;
    const struct
    {
        double turn;
        const mm_mat4_f64* hinge;
    } expected[4] = {{half_pi, &g1}, {3.0 * half_pi, &g1}, {2.0 * half_pi, &g2}, {4.0 * half_pi, &g2}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const mm_mat4_f64 turn = math_mat4_f64_make_rotation_y(expected[i].turn);
        // The mesh is turned first and hinged second, so the hinge axes are fixed to the section
        // and do not turn with the fin.
        const mm_mat4_f64 local = math_mat4_f64_mul(*expected[i].hinge, turn);
        const mm_mat4_f64 placed = math_mat4_f64_mul(world, local);
        const mm_mat4_f64& drawn = list.meshes.get(i * per_fin).world;
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(drawn.m[k], placed.m[k], 1e-9) << k;
    }
}

} // namespace
