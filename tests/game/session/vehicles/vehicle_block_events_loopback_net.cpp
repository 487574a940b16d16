#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/network_messages.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// Two vehicles of generated blocks in a host's world and, loaded from the same files, in a
// client's, the two processes joined over the loopback network. Each server tick runs the
// host's world tick with the peers' updates open, sends them, and the client applies what
// it received through its session logic before its own world tick, as the session's ticks
// do. The host hands its own requests of the last tick to their handlers first.

namespace
{

constexpr uint64_t loopback_vehicles_host_id = 0x0110000100000475ull;
constexpr uint64_t loopback_vehicles_client_id = 0x0110000100000476ull;
constexpr uint32_t loopback_vehicles_lower_id = 1;
constexpr uint32_t loopback_vehicles_upper_id = 2;
// High enough that the falling vehicles meet no sea during a test.
constexpr double loopback_vehicles_height = 1000.0;
// The coupling points 10 cm apart, the upper coupler facing down onto the lower.
constexpr double loopback_vehicles_gap = 0.1;
constexpr int32_t loopback_vehicles_facing_down[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};

// On the lower vehicle, beside its couplers: a radar looking along +z and a transponder.
constexpr mm_vec3_s32 loopback_vehicles_coupler_at{0, 0, 0};
constexpr mm_vec3_s32 loopback_vehicles_radar_at{8, 0, 0};
constexpr mm_vec3_s32 loopback_vehicles_transponder_at{12, 0, 0};
// On the upper vehicle's first body a radar detector; its second body, 10 m ahead of the
// radar at the radar's height, holds a locator and a plain block.
constexpr mm_vec3_s32 loopback_vehicles_detector_at{4, 0, 0};
constexpr uint32_t loopback_vehicles_second_body_id = 2;
constexpr mm_vec3_s32 loopback_vehicles_locator_at{8, -3, 40};
constexpr mm_vec3_s32 loopback_vehicles_block_at{8, -3, 41};

// The radar's yaw input: 0 looks along +z at the upper vehicle's second body, 0.5 away.
constexpr float loopback_vehicles_yaw_on = 0.0f;
constexpr float loopback_vehicles_yaw_away = 0.5f;

using loopback_vehicles_gate = c_scene_vehicle_component_logic_gate;
using loopback_vehicles_connector = c_scene_vehicle_component_connector;

class vehicle_block_events_loopback : public session_vehicle_test
{
protected:
    // One peer's copy of the two vehicles' blocks the tests drive and read.
    struct peer_blocks
    {
        loopback_vehicles_connector* lower = nullptr;
        loopback_vehicles_connector* upper = nullptr;
        loopback_vehicles_gate* radar = nullptr;
        loopback_vehicles_gate* transponder = nullptr;
        loopback_vehicles_gate* detector = nullptr;
        loopback_vehicles_gate* locator = nullptr;
        c_scene_vehicle_body* second_body = nullptr;
    };

    void SetUp() override
    {
        session_vehicle_test::SetUp();
        register_couplers = true;
        // Every block powered without wiring.
        game_settings_get_game_mode_settings().infinite_batteries = true;
        load_definitions({"01_block", "connector_coupler", "radar_sensor", "radar_detector", "transponder",
                          "transponder_locator"});
        ASSERT_TRUE(net.join());

        client_world = std::make_unique<c_scene>();
        client_world->physics.create_world(nullptr, nullptr);
        client_world->physics.apply_queued_events();
        client_logic = std::make_unique<c_game_state_logic>(client_world.get());
        for (c_scene* peer_world : {world.get(), client_world.get()})
            peer_world->start_settings.wildlife = false;

        // The same files on both peers, as a client loads what the host spawned; a client's
        // bodies follow the host's motion states rather than their own forces.
        {
            host_flag as_host(true);
            host = spawn_vehicles(*world);
        }
        {
            host_flag as_client(false);
            client = spawn_vehicles(*client_world);
        }
        target_container = &world->vehicles;
        target_physics = &world->physics;
        for (const peer_blocks* blocks : {&host, &client})
            ASSERT_TRUE(blocks->lower && blocks->upper && blocks->radar && blocks->transponder &&
                        blocks->detector && blocks->locator && blocks->second_body);
        for (peer_blocks* blocks : {&host, &client})
        {
            blocks->radar->input_float_1.value = 0.125f;
            blocks->radar->input_float_2.value = loopback_vehicles_yaw_away;
            blocks->locator->input_bool_1.value = true;
        }
    }

    void TearDown() override
    {
        if (client_world != nullptr)
        {
            target_container = &client_world->vehicles;
            target_physics = &client_world->physics;
            spawned_vehicle_test::TearDown();
            client_logic.reset();
        }
        target_container = &world->vehicles;
        target_physics = &world->physics;
        session_vehicle_test::TearDown();
    }

