#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

using connector_block = c_scene_vehicle_component_connector;

// Half a turn about x: the connector faces down onto one below it.
constexpr int32_t connector_facing_down[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
constexpr double connector_height = 300.0;

double connector_distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

double connector_dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Connectors on vehicles of their own, spawned from generated files into real Bullet and
// ticked by the container, whose pairing pass lists their targets and couples them.
class connector_vehicles : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        register_couplers = true;
        load_definitions({"connector_coupler", "connector_ball", "connector_electric", "connector_launch_rail",
                          "connector_pylon", "connector_rail", "connector_rail_carriage"});
    }

    // A vehicle holding the connector at its origin, turned about y by `yaw` degrees, and a
    // second connector of the same kind at (2, 0, 0) whose electric node is wired to the
    // first one's, so that the first has a network to draw from.
    connector_block* spawn_connector(uint32_t id, const char* name, const mm_vec3_f64& at, bool facing_down,
                                     double yaw = 0.0, uint32_t mirror = 0)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        c_scene_vehicle_component_base* made = place(body, name, {0, 0, 0});
        place(body, name, {2, 0, 0});
        if (mirror != 0)
            made->set_definition(component_definition_library::find_variant(&library, mm_string(name), mirror));
        if (facing_down)
            for (int i = 0; i < 9; ++i)
                made->rotation[i] = connector_facing_down[i];
        source.links.push_back(electric_link({0, 0, 0}, {2, 0, 0}));
        mm_mat4_f64 place_at;
        math_mat4_f64_set_rotation_y(place_at, yaw * std::numbers::pi / 180.0);
        math_mat4_f64_translation(place_at) = {at.x, at.y + connector_height, at.z};
        c_scene_vehicle_group* vehicle = spawn_source(source, id, place_at);
        return block_at<connector_block>(*vehicle, {0, 0, 0});
    }

    // A pair of one kind whose coupling points are `gap` metres apart, the upper one facing
    // down onto the lower, both switched on.
    void spawn_pair(const char* lower_name, const char* upper_name, double gap, uint32_t first_id = 1)
    {
        lower = spawn_connector(first_id, lower_name, {}, false);
        upper = spawn_connector(first_id + 1, upper_name, {0.0, 0.25 + gap, 0.0}, true);
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
        lower->input_on_off.value = true;
        upper->input_on_off.value = true;
    }

    void remove_pair(uint32_t first_id)
    {
        remove_vehicle(first_id);
        remove_vehicle(first_id + 1);
    }

    // Physics steps, each followed by the container's tick.
    void run(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            scene.step();
            tick();
        }
    }

    double gap_between() const
    {
        return connector_distance(coupling_world_point(*lower, lower->definition->magnet_offset),
                                  coupling_world_point(*upper, upper->definition->magnet_offset));
    }

    scoped_game_settings kept_connector_settings;
    host_flag host{true};
    connector_block* lower = nullptr;
    connector_block* upper = nullptr;
};

// Two couplers half a metre apart pull together and lock; at 1.5 m the pairing pass still
// lists each as the other's target, but nothing pulls.
TEST_F(connector_vehicles, couplers_pull_together_within_a_metre_and_lock)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    spawn_pair("connector_coupler", "connector_coupler", 0.5);
    run(10);
    EXPECT_LT(gap_between(), 0.45);
    for (int i = 0; i < 200 && lower->partner == nullptr; ++i)
        run();
    ASSERT_EQ(lower->partner, upper);
    EXPECT_EQ(upper->partner, lower);
    EXPECT_NE(lower->fixed_joint, nullptr);
    EXPECT_EQ(lower->fixed_joint, upper->fixed_joint);

    remove_pair(1);
    spawn_pair("connector_coupler", "connector_coupler", 1.5, 3);
    run();
    EXPECT_NE(lower->attraction_targets.size(), 0u);
    run(30);
    EXPECT_NEAR(gap_between(), 1.5, 1e-4);
    EXPECT_EQ(lower->partner, nullptr);
}

