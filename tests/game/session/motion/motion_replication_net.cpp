#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/transport/network_messages.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/wildlife/wildlife_fish.h"

#include "support/host_flag.h"
#include "support/loopback_game_session.h"
#include "support/session_applier_rig.h"
#include "support/session_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// The host's motion states of the test boat afloat on the start island, for a client joined
// over the loopback network: how often the boat goes out as the client stands near or far,
// walks towards it or away, and what the host's own player and a departed client get. The
// boat is moved by writing its rigid body's read-back transform, as the physics step would.

namespace
{

constexpr uint64_t motion_host_id = 0x0110000100000170ull;
constexpr uint64_t motion_client_id = 0x0110000100000171ull;
constexpr uint32_t motion_fish_uid = 917042;

// A dynamic object's motion state as one pass sent it.
struct motion_object_sent
{
    uint32_t object_id = 0;
    uint32_t kind = 0;
    // Kind 128's grounding.
    uint32_t vehicle_id = 0;
    uint32_t body = 0;
    mm_vec3 local_position{};
};

// What one pass sent one peer: the kinds in order, of the boat's event its stamp and the
// main body's mode, and the dynamic objects' states.
struct motion_pass
{
    std::vector<uint32_t> kinds;
    bool boat = false;
    bool fish = false;
    uint32_t stamp = 0;
    uint8_t main_mode = 0;
    std::vector<motion_object_sent> objects;

    const motion_object_sent* object(uint32_t id) const
    {
        for (const motion_object_sent& sent : objects)
            if (sent.object_id == id)
                return &sent;
        return nullptr;
    }

