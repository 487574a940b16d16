/*
 * Runs radios on spawned vehicles and checks what passes between them, what they draw from their
 * electric store, how the antenna moves and what is saved. A test spawns its radios, sets their
 * inputs and calls tick, after which the receiving side's outputs show what arrived through the
 * world's shared radio list. Positions are changed between ticks with move_radio, and the antenna
 * tests step or query the physics scene directly. The saving and required-link tests build
 * components straight from their definitions, with no vehicle or world.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Radios of the generated definitions, each on its own spawned vehicle (a block with the
// radio on top), exchanging through the flat world's radio list each container tick.
class radio_component : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        // Blocks are placed and looked up by these names, so a test that uses another block needs
        // its name added here.
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "button_push", "radio_receiver", "radio_transmitter", "rx_small", "rx_video_r",
                          "rx_video_x", "camera_small", "monitor_1"});
    }

    // A vehicle with the radio at (0, 1, 0) wired to a button's electric node beside it; the
    // radio's range set for the test.
    c_scene_vehicle_component_rx* spawn_radio(const char* name, const mm_vec3_f64& at, float range = 10.0f)
    {
        // Counting up first makes the ids start at 1 and differ between the vehicles of a test.
        // The video test passes 1 and 2 to spawn itself without touching this counter, so mixing
        // both ways in one test would repeat an id.
        ++spawned;
        c_scene_vehicle_group* vehicle =
            spawn(spawned, at, [&](c_scene_vehicle_group& source, c_scene_vehicle_body& body) {
                place(body, "01_block", {0, 0, 0});
                place(body, name, {0, 1, 0});
                place(body, "01_block", {1, 0, 0});
                place(body, "button_push", {1, 1, 0});
                source.links.push_back(electric_link({0, 1, 0}, {1, 1, 0}));
            });
        auto* radio = block_at<c_scene_vehicle_component_rx>(*vehicle, {0, 1, 0});
        EXPECT_NE(radio, nullptr);
        // EXPECT_NE records a failure but does not stop, so the pointer is checked before use and
        // a null result goes back to the caller, whose ASSERT_NE ends the test.
        if (radio != nullptr)
            radio->endpoint.range = range;
        return radio;
    }

    // Moves the radio's vehicle so that the radio stands at `at`.
    void move_radio(c_scene_vehicle_component_rx& radio, const mm_vec3_f64& at)
    {
        c_scene_vehicle_body& body = *radio.body;
        mm_mat4_f64 transform = body.physics_object->transform;
        const mm_vec3_f64 now = component_world_point_get(radio, body.physics_object, body.center_of_mass).position;
        mm_vec3_f64& origin = math_mat4_f64_translation(transform);
        // The radio is not at the body's origin, so the origin is shifted by the distance the
        // radio still has to go. With the radio at (0, 20, 30) and a goal of (5, 10, 0) that is
        // (5, -10, -30). The rotation is kept.
        origin = {origin.x + at.x - now.x, origin.y + at.y - now.y, origin.z + at.z - now.z};
        scene.set_transform(body.physics_object, transform);
        // The new transform is applied right away, so the next tick already measures distances
        // from the new place.
        scene.apply_queued_events();
    }

    uint32_t spawned = 0;
};

TEST_F(radio_component, strength_falls_with_distance_and_scales_the_audio)
{
    // With endless supply the sender's power stays at exactly 1, so the strengths below depend on
    // distance alone.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    c_scene_vehicle_component_rx* sender = spawn_radio("radio_transmitter", {0.0, 20.0, 0.0});
    c_scene_vehicle_component_rx* receiver = spawn_radio("radio_receiver", {0.0, 20.0, 30.0});
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(receiver, nullptr);
    ASSERT_EQ(world.radios.endpoints.size(), 2u);
    // Bits 0 and 2 plus one number make a recognisable signal, distinct from the zeros of a
    // receiver that hears nothing.
    sender->input_composite.edit_value().bools = 5u;
    sender->input_composite.edit_value().values[0] = 7.5f;
    sender->input_audio.edit_value().level = 1.0f;

    struct
    {
        double distance;
        float strength, audio_level;
        // The two ranges of 10 add up to a reach of 20, and strength is 1 - distance / 20: 0.75 at
        // 5 m, 0.25 at 15 m and 0 at 50 m. The audio level is min(1, 2 × strength), so it stays
        // full down to a strength of 0.5. The composite values are not scaled: 7.5 arrives whole
        // or not at all.
        bool received;
    } rows[] = {{5.0, 0.75f, 1.0f, true}, {15.0, 0.25f, 0.5f, true}, {50.0, 0.0f, 0.0f, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.distance);
        move_radio(*sender, {0.0, 10.0, 0.0});
        move_radio(*receiver, {row.distance, 10.0, 0.0});
        tick();
        EXPECT_EQ(sender->endpoint.power, 1.0f);
        EXPECT_NEAR(receiver->signal_strength.value, row.strength, 1e-5f);
        EXPECT_NEAR(receiver->output_audio.value().level, row.audio_level, 1e-5f);
        EXPECT_EQ(receiver->output_composite.value().bools, row.received ? 5u : 0u);
        EXPECT_EQ(receiver->output_composite.value().values[0], row.received ? 7.5f : 0.0f);
    }

    // Below the sea surface the reach shrinks: a receiver 10 m under a sender at the surface
    // (depth 1) is reached a quarter as far. Ranges of 40 reach 80 m above the sea.
    sender->endpoint.range = 40.0f;
    receiver->endpoint.range = 40.0f;
    // Both placements below are 2.5 m apart sideways and 10 m in height, about 10.31 m in total,
    // so a change in strength can come only from the water. Above the sea the strength is 1 -
    // 10.31 / 80 = 0.871.
    const double distance = std::sqrt(2.5 * 2.5 + 100.0);
    move_radio(*sender, {0.0, 10.0, 0.0});
    move_radio(*receiver, {2.5, 20.0, 0.0});
    tick();
    EXPECT_NEAR(receiver->signal_strength.value, float(1.0 - distance / 80.0), 1e-5f);
    move_radio(*sender, {0.0, 0.0, 0.0});
    move_radio(*receiver, {2.5, -10.0, 0.0});
    tick();
    // A quarter of the 80 m reach is 20 m, so the strength drops to 1 - 10.31 / 20 = 0.485.
    EXPECT_NEAR(receiver->signal_strength.value, float(1.0 - distance / 20.0), 1e-5f);
}

TEST_F(radio_component, channels_round_to_the_nearest_whole_number)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    c_scene_vehicle_component_rx* receiver = spawn_radio("radio_receiver", {0.0, 20.0, 0.0});
    ASSERT_NE(receiver, nullptr);
    struct
    {
        float input;
        int32_t channel;
    } rows[] = {{2.5f, 3}, {-0.5f, 0}, {-1.5f, -1}, {std::nanf(""), -2147483647 - 1}, {1e20f, -2147483647 - 1}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.input);
        receiver->input_channel.value = row.input;
        tick();
        EXPECT_EQ(receiver->endpoint.channel, row.channel);
    }
}

TEST_F(radio_component, draws_four_times_while_transmitting_and_nothing_while_damaged)
{
    c_scene_vehicle_component_rx* radio = spawn_radio("radio_receiver", {0.0, 20.0, 0.0});
    ASSERT_NE(radio, nullptr);
    // The supply has to be finite here, unlike in the other exchange tests, because consumption is
    // read from the fall of this store's charge.
    c_vehicle_electric_slot* store = add_store(radio->input_electric, 0.5f);
    ASSERT_NE(store, nullptr);
    // One tick settles the supply level and sets the radio's power from it before anything is
    // measured.
    tick();
    const float level = radio->input_electric.get_supply_factor(false);
    ASSERT_GT(level, 0.1f);
    EXPECT_FLOAT_EQ(radio->endpoint.power, level);
    // Each call advances the world by one tick, so the order and number of calls matter as much as
    // the values they return.
    const auto drawn_in_tick = [&] {
        const float before = store->charge;
        tick();
        return before - store->charge;
    };
    // 0.0001 × "rx_range" (1500) / 10000, at the supply level.
    const float listening = level * 0.0001f * 1500.0f / 10000.0f;
    EXPECT_NEAR(drawn_in_tick(), listening, 1e-7f);
    radio->input_transmit.value = true;
    // The switch is read at the end of the tick: the next tick pays for it.
    EXPECT_NEAR(drawn_in_tick(), listening, 1e-7f);
    EXPECT_EQ(radio->endpoint.transmit, 1);
    EXPECT_NEAR(drawn_in_tick(), 4.0f * listening, 1e-7f);

    const float power = radio->endpoint.power;
    // Damage is set together with an EMP count that would halve the power. The power staying as it
    // was shows that a damaged radio skips its power update and does not merely stop drawing.
    radio->damage = 2;
    radio->input_electric.emp = 150;
    EXPECT_EQ(drawn_in_tick(), 0.0f);
    EXPECT_EQ(radio->endpoint.power, power);
    radio->damage = 0;
    // Called for its tick alone: with the damage gone the power is worked out again, now with the
    // EMP count taken into account.
    drawn_in_tick();
    // About half the power at an EMP count near 150 (it counts down a tick at a time).
    EXPECT_NEAR(radio->endpoint.power, power * 0.5f, 0.01f);
}

TEST_F(radio_component, a_video_radio_carries_a_camera_feed_to_a_monitor_on_another_vehicle)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    // The sending vehicle: a camera wired to the radio's video input.
    c_scene_vehicle_group* sending = spawn(1, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group& source,
                                                                     c_scene_vehicle_body& body) {
        place(body, "01_block", {0, 0, 0});
        place(body, "rx_video_r", {0, 1, 0});
        place(body, "01_block", {1, 0, 0});
        place(body, "camera_small", {1, 1, 0});
        // The feed's source comes first in the link and its destination second: camera to radio
        // here, radio to monitor on the receiving vehicle.
        source.links.push_back(vehicle_link{{1, 1, 0}, {0, 1, 0}, nullptr, nullptr, logic_node_type_video});
    });
    // The receiving vehicle: the radio's video output (its upper cell) wired to a monitor.
    c_scene_vehicle_group* receiving = spawn(2, {4.0, 20.0, 0.0}, [&](c_scene_vehicle_group& source,
                                                                       c_scene_vehicle_body& body) {
        place(body, "01_block", {0, 0, 0});
        place(body, "rx_video_x", {0, 1, 0});
        place(body, "01_block", {1, 0, 0});
        place(body, "monitor_1", {1, 1, 0});
        // The radio's base is at (0, 1, 0), but its video output is one cell higher, so the link
        // has to start at (0, 2, 0).
        source.links.push_back(vehicle_link{{0, 2, 0}, {1, 1, 0}, nullptr, nullptr, logic_node_type_video});
    });
    auto* sender = block_at<c_scene_vehicle_component_rx>(*sending, {0, 1, 0});
    auto* camera = block_at<c_scene_vehicle_component_camera>(*sending, {1, 1, 0});
    auto* receiver = block_at<c_scene_vehicle_component_rx>(*receiving, {0, 1, 0});
    auto* monitor = block_at<c_scene_vehicle_component_monitor>(*receiving, {1, 1, 0});
    ASSERT_TRUE(sender != nullptr && camera != nullptr && receiver != nullptr && monitor != nullptr);
    // Both switches are needed: the sender must transmit and the monitor must be active for the
    // feed to be shown.
    sender->input_transmit.value = true;
    monitor->input_active.value = true;
    // Several ticks, because the feed has to pass from the camera through two radios to the
    // monitor.
    for (int i = 0; i < 4; ++i)
        tick();
    // Above 0.5 the factor min(1, 2 × strength) is 1, which the exact check of the shown signal
    // strength below relies on.
    EXPECT_GT(receiver->signal_strength.value, 0.5f);
    const c_vehicle_logic_data_video& shown = monitor->input_video.value;
    // The id is that of the sending vehicle, so the monitor refers to the remote camera and not to
    // anything on its own vehicle.
    EXPECT_EQ(shown.camera_vehicle_id, 1u);
    EXPECT_EQ(shown.camera_body_id, camera->feed_body_id);
    EXPECT_EQ(shown.camera_voxel[0], 1);
    // The camera's full power, scaled by k = min(1, 2 × strength).
    EXPECT_FLOAT_EQ(shown.signal_strength, 1.0f);
}

TEST_F(radio_component, the_antenna_sways_on_a_springy_joint_and_goes_away_cleanly)
{
    scoped_host host(true);
    c_scene_vehicle_component_rx* radio = spawn_radio("rx_small", {0.0, 20.0, 0.0});
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(radio->antenna_body, nullptr);
    ASSERT_NE(radio->antenna_joint, nullptr);
    EXPECT_EQ(radio->antenna_body->mass, 1.0f);
    // Half of a length of 1 m; the same 0.5 comes back in the height check below.
    EXPECT_FLOAT_EQ(radio->antenna_body->half_extents.y, 0.5f);
    EXPECT_EQ(radio->antenna_body->user_data, radio->body->physics_object->user_data);
    EXPECT_EQ(radio->antenna_body->angular_damping, 0.3f);
    auto* joint = static_cast<btConeTwistConstraint*>(radio->antenna_joint->constraint);
    ASSERT_NE(joint, nullptr);
    // The joint may swing a quarter turn (π / 2) both ways and twist an eighth of a turn (π / 4).
    EXPECT_NEAR(joint->getSwingSpan1(), 1.5707964, 1e-6);
    EXPECT_NEAR(joint->getSwingSpan2(), 1.5707964, 1e-6);
    EXPECT_NEAR(joint->getTwistSpan(), 0.7853982, 1e-6);
    EXPECT_TRUE(joint->isMotorEnabled());
    EXPECT_NEAR(joint->getMaxMotorImpulse(), 0.2, 1e-6);

    // Standing on the block, half its length above the mounting point.
    const mm_vec3_f64 block =
        component_world_point_get(*radio, radio->body->physics_object, radio->body->center_of_mass).position;
    // Element 13 is the height in the matrix's translation column. The antenna's centre is 0.625 m
    // above the radio's: 0.125 up to the mounting point and 0.5 for half its length.
    EXPECT_NEAR(radio->antenna_body->transform.m[13], block.y + 0.125 + 0.5, 1e-6);

    // Tipped over, the motor stands it up again.
    c_scene_vehicle_body& body = *radio->body;
    mm_mat4_f64 tipped = radio->antenna_body->transform;
    // One radian is about 57 degrees, well inside the joint's swing limit. The upright component
    // starts at cos 1 = 0.54, so passing 0.95 below needs real movement by the motor.
    math_mat4_f64_set_rotation_z(tipped, 1.0);
    scene.set_transform(radio->antenna_body, tipped);
    // A body of mass 0 is static in Bullet, so the vehicle holds still and the antenna is the part
    // that moves.
    scene.set_mass(body.physics_object, 0.0f);
    scene.apply_queued_events();
    for (int i = 0; i < 600; ++i)
        scene.step();
    // The antenna's axis (its second column) points up again.
    EXPECT_GT(radio->antenna_body->transform.m[5], 0.95);

    // Drawn at its body: the moving antenna's mesh, with last frame's matrix kept.
    c_mesh_render_list list;
    const mm_mat4_f64 identity;
    radio->draw(list, identity, identity, false, vehicle_component_draw_args{});
    EXPECT_FALSE(list.meshes.empty());
    // Drawing also stores the matrix just used, which the next frame takes as its previous one.
    EXPECT_EQ(radio->antenna_transform_prev.m[13], radio->antenna_body->transform.m[13]);

    radio->destroy_physics(scene);
    // The second call finds the body and joint already released and must do nothing, so a repeated
    // teardown does not remove them twice.
    radio->destroy_physics(scene);
    scene.apply_queued_events();
    EXPECT_EQ(radio->antenna_body, nullptr);
    EXPECT_EQ(radio->antenna_joint, nullptr);
}

TEST_F(radio_component, off_the_host_the_antenna_only_meets_the_vehicle_group)
{
    scoped_host host(false);
    c_scene_vehicle_component_rx* radio = spawn_radio("rx_small", {0.0, 20.0, 0.0});
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(radio->antenna_body, nullptr);
    EXPECT_EQ(radio->antenna_body->collision_group, 128u);
    // 160 is 128 + 32, so the mask holds the antenna's own group and one more. Bullet's default
    // filter needs both bodies to accept each other, so the group matters as much as the mask.
    EXPECT_EQ(radio->antenna_body->collision_mask, 160u);
}

TEST_F(radio_component, saved_state_round_trips_and_cut_records_fail)
{
    auto written = make_component<c_scene_vehicle_component_rx>(*definition("rx_small"));
    ASSERT_NE(written, nullptr);
    // The two channels get different values, so a mix-up of the input and output keys would show
    // when they are read back.
    written->input_channel.value = 4.0f;
    written->output_channel.value = 2.0f;
    written->signal_strength.value = 0.5f;
    written->input_electric.emp = 3;
    const std::string xml = component_xml(*written, test_all_flags);
    EXPECT_NE(xml.find("<input_channel"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<signal_strength"), std::string::npos) << xml;
    auto from_xml = make_component<c_scene_vehicle_component_rx>(*definition("rx_small"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->output_channel.value, 2.0f);
    // The design part has no keys of the radio's own.
    EXPECT_EQ(component_xml(*written, test_design_flags).find("channel"), std::string::npos);
    // The copy must come from the same definition as the written radio and start with untouched
    // values, so that whatever matches afterwards was read from the record.
    const auto fresh = [&] { return make_component<c_scene_vehicle_component_rx>(*definition("rx_small")); };
    expect_record_round_trip(*written, fresh);
}

} // namespace

namespace
{

// The error text lists one line per unconnected node that the definition asks for, joined by
// newlines with none at the end, so the comparisons below depend on the order of the lines as well
// as their wording.
TEST_F(radio_component, required_links_follow_the_definition_nodes)
{
    auto video = make_component<c_scene_vehicle_component_rx>(*definition("rx_video_r"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(std::string(video->get_error_text().c_str()),
              "Electric not connected\nVideo Input Missing\nVideo Output Missing");
    // Cell (0, 1, 0) is the radio's upper cell, where the video output sits. Connecting it removes
    // the output's line and leaves the input's, although both nodes are of the video type.
    video->set_node_connected(0, 1, 0, logic_node_type_video, true);
    EXPECT_EQ(std::string(video->get_error_text().c_str()), "Electric not connected\nVideo Input Missing");
    // A plain radio has no video nodes to miss.
    auto plain = make_component<c_scene_vehicle_component_rx>(*definition("rx_small"));
    EXPECT_EQ(std::string(plain->get_error_text().c_str()), "Electric not connected");
}

} // namespace