// Pulling draws 0.1 of the electric factor per listed target and tick from the network: an
// empty store stops the connector attracting, and "infinite_batteries" draws nothing.
TEST_F(connector_vehicles, attraction_runs_on_the_network_charge)
{
    spawn_pair("connector_coupler", "connector_coupler", 1.5);
    c_vehicle_electric_slot* store = add_store(lower->electric, 0.5f);
    ASSERT_NE(store, nullptr);
    add_store(upper->electric, 1.0f, 1000.0f);
    run();
    ASSERT_EQ(lower->is_attracting, 1);
    // The pairing pass lists the pair once from each side.
    const uint32_t targets = lower->attraction_targets.size();
    ASSERT_NE(targets, 0u);
    const float before = store->charge;
    run();
    EXPECT_NEAR(before - store->charge, 0.1f * before * float(targets), 1e-5f);

    game_settings_get_game_mode_settings().infinite_batteries = true;
    const float kept = store->charge;
    run(3);
    EXPECT_FLOAT_EQ(store->charge, kept);

    game_settings_get_game_mode_settings().infinite_batteries = false;
    store->charge = 0.0f;
    run(2);
    EXPECT_EQ(lower->is_attracting, 0);
    EXPECT_EQ(upper->attraction_targets.size(), 0u);
}

// While coupled each side's inputs reach the other's outputs (a hardpoint hands its
// launcher its ordnance kind as a number, and the launch back); a damaged side stops
// attracting, the pair is separated and what it had received is cleared.
TEST_F(connector_vehicles, coupled_sides_pass_their_signals_until_one_is_damaged)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    spawn_pair("connector_coupler", "connector_coupler", 0.05);
    run();
    ASSERT_EQ(lower->partner, upper);
    upper->input_bool.value = true;
    upper->input_float.value = 2.5f;
    upper->input_composite.edit_value().bools = 0x80000005u;
    upper->input_composite.edit_value().values[31] = 7.0f;
    upper->input_video.value.camera_vehicle_id = 9;
    run();
    EXPECT_TRUE(lower->output_bool.value);
    EXPECT_TRUE(lower->output_bool2.value);
    EXPECT_FLOAT_EQ(lower->output_float.value, 2.5f);
    EXPECT_EQ(lower->output_composite.value().bools, 0x80000005u);
    EXPECT_FLOAT_EQ(lower->output_composite.value().values[31], 7.0f);
    EXPECT_EQ(lower->output_video.value.camera_vehicle_id, 9u);
    EXPECT_FALSE(upper->output_bool2.value);

    upper->set_damage(1);
    run();
    EXPECT_EQ(upper->is_attracting, 0);
    EXPECT_EQ(lower->partner, nullptr);
    EXPECT_EQ(upper->partner, nullptr);
    EXPECT_FALSE(lower->output_bool2.value);
    EXPECT_FLOAT_EQ(lower->output_float.value, 0.0f);
    EXPECT_EQ(lower->output_composite.value().bools, 0u);
    EXPECT_EQ(lower->output_video.value.camera_vehicle_id, 0u);

    remove_pair(1);
    spawn_pair("connector_launch_rail", "connector_pylon", 0.05, 3);
    upper->ordinance_type = 6;
    run(2);
    ASSERT_EQ(lower->partner, upper);
    EXPECT_FLOAT_EQ(lower->output_float.value, 6.0f);
    EXPECT_FALSE(upper->output_bool.value);
    lower->input_bool.value = true;
    run(2);
    EXPECT_EQ(upper->is_launch, 1);
    EXPECT_TRUE(upper->output_bool.value);
}