    // The two vehicles spawned into the world, and their blocks there.
    peer_blocks spawn_vehicles(c_scene& into)
    {
        target_container = &into.vehicles;
        target_physics = &into.physics;
        peer_blocks blocks;

        c_scene_vehicle_group lower_source;
        c_scene_vehicle_body& lower_body = *lower_source.add_body(1);
        place(lower_body, "connector_coupler", loopback_vehicles_coupler_at);
        place(lower_body, "radar_sensor", loopback_vehicles_radar_at);
        place(lower_body, "transponder", loopback_vehicles_transponder_at);
        c_scene_vehicle_group* lower = spawn_source(lower_source, loopback_vehicles_lower_id,
                                                    at_height(loopback_vehicles_height));

        c_scene_vehicle_group upper_source;
        c_scene_vehicle_body& upper_body = *upper_source.add_body(1);
        c_scene_vehicle_component_base* coupler =
            place(upper_body, "connector_coupler", loopback_vehicles_coupler_at);
        if (coupler != nullptr)
            std::copy(std::begin(loopback_vehicles_facing_down), std::end(loopback_vehicles_facing_down),
                      coupler->rotation);
        place(upper_body, "radar_detector", loopback_vehicles_detector_at);
        c_scene_vehicle_body& second = *upper_source.add_body(loopback_vehicles_second_body_id);
        place(second, "transponder_locator", loopback_vehicles_locator_at);
        place(second, "01_block", loopback_vehicles_block_at);
        upper_source.bodies_id = loopback_vehicles_second_body_id;
        c_scene_vehicle_group* upper =
            spawn_source(upper_source, loopback_vehicles_upper_id,
                         at_height(loopback_vehicles_height + 0.25 + loopback_vehicles_gap));
        if (lower == nullptr || upper == nullptr)
            return blocks;

        blocks.lower = block_at<loopback_vehicles_connector>(*lower, loopback_vehicles_coupler_at);
        blocks.radar = block_at<loopback_vehicles_gate>(*lower, loopback_vehicles_radar_at);
        blocks.transponder = block_at<loopback_vehicles_gate>(*lower, loopback_vehicles_transponder_at);
        blocks.upper = block_at<loopback_vehicles_connector>(*upper, loopback_vehicles_coupler_at);
        blocks.detector = block_at<loopback_vehicles_gate>(*upper, loopback_vehicles_detector_at);
        blocks.second_body = upper->find_body_by_id(loopback_vehicles_second_body_id);
        blocks.locator = dynamic_cast<loopback_vehicles_gate*>(into.vehicles.find_component(
            loopback_vehicles_upper_id, loopback_vehicles_second_body_id, loopback_vehicles_locator_at.x,
            loopback_vehicles_locator_at.y, loopback_vehicles_locator_at.z));
        return blocks;
    }

    static mm_mat4_f64 at_height(double y)
    {
        mm_mat4_f64 transform;
        math_mat4_f64_translation(transform) = {0.0, y, 0.0};
        return transform;
    }

    // One server tick of both peers; false when the client never received its update.
    bool server_tick()
    {
        for (c_network_peer* peer : {net.loopback, net.remote})
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick_number, 0);
        net.host_api.network_tick = tick_number;
        {
            host_flag as_host(true);
            handle_host_requests();
            world->tick(nullptr, nullptr, resources, net.host_api, camera, 1000.0f, tick_number - 1, nullptr);
            step_physics(*world);
        }
        net.host_api.flush_peers();
        for (c_network_peer* peer : {net.loopback, net.remote})
            peer->current_update = nullptr;
        // The host's own player applies its own events; these tests read the client.
        net.host_api.local_peer->incoming.messages.clear();

        c_network_peer& received = *net.client_api.local_peer;
        if (!net.run_until([&] {
                for (const c_network_message* message : received.incoming.messages)
                    if (auto* update = dynamic_cast<const c_network_message_server_to_client_update*>(message))
                        if (update->network_tick == tick_number)
                            return true;
                return false;
            }))
            return false;
        {
            host_flag as_client(false);
            server_event_applier_context context;
            context.session = &net.client_api;
            context.logic_to_game = &client_events;
            context.resources = &resources;
            for (const c_network_message* message : received.incoming.messages)
                if (auto* update = dynamic_cast<const c_network_message_server_to_client_update*>(message))
                    for (const c_server_to_client_event* event : update->events.events)
                        client_logic->apply_routed_event(*event, context);
            received.incoming.messages.clear();
            net.client_api.network_tick = tick_number;
            client_world->tick(nullptr, nullptr, resources, net.client_api, camera, 1000.0f, tick_number - 1,
                               nullptr);
            step_physics(*client_world);
            net.client_api.outgoing_requests.requests.clear();
        }
        ++tick_number;
        return true;
    }

    void step_physics(c_scene& peer_world)
    {
        peer_world.start_physics_step(180.0f, nullptr);
        peer_world.wait_physics_step();
        peer_world.read_back_physics(resources, nullptr);
    }

    // What the host's own player asked last tick, handed to the host's handlers as its
    // request dispatch does; only a body's fire going out is asked in these tests.
    void handle_host_requests()
    {
        for (const c_client_to_server_request* request : net.host_api.outgoing_requests.requests)
            if (request->kind == c_client_to_server_request_extinguish_vehicle_body_fire::request_kind)
            {
                const auto& fire = static_cast<const c_client_to_server_request_extinguish_vehicle_body_fire&>(*request);
                fires_asked.push_back({fire.vehicle_id, fire.body_id});
                logic->handle_extinguish_vehicle_body_fire(net.host_api, fire);
            }
        net.host_api.outgoing_requests.requests.clear();
    }