    // Vehicles (126) first, then dynamic objects (127 free, 128 grounded, in the objects' own
    // order), then wildlife (129).
    bool in_tick_order() const
    {
        const auto group = [](uint32_t kind) { return kind == 126 ? 0 : kind == 129 ? 2 : 1; };
        return std::is_sorted(kinds.begin(), kinds.end(),
                              [&](uint32_t a, uint32_t b) { return group(a) < group(b); });
    }
};

class motion_replication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = &test_session_world::shared();
        ASSERT_TRUE(session->awake) << "the character or the boat never woke";
        net = std::make_unique<test_loopback_game_session>(motion_host_id, motion_client_id);
        ASSERT_TRUE(net->join());
        logic.scene = &session->world();
        body = session->journey->boat_body();
        kept_transform = body->physics_object->transform;
        body->motion_replication.peer_states.clear();
        const mm_aabb_f64& box = body->local_bounds;
        radius = std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z}) / 2.0;
    }

    void TearDown() override
    {
        if (added_fish)
            session->world().wildlife.fish.pop_back();
        if (body == nullptr)
            return;
        body->physics_object->transform = kept_transform;
        body->motion_replication.peer_states.clear();
        body->motion_replication.world_transform = kept_transform;
    }

    mm_vec3_f64 boat_position() const { return math_mat4_f64_translation(body->physics_object->transform); }

    // The client stands `beyond` metres past the boat's box along x, from where the boat is.
    void stand_beyond(double beyond)
    {
        const mm_vec3_f64 at = boat_position();
        net->remote->position = {at.x + radius + beyond, at.y, at.z};
    }

    // One host tick at `tick` with the boat moved `step` metres along x first; what the
    // client's and the host player's updates took.
    motion_pass pass(uint32_t tick, double step, motion_pass* own = nullptr)
    {
        math_mat4_f64_translation(body->physics_object->transform).x += step;
        net->host_api.network_tick = tick;
        for (c_network_peer* peer : {net->loopback, net->remote})
            peer->current_update = peer->outgoing_batched.push_server_to_client_update(tick, 0);
        {
            host_flag as_host(true);
            logic.replicate_vehicle_body_motion_states(net->host_api);
            logic.replicate_dynamic_motion_states(net->host_api);
            logic.replicate_wildlife_motion_states(net->host_api);
        }
        const motion_pass client = read(*net->remote->current_update);
        if (own != nullptr)
            *own = read(*net->loopback->current_update);
        for (c_network_peer* peer : {net->loopback, net->remote})
            peer->current_update = nullptr;
        return client;
    }

    motion_pass read(const c_network_message_server_to_client_update& update) const
    {
        motion_pass out;
        for (const c_server_to_client_event* event : update.events.events)
        {
            if (event->kind < 126 || event->kind > 129)
                continue;
            out.kinds.push_back(event->kind);
            const auto* fish = dynamic_cast<const c_server_to_client_event_set_wildlife_motion_state*>(event);
            out.fish = out.fish || (fish != nullptr && fish->object_id == motion_fish_uid);
            if (const auto* free = dynamic_cast<const c_server_to_client_event_set_dynamic_motion_state*>(event))
                out.objects.push_back({free->object_id, event->kind});
            if (const auto* grounded =
                    dynamic_cast<const c_server_to_client_event_set_dynamic_motion_state_grounded_vehicle*>(event))
                out.objects.push_back(
                    {grounded->object_id, event->kind, grounded->vehicle_id, grounded->body, grounded->local_position});
            const auto* vehicle = dynamic_cast<const c_server_to_client_event_set_vehicle_body_motion_state*>(event);
            if (vehicle != nullptr && vehicle->vehicle_id == session->journey->boat_id)
            {
                out.boat = true;
                out.stamp = vehicle->stamp;
                out.main_mode = vehicle->bodies.get(0).mode;
            }
        }
        return out;
    }

    // The ticks, from `first` on for `count` ticks, at which the boat went out to the client,
    // the boat moving `step` metres a tick.
    std::vector<uint32_t> boat_sends(uint32_t first, uint32_t count, double step)
    {
        std::vector<uint32_t> sent;
        for (uint32_t i = 0; i < count; ++i)
            if (pass(first + i, step).boat)
                sent.push_back(first + i);
        return sent;
    }

    // A fish `distance` metres below the client's feet (from its surface), in the world's
    // list until the test ends.
    wildlife_fish* add_fish(double distance)
    {
        auto* fish = new wildlife_fish();
        fish->uid = motion_fish_uid;
        session->world().wildlife.fish.push_back_owned(fish);
        added_fish = true;
        place_fish(*fish, distance);
        return fish;
    }

    void place_fish(wildlife_fish& fish, double distance) const
    {
        const mm_vec3_f64& client = net->remote->position;
        math_mat4_f64_translation(fish.motion_state.transform) = {client.x, client.y - distance - fish.length(),
                                                                  client.z};
    }

    static std::vector<uint32_t> gaps(const std::vector<uint32_t>& ticks)
    {
        std::vector<uint32_t> out;
        for (size_t i = 1; i < ticks.size(); ++i)
            out.push_back(ticks[i] - ticks[i - 1]);
        return out;
    }

    test_session_world* session = nullptr;
    // The loopback session's disconnect clears the process's host and open flags, which the
    // shared world's later tests read: put back after it goes.
    host_flag kept_host{network_is_server()};
    session_open_flag kept_open{network_session_is_open()};
    std::unique_ptr<test_loopback_game_session> net;
    c_game_state_logic logic{nullptr};
    c_scene_vehicle_body* body = nullptr;
    mm_mat4_f64 kept_transform;
    double radius = 0.0;
    bool added_fish = false;
};

TEST_F(motion_replication, a_moving_boat_goes_out_more_rarely_the_farther_the_client_stands)
{
    struct schedule_case
    {
        const char* name;
        double beyond;
        uint32_t interval;
    };
    const schedule_case cases[] = {
        {"beside it", -radius, 5},
        {"1000 m beyond its box", 1005.0, 105},
        {"far away", 1.0e5, 720},
        // Beyond what a float holds: the farthest there is.
        {"at a position of 1e300", 1.0e300, 720},
    };
    for (const schedule_case& c : cases)
    {
        body->motion_replication.peer_states.clear();
        body->physics_object->transform = kept_transform;
        stand_beyond(c.beyond);
        const std::vector<uint32_t> sent = boat_sends(100, 3 * c.interval + 1, -0.01);
        ASSERT_EQ(sent.size(), 4u) << c.name;
        EXPECT_EQ(sent[0], 100u) << c.name;
        EXPECT_EQ(gaps(sent), std::vector<uint32_t>(3, c.interval)) << c.name;
    }
}