// The fixed joint turns the other connector to the nearest quarter turn about this one's
// axis: the second body, placed where the joint's frames meet, keeps its axis and has its up
// direction within 45 degrees of where it was. A connector mirrored in y on one side only
// faces the other without the half turn about its up.
TEST_F(connector_vehicles, a_fixed_joint_snaps_the_other_side_to_the_nearest_quarter_turn)
{
    struct
    {
        double up_apart;
        uint32_t mirror;
    } const rows[] = {{30.0, 0}, {-30.0, 0}, {170.0, 0}, {-170.0, 0}, {90.0, 0}, {-90.0, 0},
                      {30.0, 2}, {170.0, 2}, {90.0, 2},  {-90.0, 2}};
    uint32_t id = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.up_apart << " degrees, mirror " << row.mirror);
        // Facing down turns the up direction round; the mirrored block faces down by itself.
        const double yaw = row.mirror != 0 ? row.up_apart : row.up_apart + 180.0;
        connector_block* a = spawn_connector(++id, "connector_coupler", {}, false);
        connector_block* b =
            spawn_connector(++id, "connector_coupler", {0.0, 0.3, 0.0}, row.mirror == 0, yaw, row.mirror);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->definition->mirror_flags, row.mirror);
        const mm_vec3_f64 a_up = coupling_world_direction(*a, a->definition->connector_up);
        const mm_vec3_f64 b_up = coupling_world_direction(*b, b->definition->connector_up);
        const mm_vec3_f64 b_axis = coupling_world_direction(*b, b->definition->connector_axis);
        EXPECT_NEAR(connector_dot(a_up, b_up), std::cos(row.up_apart * std::numbers::pi / 180.0), 1e-6);

        container.couple_components(scene, id - 1, {0, 0, 0}, id, {0, 0, 0});
        ASSERT_EQ(a->partner, b);
        ASSERT_NE(a->fixed_joint, nullptr);
        // Body B's rotation once the frames meet: A's world rotation × frame A × frame B⁻¹.
        const mm_mat4_f64& fa = a->fixed_joint->frame_a;
        const mm_mat4_f64& fb = a->fixed_joint->frame_b;
        const mm_mat4_f64& ta = a->body->physics_object->get_transform();
        const auto placed = [&](const mm_vec3& local) {
            const mm_vec3 turned = math_mat3_mul_vec3(coupling_part_rotation(*b), local);
            const mm_vec3_f64 in_b{turned.x, turned.y, turned.z};
            const mm_vec3_f64 in_frame{fb.m[0] * in_b.x + fb.m[1] * in_b.y + fb.m[2] * in_b.z,
                                       fb.m[4] * in_b.x + fb.m[5] * in_b.y + fb.m[6] * in_b.z,
                                       fb.m[8] * in_b.x + fb.m[9] * in_b.y + fb.m[10] * in_b.z};
            return math_mat4_f64_rotate_vec3(ta, math_mat4_f64_rotate_vec3(fa, in_frame));
        };
        EXPECT_GT(connector_dot(placed(b->definition->connector_axis), b_axis), 0.999);
        EXPECT_GT(connector_dot(placed(b->definition->connector_up), b_up), std::cos(std::numbers::pi / 4.0) - 1e-6);
        // Couplers join their shafts, the searching side holding them as one.
        EXPECT_EQ(a->torque.partner, &b->torque);
        EXPECT_EQ(b->torque.partner, &a->torque);
        EXPECT_FLOAT_EQ(a->torque.torque_limit, connector_block::torque_link_factor);
        EXPECT_EQ(a->electric.partner, nullptr);

        container.uncouple_component(scene, id, {0, 0, 0});
        EXPECT_EQ(a->torque.partner, nullptr);
        EXPECT_EQ(b->torque.partner, nullptr);
        EXPECT_EQ(a->fixed_joint, nullptr);
    }
}

// A powered ball pair pools its two networks' charge through the linked ports; a plain ball
// pair does not. On a peer that does not host the links and partners are made, no joint.
TEST_F(connector_vehicles, powered_balls_share_their_charge_and_clients_make_no_joint)
{
    struct
    {
        const char* name;
        bool host;
        bool shared;
    } const rows[] = {{"connector_electric", true, true}, {"connector_ball", true, false},
                      {"connector_electric", false, true}};
    uint32_t id = 0;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.name << (row.host ? " on the host" : " on a client"));
        host_flag peer(row.host);
        connector_block* a = spawn_connector(++id, row.name, {}, false);
        connector_block* b = spawn_connector(++id, row.name, {0.0, 0.3, 0.0}, true);
        add_store(a->electric, 1.0f);
        add_store(b->electric, 0.2f);
        a->input_on_off.value = true;
        b->input_on_off.value = true;
        const uint32_t joints = scene.ball_socket_constraints.size();
        container.couple_components(scene, id - 1, {0, 0, 0}, id, {0, 0, 0});
        ASSERT_EQ(a->partner, b);
        EXPECT_EQ(b->partner, a);
        EXPECT_EQ(a->ball_joint != nullptr, row.host);
        scene.apply_queued_events();
        EXPECT_EQ(scene.ball_socket_constraints.size(), joints + (row.host ? 1u : 0u));
        EXPECT_EQ(a->electric.partner == &b->electric && b->electric.partner == &a->electric, row.shared);
        run();
        if (row.shared)
            EXPECT_FLOAT_EQ(a->electric.island_charge, b->electric.island_charge);
        else
            EXPECT_GT(a->electric.island_charge, b->electric.island_charge);

        a->decouple(scene);
        EXPECT_EQ(a->electric.partner, nullptr);
        EXPECT_EQ(b->electric.partner, nullptr);
        EXPECT_EQ(a->ball_joint, nullptr);
        EXPECT_EQ(b->ball_joint, nullptr);
    }
}

