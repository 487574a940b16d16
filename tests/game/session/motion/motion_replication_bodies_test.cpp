#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/motion/motion_replication_peers.h"
#include "game/session/motion/vehicle_motion_forget_peer.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The host's motion states of a vehicle of two bodies, one with a sprung wheel, spawned into
// a world's container in real physics and watched by one peer standing beside it. The
// vehicle is moved by writing its rigid bodies' and its wheel's read-back transforms, as
// the physics step would.

namespace
{

constexpr uint32_t bodies_vehicle_id = 9;
constexpr uint16_t bodies_peer_id = 3;

// Of one pass: whether the vehicle went out, and its elements (bodies, then the wheel).
struct bodies_pass
{
    bool sent = false;
    uint32_t stamp = 0;
    std::vector<body_motion_element> elements;
};

class motion_replication_bodies : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block", "wheel_advanced_3_sus"});

        // The light body with the wheel first in the list: the heavy deck leads.
        c_scene_vehicle_group source;
        c_scene_vehicle_body& light = *source.add_body(1);
        place(light, "01_block", {0, 0, 0});
        c_scene_vehicle_component_base* wheel_block = place(light, "wheel_advanced_3_sus", {-1, 0, 0});
        ASSERT_NE(wheel_block, nullptr);
        const int32_t sideways[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
        std::copy(std::begin(sideways), std::end(sideways), wheel_block->rotation);
        wheel_block->bind_logic_nodes();
        c_scene_vehicle_body& deck = *source.add_body(2);
        for (int32_t x = 0; x <= 4; ++x)
            for (int32_t z = 4; z <= 10; ++z)
                place(deck, "01_block", {x, 0, z});
        source.bodies_id = 2;
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {0.0, 50.0, 0.0};
        vehicle = spawn_source(source, bodies_vehicle_id, at);
        ASSERT_NE(vehicle, nullptr);
        ASSERT_EQ(vehicle->bodies.size(), 2u);
        // A balance picks the heaviest body by the masses of the one before: the load's first
        // balance found none, the next (as the game's next one) finds the deck.
        vehicle->balance_body_masses();
        ASSERT_EQ(vehicle->heaviest_body_index, 1u) << "the deck is the main body";
        for (c_scene_vehicle_component_base* component : vehicle->bodies.get(0)->components)
            if (auto* found = component->as_wheel_advanced())
                wheel = found;
        ASSERT_NE(wheel, nullptr);
        ASSERT_NE(wheel->sphere, nullptr);
        wheel->motion.world_transform = wheel->sphere->get_transform();

        peer = new c_network_peer();
        peer->peer_id = bodies_peer_id;
        peer->position = world_position(1);
        session.peers.push_back(peer);
        session.joined_peers.push_back(peer);
    }

    void TearDown() override
    {
        if (peer != nullptr)
            peer->current_update = nullptr;
        update.events.events.clear();
        session_vehicle_test::TearDown();
    }

    mm_mat4_f64& world_transform(uint32_t body) { return vehicle->bodies.get(body)->physics_object->transform; }
    mm_vec3_f64 world_position(uint32_t body) { return math_mat4_f64_translation(world_transform(body)); }

    // Where the body or the wheel (`head`) stands relative to the main body.
    mm_vec3_f64 relative_position(const mm_mat4_f64& head)
    {
        return math_mat4_f64_translation(math_mat4_f64_mul(math_mat4_f64_inverse(world_transform(1)), head));
    }

    // One host pass at `tick`, the whole vehicle moved `step` metres along x first.
    bodies_pass pass(uint32_t tick, double step)
    {
        for (uint32_t i = 0; i < vehicle->bodies.size(); ++i)
            math_mat4_f64_translation(world_transform(i)).x += step;
        math_mat4_f64_translation(wheel->motion.world_transform).x += step;
        session.network_tick = tick;
        peer->current_update = &update;
        {
            host_flag as_host(true);
            logic->replicate_vehicle_body_motion_states(session);
        }
        peer->current_update = nullptr;
        bodies_pass out;
        for (const c_server_to_client_event* event : update.events.events)
        {
            const auto* motion = dynamic_cast<const c_server_to_client_event_set_vehicle_body_motion_state*>(event);
            if (motion == nullptr || motion->vehicle_id != bodies_vehicle_id)
                continue;
            out.sent = true;
            out.stamp = motion->stamp;
            for (const body_motion_element& element : motion->bodies)
                out.elements.push_back(element);
        }
        update.events.events.clear();
        return out;
    }

    static void expect_position(const mm_vec3_f64& got, const mm_vec3_f64& expected, const char* what)
    {
        EXPECT_NEAR(got.x, expected.x, 1e-6) << what;
        EXPECT_NEAR(got.y, expected.y, 1e-6) << what;
        EXPECT_NEAR(got.z, expected.z, 1e-6) << what;
    }

    host_flag host{true};
    c_scene_vehicle_group* vehicle = nullptr;
    c_scene_vehicle_component_wheel_advanced* wheel = nullptr;
    mm_network_api session;
    c_network_peer* peer = nullptr;
    c_network_message_server_to_client_update update;
};

} // namespace