TEST_F(motion_replication, the_main_body_goes_whole_with_the_tick_of_the_next_look)
{
    stand_beyond(0.0);
    motion_pass own;
    const motion_pass first = pass(40, 0.01, &own);
    ASSERT_TRUE(first.boat);
    EXPECT_EQ(first.main_mode, 1);
    EXPECT_EQ(first.stamp, 45u);
    // The host's own player sees the world itself.
    EXPECT_TRUE(own.kinds.empty());
    // Unmoved since: due again at 45 but unchanged, so nothing goes and it is looked at
    // again at 46, where the centimetre moved puts it out.
    for (uint32_t tick = 41; tick <= 45; ++tick)
        EXPECT_FALSE(pass(tick, 0.0).boat) << tick;
    EXPECT_TRUE(pass(46, 0.011).boat);
    // The vehicle events come first in the client's update, whatever else the tick sent.
    const motion_pass later = pass(51, 0.011);
    ASSERT_FALSE(later.kinds.empty());
    EXPECT_EQ(later.kinds.front(), 126u);
    EXPECT_TRUE(later.in_tick_order());
}

TEST_F(motion_replication, walking_towards_the_boat_shrinks_its_interval_by_a_quarter_a_send_walking_away_grows_it_at_once)
{
    // The boat moves away from where the client stands far off, so its distance stays
    // within one 10 m step.
    stand_beyond(1005.0);
    std::vector<uint32_t> sent = boat_sends(10, 106, -0.01);
    ASSERT_EQ(sent, (std::vector<uint32_t>{10, 115}));
    stand_beyond(0.0);
    sent = boat_sends(116, 400, -0.01);
    // Due at 220 under the old interval; from there each send cuts it by a quarter.
    const std::vector<uint32_t> shrinking = {78, 58, 43, 32, 24, 18, 13, 9, 6, 5, 5};
    ASSERT_GT(sent.size(), shrinking.size());
    EXPECT_EQ(sent[0], 220u);
    std::vector<uint32_t> got = gaps(sent);
    got.resize(shrinking.size());
    EXPECT_EQ(got, shrinking);

    // Away again, from where the boat is now: the next send is due at once under the old
    // interval, goes once the boat moved beyond the far tolerance, and names the far interval.
    stand_beyond(1005.0);
    motion_pass away;
    uint32_t tick = 516;
    for (; tick < 600 && !away.boat; ++tick)
        away = pass(tick, -0.01);
    ASSERT_TRUE(away.boat);
    EXPECT_EQ(away.stamp - (tick - 1), 105u);
}

TEST_F(motion_replication, the_schedule_runs_on_across_the_wrap_of_the_network_tick)
{
    stand_beyond(0.0);
    const std::vector<uint32_t> sent = boat_sends(UINT32_MAX - 2, 16, -0.01);
    EXPECT_EQ(sent, (std::vector<uint32_t>{UINT32_MAX - 2, 2, 7, 12}));
}

TEST_F(motion_replication, a_departed_client_leaves_no_record_and_a_blown_up_boat_sends_nothing)
{
    stand_beyond(0.0);
    ASSERT_TRUE(pass(20, 0.01).boat);
    const uint16_t client = net->remote->peer_id;
    auto has_record = [&] {
        for (const c_vehicle_body_peer_state& record : body->motion_replication.peer_states)
            if (record.peer_id == client)
                return true;
        return false;
    };
    EXPECT_TRUE(has_record());

    // Not a number in the transform: nothing goes, and the client's record stays.
    math_mat4_f64_translation(body->physics_object->transform).x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(pass(25, 0.0).boat);
    EXPECT_TRUE(has_record());
    body->physics_object->transform = kept_transform;

    mm_queue<c_network_peer*>& joined = net->host_api.joined_peers;
    joined.erase(1);
    pass(26, 0.01);
    EXPECT_FALSE(has_record());
    joined.push_back(net->remote);
}