// A carriage lowered onto any segment of a rail couples to the rail's head, holds and
// slides under its motor to the place it is given, and lets go past the rail's end; the
// head letting go frees every carriage and its slider.
TEST_F(connector_vehicles, carriages_ride_the_rail_of_their_head)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    c_scene_vehicle_group* rail = spawn(1, {0.0, connector_height, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
        for (int z = 0; z < 4; ++z)
            place(body, "connector_rail", {0, 0, z});
    });
    connector_block* head = block_at<connector_block>(*rail, {0, 0, 0})->rail_head;
    ASSERT_NE(head, nullptr);
    // The rail holds still; the carriages hang on it.
    scene.set_mass(rail->bodies.get(0)->physics_object, 0.0f);
    connector_block* carriages[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        carriages[i] = spawn_connector(2 + i, "connector_rail_carriage", {0.0, 0.125, 0.5 + 0.25 * i}, true);
        ASSERT_NE(carriages[i], nullptr);
        carriages[i]->input_on_off.value = true;
    }
    run();
    for (connector_block* carriage : carriages)
    {
        EXPECT_EQ(carriage->partner, head);
        EXPECT_NE(carriage->slider_joint, nullptr);
    }
    ASSERT_EQ(head->rail_carriages.size(), 2u);

    connector_block& rider = *carriages[0];
    rider.input_bool.value = true;
    run();
    EXPECT_EQ(rider.slider_motor_on, 1);
    const float start = rider.slider_target_pos;
    rider.slider_target_pos = start + 0.2f;
    run(240);
    EXPECT_NEAR(rider.slider_joint->get_value(), start + 0.2f, 0.05f);

    rider.slider_target_pos = head->rail_upper + 1.0f;
    for (int i = 0; i < 180 && rider.partner != nullptr; ++i)
        run();
    EXPECT_EQ(rider.partner, nullptr);
    EXPECT_EQ(head->rail_carriages.size(), 1u);

    const uint32_t sliders = scene.slider_constraints.size();
    head->decouple(scene);
    scene.apply_queued_events();
    EXPECT_EQ(head->rail_carriages.size(), 0u);
    EXPECT_EQ(carriages[1]->partner, nullptr);
    EXPECT_EQ(carriages[1]->slider_joint, nullptr);
    EXPECT_EQ(scene.slider_constraints.size(), sliders - 1);
}

} // namespace

namespace
{

// The coupling face glows while the connector pulls and is free, at five times its electric
// factor (full when highlighted), and not once coupled.
TEST_F(connector_vehicles, the_face_glows_while_pulling)
{
    spawn_pair("connector_coupler", "connector_coupler", 1.5);
    add_store(lower->electric, 0.5f);
    add_store(upper->electric, 1.0f, 1000.0f);
    const auto glow = [&](connector_block& connector, bool highlighted) {
        c_mesh_render_list list;
        vehicle_component_draw_args draw_args;
        draw_args.show_lit = highlighted;
        const mm_mat4_f64 world;
        connector.draw(list, world, world, false, draw_args);
        return list;
    };
    EXPECT_TRUE(glow(*lower, false).meshes.empty());
    EXPECT_FALSE(glow(*lower, true).meshes.empty());
    run();
    ASSERT_EQ(lower->is_attracting, 1);
    const c_mesh_render_list pulling = glow(*lower, false);
    ASSERT_FALSE(pulling.meshes.empty());
    for (const auto& record : pulling.meshes)
        EXPECT_FLOAT_EQ(record.intensity, 5.0f * lower->electric_factor());
    EXPECT_FLOAT_EQ(glow(*lower, true).meshes.get(0).intensity, 5.0f);

    game_settings_get_game_mode_settings().infinite_batteries = true;
    container.couple_components(scene, 1, {0, 0, 0}, 2, {0, 0, 0});
    ASSERT_EQ(lower->partner, upper);
    EXPECT_TRUE(glow(*lower, false).meshes.empty());
}

} // namespace