TEST_F(motion_replication_bodies, the_main_body_goes_whole_and_the_others_relative_to_it_at_rest_as_unchanged)
{
    const bodies_pass first = pass(100, 0.01);
    ASSERT_TRUE(first.sent);
    ASSERT_EQ(first.elements.size(), 3u) << "two bodies and the wheel";
    EXPECT_EQ(first.stamp, 105u);
    // The deck leads though second in the list; the first body and the wheel are placed on it.
    EXPECT_EQ(first.elements[1].mode, body_motion_element::mode_full);
    expect_position(first.elements[1].position, world_position(1), "main body");
    EXPECT_EQ(first.elements[0].mode, body_motion_element::mode_compact);
    expect_position(first.elements[0].position, relative_position(world_transform(0)), "first body");
    EXPECT_EQ(first.elements[2].mode, body_motion_element::mode_compact);
    expect_position(first.elements[2].position, relative_position(wheel->motion.world_transform), "wheel");

    // Moving 1 cm a tick as one: every 5th tick the main body alone carries a pose.
    std::vector<uint32_t> sent;
    for (uint32_t tick = 101; tick <= 115; ++tick)
    {
        const bodies_pass got = pass(tick, 0.01);
        if (!got.sent)
            continue;
        sent.push_back(tick);
        ASSERT_EQ(got.elements.size(), 3u);
        EXPECT_EQ(got.elements[1].mode, body_motion_element::mode_full) << tick;
        expect_position(got.elements[1].position, world_position(1), "main body");
        EXPECT_EQ(got.elements[0].mode, body_motion_element::mode_none) << tick;
        EXPECT_EQ(got.elements[2].mode, body_motion_element::mode_none) << tick;
    }
    EXPECT_EQ(sent, (std::vector<uint32_t>{105, 110, 115}));
}

TEST_F(motion_replication_bodies, a_body_not_yet_due_while_another_is_counts_as_unchanged_until_the_next_look)
{
    ASSERT_TRUE(pass(100, 0.01).sent);
    // The first body swings half a metre off the deck, but its own look falls after the
    // deck's next one.
    math_mat4_f64_translation(world_transform(0)).y += 0.5;
    c_vehicle_body_peer_state& record =
        motion_peer_record(vehicle->bodies.get(0)->motion_replication.peer_states, bodies_peer_id);
    record.next_tick = 108;
    record.interval = 8;
    for (uint32_t tick = 101; tick < 105; ++tick)
        ASSERT_FALSE(pass(tick, 0.01).sent) << tick;
    const bodies_pass deck_due = pass(105, 0.01);
    ASSERT_TRUE(deck_due.sent);
    EXPECT_EQ(deck_due.elements[1].mode, body_motion_element::mode_full);
    EXPECT_EQ(deck_due.elements[0].mode, body_motion_element::mode_none);
    // From then on the bodies share the deck's schedule, and the swing goes out.
    for (uint32_t tick = 106; tick < 110; ++tick)
        ASSERT_FALSE(pass(tick, 0.01).sent) << tick;
    const bodies_pass both_due = pass(110, 0.01);
    ASSERT_TRUE(both_due.sent);
    EXPECT_EQ(both_due.elements[0].mode, body_motion_element::mode_compact);
    expect_position(both_due.elements[0].position, relative_position(world_transform(0)), "swung body");
}

TEST_F(motion_replication_bodies, a_forgotten_peer_gets_every_part_afresh_at_once_and_others_keep_their_records)
{
    // At rest: the first pass goes whole, the next is not due.
    ASSERT_TRUE(pass(100, 0.0).sent);
    ASSERT_FALSE(pass(101, 0.0).sent);
    constexpr uint16_t other_peer = 7;
    c_body_network_state& deck = vehicle->bodies.get(1)->motion_replication;
    motion_peer_record(deck.peer_states, other_peer).next_tick = 500;
    motion_peer_record(wheel->motion.peer_states, other_peer).next_tick = 500;

    vehicle_motion_forget_peer(*vehicle, bodies_peer_id);
    const c_body_network_state* parts[] = {&vehicle->bodies.get(0)->motion_replication, &deck, &wheel->motion};
    for (const c_body_network_state* part : parts)
        for (const c_vehicle_body_peer_state& record : part->peer_states)
            EXPECT_NE(record.peer_id, bodies_peer_id);
    EXPECT_EQ(motion_peer_record(deck.peer_states, other_peer).next_tick, 500u);
    EXPECT_EQ(motion_peer_record(wheel->motion.peer_states, other_peer).next_tick, 500u);

    // Nothing moved, yet every part goes out at once, none as unchanged.
    const bodies_pass afresh = pass(102, 0.0);
    ASSERT_TRUE(afresh.sent);
    ASSERT_EQ(afresh.elements.size(), 3u);
    EXPECT_EQ(afresh.elements[1].mode, body_motion_element::mode_full);
    EXPECT_EQ(afresh.elements[0].mode, body_motion_element::mode_compact);
    expect_position(afresh.elements[0].position, relative_position(world_transform(0)), "first body");
    EXPECT_EQ(afresh.elements[2].mode, body_motion_element::mode_compact);
    expect_position(afresh.elements[2].position, relative_position(wheel->motion.world_transform), "wheel");
}