TEST_F(motion_replication, a_fish_goes_out_every_11th_tick_within_25_m_and_every_1001st_at_100_m_after_the_vehicles)
{
    stand_beyond(-radius);
    wildlife_fish* fish = add_fish(0.0);

    struct fish_case
    {
        const char* name;
        // From the client to the fish's surface.
        double distance;
        uint32_t interval;
    };
    const fish_case cases[] = {{"5 m off", 5.0, 11}, {"100 m off", 100.05, 1001}};
    for (const fish_case& c : cases)
    {
        fish->motion_state.peer_states.clear();
        body->motion_replication.peer_states.clear();
        place_fish(*fish, c.distance);
        // From just before the wrap of the network tick on.
        const uint32_t first = UINT32_MAX - 3;
        std::vector<uint32_t> sent;
        for (uint32_t i = 0; i <= 2 * c.interval; ++i)
        {
            const motion_pass got = pass(first + i, 0.0);
            if (got.fish)
                sent.push_back(first + i);
            if (i == 0)
            {
                // The boat's first send and the fish's share the tick: the vehicles go first.
                ASSERT_FALSE(got.kinds.empty()) << c.name;
                EXPECT_EQ(got.kinds.front(), 126u) << c.name;
                EXPECT_EQ(got.kinds.back(), 129u) << c.name;
                EXPECT_TRUE(got.in_tick_order()) << c.name;
            }
        }
        EXPECT_EQ(sent, (std::vector<uint32_t>{first, first + c.interval, first + 2 * c.interval})) << c.name;
    }
}

// A drill rod made live in the world beside the client, taken out again at the end.
class motion_replication_objects : public motion_replication
{
protected:
    void SetUp() override
    {
        // The session's animal, woken (by ticking the world) before the rod is made.
        if (test_session_world::shared().awake)
            session_applier_targets::shared();
        motion_replication::SetUp();
        if (HasFatalFailure())
            return;
        stand_beyond(-radius);
        c_scene& world = session->world();
        world.wait_physics_step();
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {net->remote->position.x + 3.0, net->remote->position.y,
                                         net->remote->position.z};
        rod = world.dynamic_objects.add_object_without_notify(at, dynamic_object_type_drill_rod);
        // No string in the world's drill rod list: other tests read it.
        dynamic_object_instantiation_context context =
            world.object_instantiation_context(nullptr, &session->journey->resources, nullptr);
        context.registry = nullptr;
        {
            host_flag as_host(true);
            world.dynamic_objects.make_live(rod, context);
        }
        world.physics.apply_queued_events();
        ASSERT_NE(rod->instance, nullptr);
        ASSERT_NE(rod->instance->object, nullptr);
        rod->instance->object->replicated_transform = at;
    }

    void TearDown() override
    {
        if (rod != nullptr)
        {
            c_scene& world = session->world();
            world.dynamic_objects.remove_object(&session->journey->resources, &world.physics, nullptr, rod->id);
            world.physics.apply_queued_events();
        }
        motion_replication::TearDown();
    }

    // The passes from `first` on for `count` ticks that sent the object `id`, and what they sent.
    std::vector<std::pair<uint32_t, motion_object_sent>> object_sends(uint32_t id, uint32_t first, uint32_t count)
    {
        std::vector<std::pair<uint32_t, motion_object_sent>> sent;
        for (uint32_t i = 0; i < count; ++i)
        {
            const motion_pass got = pass(first + i, 0.0);
            if (const motion_object_sent* object = got.object(id))
                sent.emplace_back(first + i, *object);
        }
        return sent;
    }

    dynamic_object_data* rod = nullptr;
};