    // Server ticks until `done` holds after one, at most `limit`; false when it never did.
    template <class done_t>
    bool tick_until(done_t&& done, uint32_t limit)
    {
        for (uint32_t i = 0; i < limit; ++i)
        {
            if (!server_tick())
                return false;
            if (done())
                return true;
        }
        return false;
    }

    // The loopback session's disconnect clears the process's host and open flags: put back
    // after it goes.
    host_flag kept_host{network_is_server()};
    session_open_flag kept_open{network_session_is_open()};
    test_loopback_game_session net{loopback_vehicles_host_id, loopback_vehicles_client_id};
    std::unique_ptr<c_scene> client_world;
    std::unique_ptr<c_game_state_logic> client_logic;
    c_event_logic_to_game_queue client_events;
    peer_blocks host;
    peer_blocks client;
    mm_vec3_f64 camera{0.0, loopback_vehicles_height, 0.0};
    uint32_t tick_number = 1;
    // The (vehicle id, body id) of each fire-out request the host's own player made.
    std::vector<std::pair<uint32_t, uint32_t>> fires_asked;
};

} // namespace

TEST_F(vehicle_block_events_loopback, the_client_couples_and_separates_the_parts_the_host_does)
{
    for (peer_blocks* blocks : {&host, &client})
    {
        blocks->lower->input_on_off.value = true;
        blocks->upper->input_on_off.value = true;
    }
    // The host's pass locks the two; in the same tick the client partners its own copies,
    // which its pass alone never locks (its bodies follow the host's, so it makes no joint).
    ASSERT_TRUE(tick_until([&] { return host.lower->partner != nullptr; }, 120)) << "the host never coupled";
    EXPECT_EQ(host.lower->partner, host.upper);
    EXPECT_EQ(client.lower->partner, client.upper);
    EXPECT_EQ(client.upper->partner, client.lower);

    // Switched off on the host, the coupler lets go there and, in the same tick, here.
    host.lower->input_on_off.value = false;
    ASSERT_TRUE(tick_until([&] { return host.lower->partner == nullptr; }, 10)) << "the host never separated";
    EXPECT_EQ(client.lower->partner, nullptr);
    EXPECT_EQ(client.upper->partner, nullptr);
}

TEST_F(vehicle_block_events_loopback, a_radar_sweep_and_a_locator_pulse_show_on_the_client_in_the_same_ticks)
{
    // The radar looks away but for one tick, when it sweeps over the upper vehicle's second
    // body: the client's detector on the first body is on for that tick only.
    std::vector<bool> seen;
    std::vector<bool> detected;
    for (uint32_t i = 0; i < 12; ++i)
    {
        host.radar->input_float_2.value = i == 6 ? loopback_vehicles_yaw_on : loopback_vehicles_yaw_away;
        ASSERT_TRUE(server_tick());
        seen.push_back(host.radar->output_bool.value);
        detected.push_back(client.detector->output_bool.value);
    }
    std::vector<bool> once(12, false);
    once[6] = true;
    EXPECT_EQ(seen, once) << "the host's radar saw the vehicle in other ticks";
    EXPECT_EQ(detected, once);

    // With the transponder on, the host's locator on the second body pulses every few ticks;
    // the client's shows each pulse in its tick and is off between.
    host.transponder->input_bool_1.value = true;
    std::vector<bool> pulsed;
    std::vector<bool> shown;
    for (uint32_t i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(server_tick());
        pulsed.push_back(host.locator->output_bool.value);
        shown.push_back(client.locator->output_bool.value);
    }
    EXPECT_GE(std::count(pulsed.begin(), pulsed.end(), true), 3);
    EXPECT_EQ(shown, pulsed);
}

TEST_F(vehicle_block_events_loopback, a_body_fire_put_out_on_the_host_goes_out_on_the_client)
{
    for (peer_blocks* blocks : {&host, &client})
        ASSERT_TRUE(blocks->second_body->fires.ignite(blocks->second_body->hull, loopback_vehicles_block_at, 0));
    ASSERT_TRUE(server_tick());
    ASSERT_TRUE(server_tick());
    ASSERT_GT(host.second_body->fires.count(), 0u);
    ASSERT_GT(client.second_body->fires.count(), 0u);

    // A hose puts out the host's fire; the host's own player asks for the body's fire to go
    // out, and every peer puts it out.
    host.second_body->fires.extinguish_box(loopback_vehicles_block_at);
    ASSERT_EQ(host.second_body->fires.count(), 0u);
    EXPECT_TRUE(tick_until([&] { return client.second_body->fires.count() == 0; }, 4))
        << "the client's body still burns";
    const std::vector<std::pair<uint32_t, uint32_t>> asked = {
        {loopback_vehicles_upper_id, client.second_body->unique_id}};
    EXPECT_EQ(fires_asked, asked);
}
