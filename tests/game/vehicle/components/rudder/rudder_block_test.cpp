/*
 * Checks how a rudder's actuator turns an input into a surface angle, and how that surface then
 * pushes on its body in water and air. The fixture loads a generated definition, puts the
 * component on one body at height 20 and leaves batteries unlimited except where charge is the
 * subject. Its update helper sets the body's velocity and the sea level, runs a single update and
 * counts the physics events queued, while the force is read from the component. The mirror rule is
 * tested without a scene, and the last cases cover errors, saving and drawing.
 */
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/rudder/c_scene_vehicle_component_rudder.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{

using rudder_block = c_scene_vehicle_component_rudder;

TEST(rudder_block_types, the_input_turns_over_when_a_mirror_crosses_the_hinge_axis)
{
    // In these rows mirror bits 1, 2 and 4 belong to x, y and z. A bit for the hinge's own axis
    // changes nothing, a bit for another axis turns the input over, and two of those cancel out: 6
    // on the x hinge is 2 + 4 and gives no inversion.
    struct
    {
        mm_vec3 axis;
        uint8_t mirror;
        bool inverted;
    } rows[] = {
        {{1, 0, 0}, 0, false}, {{1, 0, 0}, 1, false}, {{1, 0, 0}, 2, true}, {{1, 0, 0}, 6, false},
        {{0, 1, 0}, 1, true},  {{0, 1, 0}, 2, false}, {{0, 0, 1}, 2, true}, {{0, 0, 1}, 4, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.axis.x << row.axis.y << row.axis.z << " " << int(row.mirror));
        component_definition definition;
        definition.type = vehicle_component_type_rudder;
        definition.dynamic_rotation_axes = row.axis;
        definition.mirror_flags = row.mirror;
        rudder_block rudder;
        // The axis and mirror flags are filled in before the definition is attached, since
        // invert_input is worked out from them.
        rudder.set_definition(&definition);
        rudder.bind_logic_nodes();
        EXPECT_EQ(rudder.invert_input, row.inverted);
    }
}

// Generated control surfaces on one body in real Bullet over the flat sea.
class rudder_in_scene : public test_generated_definitions
{
protected:
    void SetUp() override { game_settings_get_game_mode_settings().infinite_batteries = true; }

    rudder_block* place(const char* name)
    {
        // Kept in the fixture because the component refers to it. The rig is declared after the
        // definition and so is destroyed before it. Calling place twice would free the definition
        // under the first component.
        definition = load(name);
        rudder_block* made = rig.add<rudder_block>(*definition, {0, 0, 0});
        rig.enter({0.0, 20.0, 0.0});
        rig.update_args.island_mass = 10.0f;
        return made;
    }

    // Where the surface pushes: half a metre up the component's y from its voxel centre.
    mm_vec3_f64 force_point(const rudder_block& rudder) const
    {
        const mm_vec3_f64 centre =
            component_world_point_get(rudder, rig.body.physics_object, rig.body.center_of_mass).position;
        return {centre.x, centre.y + 0.5, centre.z};
    }

    // Ticks the surface once with the body moving at `velocity` and the sea `below` metres
    // under its force point (negative: above it); the physics events it queued.
    uint32_t update(rudder_block& rudder, const mm_vec3& velocity, double below)
    {
        // The velocity is written straight to the physics object and no step is run, so the
        // surface sees exactly this speed.
        rig.body.physics_object->linear_velocity = velocity;
        // The sea is placed relative to the force point: a depth of 100 leaves the surface dry,
        // and -0.25 puts the point a quarter of a metre under water.
        rig.world.ocean.sea_height = force_point(rudder).y - below;
        // Events from earlier updates may still be in the queue, so only the growth is returned.
        const uint32_t before = rig.scene.events.size();
        rudder.update(rig.update_args);
        return rig.scene.events.size() - before;
    }

    scoped_game_settings kept_settings;
    host_flag host{true};
    std::unique_ptr<component_definition> definition;
    vehicle_block_rig rig;
};

TEST_F(rudder_in_scene, the_actuator_follows_as_far_as_its_charge_pays)
{
    game_settings_get_game_mode_settings().infinite_batteries = false;
    rudder_block* rudder = place("rudder");
    ASSERT_NE(rudder, nullptr);
    ASSERT_NE(rudder->input_electric.node, nullptr);
    const float low = definition->dynamic_min_rotation;
    const float high = definition->dynamic_max_rotation;
    EXPECT_EQ(low, -0.6f);
    EXPECT_EQ(high, 0.6f);

    // Rotation and input run from -1 to 1. A charge of 0.1 pays for one unit of travel, so
    // starting at -1 with a target of 1 the actuator stops at 0; the whole swing of 2 would take
    // 0.2.
    struct
    {
        const char* what;
        bool networked;
        float charge, from, input;
        bool inverted;
        uint32_t damage;
        float to;
    } rows[] = {
        {"full charge follows at once", true, 1.0f, 0.0f, 0.3f, false, 0, 0.3f},
        {"a tenth of the charge makes half a full swing", true, 0.1f, -1.0f, 1.0f, false, 0, 0.0f},
        {"input beyond the range counts as its end", true, 1.0f, 0.0f, 2.0f, false, 0, 1.0f},
        {"inverted", true, 1.0f, 0.0f, 0.5f, true, 0, -0.5f},
        {"damaged: back to the centre", true, 1.0f, 0.5f, 1.0f, false, 1, 0.0f},
        {"no network: no movement", false, 1.0f, 0.2f, 1.0f, false, 0, 0.2f},
        {"an empty battery: no movement", true, 0.0f, 0.2f, 1.0f, false, 0, 0.2f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Each row has its own group, which frees its networks at the end of the iteration.
        c_scene_vehicle_group group;
        c_vehicle_electric_slot store;
        store.is_storage = true;
        store.capacity = 1.0f;
        store.charge = row.charge;
        // The rudder outlives the previous row's network, so its slot is detached first; in the
        // row without a network it simply stays that way.
        rudder->input_electric.island = nullptr;
        if (row.networked)
        {
            auto* network = new electric_network();
            group.electric_networks.push_back_owned(network);
            network->add_slot(&rudder->input_electric);
            network->add_slot(&store);
        }
        // Both balancing calls run before the update, so the stored charge has been shared out by
        // the time the actuator asks for it.
        group.balance_networks();
        group.finish_network_balance();
        // One rudder serves all rows, so every field that affects the result is set again.
        rudder->input_rotation = row.from;
        rudder->input_value.value = row.input;
        rudder->invert_input = row.inverted;
        rudder->damage = row.damage;
        rudder->update(rig.update_args);
        EXPECT_NEAR(rudder->input_rotation, row.to, 1e-5f);
        // The -1 to 1 rotation is mapped linearly onto the definition's range. For 0.3 that is
        // -0.6 + 1.2 * 1.3 * 0.5 = 0.18.
        EXPECT_NEAR(rudder->surface_rotation, low + (high - low) * (row.to + 1.0f) * 0.5f, 1e-5f);
    }
    // The last row's group is already gone, so the slot must not go into teardown with a pointer
    // to its network.
    rudder->input_electric.island = nullptr;
}

TEST_F(rudder_in_scene, water_pushes_against_the_flow_through_the_wet_part)
{
    rudder_block* rudder = place("rudder");
    ASSERT_NE(rudder, nullptr);
    // Body mass 0.5: m = 0.25; area 0.25 x 60 = 15, at most 10. The normal is +z.
    const float m = 0.25f;
    const float a = 10.0f;
    // Wetness grows linearly over half a metre, (0.25 - below) / 0.5, held between 0 and 1: 0.1
    // gives 0.3. Speed counts up to 50, so 80 pushes no harder than 50 would.
    struct
    {
        double below;
        float speed, wet, pushed_speed;
    } rows[] = {
        // 0.1 m above the water: wet 0.3; 0.25 m above: dry; 0.25 m below: fully wet.
        {0.1, 10.0f, 0.3f, 10.0f},
        {0.25, 10.0f, 0.0f, 10.0f},
        {-0.25, 80.0f, 1.0f, 50.0f},
        {-0.25, -10.0f, 1.0f, -10.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.below << " " << row.speed);
        const uint32_t queued = update(*rudder, {0.0f, 0.0f, row.speed}, row.below);
        // The first row gives -10 * 0.25 * 0.3 * 10 = -7.5 and the third -50 * 0.25 * 1 * 10 =
        // -125. The sign is opposite to the motion, and the last row checks it for a body moving
        // backwards.
        EXPECT_NEAR(rudder->force_total.z, -row.pushed_speed * m * row.wet * a, 1e-3f);
        EXPECT_EQ(rudder->force_total.x, 0.0f);
        // The water's push while wet, the air's (nothing below 15 m/s) while not fully wet.
        EXPECT_EQ(queued, (row.wet > 0.0f ? 1u : 0u) + (row.wet < 1.0f ? 1u : 0u));
        if (row.wet > 0.0f)
        {
            EXPECT_NEAR(rudder->force_point.y, force_point(*rudder).y, 1e-9);
        }
    }
}

TEST_F(rudder_in_scene, air_pushes_only_above_fifteen_metres_a_second)
{
    rudder_block* rudder = place("rudder");
    ASSERT_NE(rudder, nullptr);
    const float k = 0.5f * 2.9999999e-05f;
    for (float speed : {15.0f, 40.0f})
    {
        SCOPED_TRACE(speed);
        update(*rudder, {0.0f, 0.0f, -speed}, 100.0);
        // The factor (speed - 15) makes the push start from zero at 15 m/s instead of jumping. At
        // 40 it is 40 * 0.000015 * 25 * 0.25 * 24 = 0.09, towards +z because the body moves
        // towards -z.
        EXPECT_NEAR(rudder->force_total.z, speed * k * (speed - 15.0f) * 0.25f * 24.0f, 1e-6f);
    }
    // Wind that blows along makes no relative air speed.
    rig.update_args.wind_velocity = {0.0f, 0.0f, -40.0f};
    update(*rudder, {0.0f, 0.0f, -40.0f}, 100.0);
    // The previous update left a force from 40 m/s, so an exact zero shows that the force is
    // worked out afresh and not merely left alone.
    EXPECT_EQ(rudder->force_total.z, 0.0f);
}

TEST_F(rudder_in_scene, a_wing_lifts_when_air_flows_along_its_chord)
{
    rudder_block* wing = place("wing_small");
    ASSERT_NE(wing, nullptr);
    // The lift expected below depends on this flag, so the test stops here if the loaded
    // definition lacks it.
    ASSERT_NE(definition->flags & rudder_block::flag_airflow, 0u);
    // Mass 1, area 1; the chord (the hinge axis) is +y and the normal -z: air flowing along
    // +y past a wing moving towards -y lifts it towards +z, fully from 40 m/s on.
    const float k = 2.9999999e-05f;
    // q ramps from 0 at 15 m/s to 1 at 40 m/s: 27.5 gives 12.5 / 25 = 0.5, and 60 stays at 1.
    struct
    {
        float speed, q;
    } rows[] = {{15.0f, 0.0f}, {27.5f, 0.5f}, {40.0f, 1.0f}, {60.0f, 1.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.speed);
        update(*wing, {0.0f, -row.speed, 0.0f}, 100.0);
        // Past 40 m/s the lift still grows through (speed - 15), although q no longer does. At
        // 27.5 it is 12.5 * 3 * 0.5 * 0.00003 * 24 = 0.0135.
        EXPECT_NEAR(wing->force_total.z, (row.speed - 15.0f) * 3.0f * row.q * k * 24.0f, 1e-6f);
    }
}

TEST_F(rudder_in_scene, only_the_host_pushes_and_not_from_inside_a_compartment)
{
    rudder_block* rudder = place("rudder");
    ASSERT_NE(rudder, nullptr);
    EXPECT_EQ(update(*rudder, {0.0f, 0.0f, 10.0f}, -0.25), 1u);
    // Remembered because a skipped push leaves force_total untouched: the later checks expect this
    // old value, not zero.
    const float pushed = rudder->force_total.z;
    EXPECT_NE(pushed, 0.0f);
    {
        host_flag client(false);
        EXPECT_EQ(update(*rudder, {0.0f, 0.0f, 10.0f}, -0.25), 0u);
        EXPECT_EQ(rudder->force_total.z, pushed);
    }
    c_vehicle_compartment closed;
    rudder->compartment = &closed;
    EXPECT_EQ(update(*rudder, {0.0f, 0.0f, 10.0f}, -0.25), 0u);
    EXPECT_EQ(rudder->force_total.z, pushed);
    // The compartment is a local that dies before the fixture's component does, so the pointer is
    // cleared here.
    rudder->compartment = nullptr;
}

TEST_F(rudder_in_scene, errors_name_the_missing_links_and_the_state_round_trips)
{
    rudder_block* rudder = place("rudder");
    ASSERT_NE(rudder, nullptr);
    EXPECT_TRUE(rudder->has_error());
    EXPECT_STREQ(rudder->get_error_text().c_str(), "Electric not connected\nMissing Input");
    // Node cells are read from the bound slots, so the test does not depend on where the generated
    // definition puts them.
    const mm_vec3_s32& power = rudder->input_electric.node->position;
    rudder->set_node_connected(power.x, power.y, power.z, logic_node_type_electric, true);
    EXPECT_STREQ(rudder->get_error_text().c_str(), "Missing Input");
    const mm_vec3_s32& angle = rudder->input_value.node->position;
    rudder->set_node_connected(angle.x, angle.y, angle.z, logic_node_type_number, true);
    EXPECT_FALSE(rudder->has_error());

    rudder->input_rotation = 0.25f;
    rudder->surface_rotation = 0.1f;
    rudder->input_value.value = -0.5f;
    const std::string xml = component_xml(*rudder, test_all_flags);
    // The two rotations differ on purpose: the saved key holds the surface angle 0.1, not the
    // actuator's 0.25.
    EXPECT_NE(xml.find("rotation=\"0.1\""), std::string::npos);
    expect_record_round_trip(*rudder, [&] { return make_component<rudder_block>(*definition); });

    rudder->reset_state();
    EXPECT_EQ(rudder->input_rotation, 0.0f);
    EXPECT_EQ(rudder->surface_rotation, 0.0f);
}

TEST_F(rudder_in_scene, the_flap_turns_about_its_hinge_axis_at_the_pivot)
{
    rudder_block* rudder = place("rudder");
    ASSERT_NE(rudder, nullptr);
    rudder->surface_rotation = 0.5f;
    mm_mat4_f64 world;
    math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
    c_mesh_render_list list;
    rudder->draw(list, world, world, false, vehicle_component_draw_args{});
    ASSERT_GT(list.meshes.size(), 0u);
    // About x: y turns towards z.
    const mm_mat4_f64& drawn = list.meshes.get(0).world;
    // The hinge axis keeps its direction, so m[0] stays 1, while the y axis becomes (0, cos 0.5,
    // sin 0.5), about (0, 0.878, 0.479). The angle is thus in radians.
    EXPECT_NEAR(drawn.m[0], 1.0, 1e-6);
    EXPECT_NEAR(drawn.m[5], std::cos(0.5), 1e-6);
    EXPECT_NEAR(drawn.m[6], std::sin(0.5), 1e-6);
    // The height is still the 2.0 of the world matrix, so turning about the pivot has not moved
    // the mesh up or down.
    EXPECT_NEAR(drawn.m[13], 2.0, 1e-9);
}

} // namespace