TEST_F(motion_replication_objects, a_drill_rod_goes_out_grounded_on_the_boat_or_afloat_and_blown_up_not_at_all)
{
    c_scene_object_movable& live = *rod->instance->object;
    const mm_vec3 on_deck{0.5f, 1.25f, -2.0f};
    const double not_a_number = std::numeric_limits<double>::quiet_NaN();
    struct rod_case
    {
        const char* name;
        bool grounded;
        double x;
        // The kind sent, 0 for nothing.
        uint32_t kind;
    };
    const rod_case cases[] = {
        {"resting on the boat", true, 0.0, 128},
        {"afloat", false, 0.0, 127},
        {"blown up", false, not_a_number, 0},
    };
    for (const rod_case& c : cases)
    {
        live.motion_record.peer_states.clear();
        live.replicated_anchor = {};
        if (c.grounded)
        {
            live.replicated_anchor.vehicle_id = session->journey->boat_id;
            live.replicated_anchor.body_id = body->unique_id;
            live.replicated_anchor.position = on_deck;
        }
        mm_vec3_f64& at = math_mat4_f64_translation(live.replicated_transform);
        at.x = net->remote->position.x + 3.0 + c.x;
        const auto sent = object_sends(rod->id, 1000, 15);
        if (c.kind == 0)
        {
            EXPECT_TRUE(sent.empty()) << c.name;
            EXPECT_EQ(live.motion_record.peer_states.size(), 0u) << c.name;
            continue;
        }
        // Within 20 m of the client: every 7th tick.
        ASSERT_EQ(sent.size(), 3u) << c.name;
        EXPECT_EQ(sent[0].first, 1000u) << c.name;
        EXPECT_EQ(sent[1].first, 1007u) << c.name;
        EXPECT_EQ(sent[2].first, 1014u) << c.name;
        const motion_object_sent& got = sent[0].second;
        EXPECT_EQ(got.kind, c.kind) << c.name;
        if (c.grounded)
        {
            // The body by its place in the vehicle's list, not its unique id.
            EXPECT_EQ(got.vehicle_id, session->journey->boat_id);
            EXPECT_EQ(got.body, 0u);
            EXPECT_EQ(got.local_position.x, on_deck.x);
            EXPECT_EQ(got.local_position.y, on_deck.y);
            EXPECT_EQ(got.local_position.z, on_deck.z);
        }
    }
}

TEST_F(motion_replication_objects, in_one_tick_the_vehicles_go_first_then_the_objects_then_the_fish)
{
    add_fish(5.0);
    const motion_pass got = pass(2000, -0.01);
    ASSERT_TRUE(got.boat);
    ASSERT_NE(got.object(rod->id), nullptr);
    ASSERT_TRUE(got.fish);
    EXPECT_EQ(got.kinds.front(), 126u);
    EXPECT_EQ(got.kinds.back(), 129u);
    EXPECT_TRUE(got.in_tick_order());
}

TEST_F(motion_replication_objects, an_animal_whose_surface_is_within_20_m_goes_out_every_7th_tick)
{
    session_applier_targets& targets = session_applier_targets::shared();
    ASSERT_TRUE(targets.live()) << "the session's animal never woke";
    c_scene_object_animal& animal = *targets.animal()->instance->animal;
    const mm_mat4_f64 kept = animal.motion_record.transform;
    const float animal_radius = animal.get_body_radius();
    ASSERT_GT(animal_radius, 0.0f);
    struct animal_case
    {
        const char* name;
        // From the client to the animal's surface.
        double surface;
        uint32_t interval;
    };
    // Half its radius inside 20 m: measured from its centre it would be beyond, every 8th.
    const animal_case cases[] = {{"just within 20 m", 20.0 - animal_radius / 2.0, 7},
                                 {"45 m off", 45.0, 10}};
    for (const animal_case& c : cases)
    {
        animal.motion_record.peer_states.clear();
        math_mat4_f64_translation(animal.motion_record.transform) = {
            net->remote->position.x, net->remote->position.y - c.surface - animal_radius, net->remote->position.z};
        const auto sent = object_sends(targets.animal()->id, 3000, 2 * c.interval + 1);
        std::vector<uint32_t> ticks;
        for (const auto& [tick, object] : sent)
        {
            ticks.push_back(tick);
            EXPECT_EQ(object.kind, 127u) << c.name;
        }
        EXPECT_EQ(ticks, (std::vector<uint32_t>{3000, 3000 + c.interval, 3000 + 2 * c.interval})) << c.name;
    }
    animal.motion_record.transform = kept;
    animal.motion_record.peer_states.clear();
}

} // namespace
