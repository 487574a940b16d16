/*
 * Drives the session logic's mineral_drilling_tick directly and checks what it does to a rock's
 * cooldown and count, a hopper, the list of drill segments and the messages sent out. The fixture
 * puts one drill, one rock and one segment in the world; a test then sets speed, cooldown, kind or
 * tip and calls tick(). Results are read back from the world itself, from the two peers' open
 * updates and from the session's outgoing requests. Nothing here applies the events a tick sends,
 * so hopper counts change only when a test sets them.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/server_to_client_events_vehicle_component.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/scene/c_scene.h"

#include "support/host_flag.h"
#include "support/listening_peers.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

// The host's mining with a generated drill block spawned into a world's container, its
// mining segment placed by the test in and around a rock that stands turned and raised, so
// that the rock's own frame matters. One remote peer and the host's own player listen.

namespace
{

constexpr uint32_t drilling_vehicle_id = 4;
constexpr mm_vec3_s32 drilling_drill_at{2, 1, 3};

class mineral_drilling : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"mineral_drill"});
        // The body is filled inside the callback, so the drill block is in place when spawn
        // returns the finished vehicle.
        vehicle = spawn(drilling_vehicle_id, {0.0, 30.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "mineral_drill", drilling_drill_at);
        });
        ASSERT_NE(vehicle, nullptr);
        // The drill is found by what it is, not by where it was placed; a failed search leaves the
        // null that the assertion below catches.
        for (c_scene_vehicle_component_base* component : vehicle->bodies.get(0)->components)
            if (c_scene_vehicle_component_steam* steam = component->as_steam())
                drill = steam;
        ASSERT_NE(drill, nullptr);
        // A drill alone is joined to no hopper: it gets one of the test's.
        if (drill->coal_island == nullptr)
            drill->coal_island = &hopper;
        // Either the drill's own network or the test's, so tests set counts through this pointer
        // and need not know which one they got.
        hopper_of_drill = drill->coal_island;
        hopper_of_drill->capacity = 100;

        // A quarter turn about y, written exactly: the box's edges stay exact.
        const double turned[16] = {0.0, 0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 200.0, -40.0, -75.0, 1.0};
        // Elements 4 to 6 are the rock's up axis and 12 to 14 its position. Local x runs along
        // world -z and local z along world +x, so the local point (3, 1, 3) lands at (203, -39,
        // -78). A test in world axes, or one that forgot the offset, would miss the box.
        std::copy(std::begin(turned), std::end(turned), rock_transform.m);
        c_mineral_rock& rock = *world->minerals.rocks.emplace_back();
        rock.transform = rock_transform;
        rock.type = 0;
        rock.count = 10;

        segment = world->sources.add_drill_segment();
        segment.get()->owner = drill;
        segment.get()->vehicle_id = drilling_vehicle_id;
        // The middle of the rock: tests that never move the tip drill from here.
        place_tip({0.0, 0.0, 0.0});

    }

    void TearDown() override
    {
        // The test's hopper is a member of this fixture, so the drill lets go of it before the
        // base class tears the session down; a network of the drill's own is left in place. The
        // null check matters because TearDown also runs after a failed assertion in SetUp.
        if (drill != nullptr && drill->coal_island == &hopper)
            drill->coal_island = nullptr;
        session_vehicle_test::TearDown();
    }

    // Holds as long as the rock added in SetUp is the first in the world's list.
    c_mineral_rock& rock() { return world->minerals.rocks.get(0); }

    // The tip at a point of the rock's frame, the base a metre below it in that frame.
    void place_tip(const mm_vec3_f64& local_point, vehicle_world_drill_segment* on = nullptr)
    {
        // Without a second argument the fixture's own segment moves. That handle must not be empty
        // then, as it is once a test has reset it.
        vehicle_world_drill_segment& target = on != nullptr ? *on : *segment.get();
        target.end = math_mat4_f64_transform_point(rock_transform, local_point);
        target.start =
            math_mat4_f64_transform_point(rock_transform, {local_point.x, local_point.y - 1.0, local_point.z});
    }

    void tick(bool host = true)
    {
        // The flag covers just this call, so a test can tick as a client with tick(false) and the
        // role does not carry over.
        host_flag as_host(host);
        logic->mineral_drilling_tick(session);
    }

    template <class event_t>
    static std::vector<const event_t*> sent(const c_network_message_server_to_client_update& update)
    {
        return listening_peers::sent<event_t>(update);
    }

    // Gathers the spawn requests in the order they were queued. The queue is not cleared between
    // ticks here, so the result adds up over the whole test; the pointers refer to the session's
    // own requests.
    std::vector<const c_client_to_server_request_spawn_coal*> thrown() const
    {
        std::vector<const c_client_to_server_request_spawn_coal*> found;
        for (const c_client_to_server_request* request : session.outgoing_requests.requests)
            if (const auto* typed = dynamic_cast<const c_client_to_server_request_spawn_coal*>(request))
                found.push_back(typed);
        return found;
    }

    c_scene_vehicle_group* vehicle = nullptr;
    c_scene_vehicle_component_steam* drill = nullptr;
    coal_network hopper;
    coal_network* hopper_of_drill = nullptr;
    mm_mat4_f64 rock_transform = math_mat4_f64_make_identity();
    // This handle keeps the segment alive: a host tick drops segments that nothing but the world's
    // list holds.
    mm_shared_data<vehicle_world_drill_segment> segment;
    // Must stay declared above the three references below, which bind to its members during
    // construction.
    listening_peers peers;
    mm_network_api& session = peers.session;
    c_network_message_server_to_client_update& local_update = peers.local_update;
    c_network_message_server_to_client_update& remote_update = peers.remote_update;
};

TEST_F(mineral_drilling, only_a_tip_inside_the_rocks_box_drills)
{
    // The box reaches 3 along x and z and 1 along y from the rock's centre, faces included. The
    // first two rows sit exactly on opposite corners, the others a millimetre beyond one face.
    const struct
    {
        mm_vec3_f64 tip;
        bool inside;
    } cases[] = {
        {{3.0, 1.0, 3.0}, true},       {{-3.0, -1.0, -3.0}, true}, {{3.001, 0.0, 0.0}, false},
        {{0.0, 1.001, 0.0}, false},  {{0.0, 0.0, -3.001}, false},
    };
    drill->speed = 5.0f;
    for (const auto& c : cases)
    {
        // Far enough from zero that a single tick only wears it: 50 less the speed of 5 gives 45
        // inside, and an untouched 50 outside. Setting it again keeps the rows independent.
        rock().cooldown = 50.0f;
        segment.get()->contact = false;
        place_tip(c.tip);
        tick();
        EXPECT_EQ(segment.get()->contact, c.inside) << c.tip.x << " " << c.tip.y << " " << c.tip.z;
        EXPECT_FLOAT_EQ(rock().cooldown, c.inside ? 45.0f : 50.0f) << c.tip.x << " " << c.tip.y << " " << c.tip.z;
    }
}

TEST_F(mineral_drilling, the_cooldown_wears_by_the_speed_at_most_ten_and_never_below_zero)
{
    const struct
    {
        float cooldown;
        float speed;
        uint32_t mined_on_tick;
    } cases[] = {
        {0.5f, -4.0f, 2},    // 0.5 takes only 0.5, so 0 after one tick; mined on the next
        {0.1f, 1.0f, 1},     // exactly 0.1 is not above it: mined at once
        {120.0f, 25.0f, 13}, // 10 a tick
        {120.0f, 0.0f, 0},   // a still drill never mines
    };
    for (const auto& c : cases)
    {
        rock().count = 10;
        rock().cooldown = c.cooldown;
        drill->speed = c.speed;
        uint32_t mined_on = 0;
        // Stops at the first unit mined. Twenty ticks leave room for the slowest row: 120 at 10 a
        // tick reaches 0 after 12, and the 13th mines.
        for (uint32_t t = 1; t <= 20 && mined_on == 0; ++t)
        {
            tick();
            if (rock().count == 9)
                mined_on = t;
            // The speed here is -4, so this also shows that its sign is dropped: a signed
            // subtraction would raise the cooldown to 4.5.
            if (c.cooldown == 0.5f && t == 1)
            {
                EXPECT_EQ(rock().cooldown, 0.0f);
            }
        }
        EXPECT_EQ(mined_on, c.mined_on_tick) << c.cooldown << " at " << c.speed;
        if (mined_on != 0)
        {
            // Mining puts the full cooldown back in the same tick.
            EXPECT_EQ(rock().cooldown, 120.0f);
        }
    }
}

TEST_F(mineral_drilling, iron_needs_the_arid_content_coal_and_uranium_do_not)
{
    const struct
    {
        int32_t type;
        uint32_t content;
        bool mined;
    } cases[] = {
        {0, 0, true}, {5, 0, true}, {1, 0, false}, {4, 0, false}, {1, world_content_arid, true},
    };
    for (const auto& c : cases)
    {
        // The world keeps this value between rows, so it is set for each one.
        world->active_content = c.content;
        rock().type = c.type;
        rock().count = 3;
        // With nothing left to wear off, one tick is enough to mine and the drill's speed, not set
        // in this test, plays no part.
        rock().cooldown = 0.0f;
        tick();
        EXPECT_EQ(rock().count, c.mined ? 2u : 3u) << "type " << c.type << " content " << c.content;
    }
}

TEST_F(mineral_drilling, a_unit_goes_to_the_hopper_with_room_and_is_thrown_from_a_full_one)
{
    rock().type = 5;
    rock().cooldown = 0.0f;
    // Room is judged by the sum over all kinds: kind 5 alone holds 9, yet a single unit fits.
    hopper_of_drill->set_count(0, 90);
    hopper_of_drill->set_count(5, 9); // 99 of 100
    tick();
    EXPECT_EQ(rock().count, 9u);
    // The count goes to the remote peer only; the hopper's level to both.
    ASSERT_EQ(sent<c_server_to_client_event_sync_mineral_deposit>(remote_update).size(), 1u);
    EXPECT_EQ(sent<c_server_to_client_event_sync_mineral_deposit>(remote_update)[0]->amount, 9u);
    // The host has already lowered the count on its own rock, so its own player is sent none.
    EXPECT_EQ(sent<c_server_to_client_event_sync_mineral_deposit>(local_update).size(), 0u);
    for (const c_network_message_server_to_client_update* update : {&local_update, &remote_update})
    {
        const auto levels = sent<c_server_to_client_event_set_vehicle_hopper_level>(*update);
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0]->vehicle_id, drilling_vehicle_id);
        EXPECT_EQ(levels[0]->body_index, drill->body->unique_id);
        EXPECT_EQ(levels[0]->voxel_position.x, drilling_drill_at.x);
        EXPECT_EQ(levels[0]->voxel_position.z, drilling_drill_at.z);
        // The new total of this kind, 9 + 1, not the unit added and not the hopper's sum of 100.
        EXPECT_EQ(levels[0]->amount, 10.0f);
        EXPECT_EQ(levels[0]->ore_type, 5u);
    }
    EXPECT_TRUE(thrown().empty());

    // The host's own event fills the hopper when applied; until then the test does.
    hopper_of_drill->set_count(5, 10);
    // Drops the level events of the first tick, so that the check after the loop sees only what a
    // full hopper causes.
    remote_update.events.events.clear();
    local_update.events.events.clear();
    rock().cooldown = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        // Each unit mined sets the cooldown to 120, so it is cleared before every tick to mine one
        // unit a tick. The 9 left are gone after 9 ticks, and the other 31 find an empty rock.
        rock().cooldown = 0.0f;
        tick();
    }
    EXPECT_TRUE(sent<c_server_to_client_event_set_vehicle_hopper_level>(local_update).empty());
    const auto chunks = thrown();
    ASSERT_EQ(chunks.size(), 9u) << "the rock had 9 left";
    // The rock's y axis in the world, the direction in which chunks are thrown.
    const mm_vec3_f64 up{rock_transform.m[4], rock_transform.m[5], rock_transform.m[6]};
    const mm_vec3_f64& base = segment.get()->start;
    const mm_vec3_f64 bore{(segment.get()->end.x - base.x), (segment.get()->end.y - base.y),
                           (segment.get()->end.z - base.z)};
    for (const c_client_to_server_request_spawn_coal* chunk : chunks)
    {
        EXPECT_EQ(chunk->resource_kind, 5u);
        // Chunks start halfway along the segment. With the tip at (200, -40, -75) and the base a
        // metre lower, that is (200, -40.5, -75).
        EXPECT_NEAR(chunk->position.x, base.x + 0.5 * bore.x, 1e-9);
        EXPECT_NEAR(chunk->position.y, base.y + 0.5 * bore.y, 1e-9);
        EXPECT_NEAR(chunk->position.z, base.z + 0.5 * bore.z, 1e-9);
        const double speed = std::sqrt(double(chunk->velocity.x) * chunk->velocity.x +
                                       double(chunk->velocity.y) * chunk->velocity.y +
                                       double(chunk->velocity.z) * chunk->velocity.z);
        // The speed varies from chunk to chunk, so only its range is checked; the small margin
        // allows for float rounding in the velocity.
        EXPECT_GE(speed, 3.25 - 1e-4);
        EXPECT_LE(speed, 7.75 + 1e-4);
        EXPECT_NEAR(double(chunk->velocity.x) / speed, up.x, 1e-5);
        EXPECT_NEAR(double(chunk->velocity.y) / speed, up.y, 1e-5);
    }
    EXPECT_EQ(rock().count, 0u);
    EXPECT_EQ(rock().cooldown, 0.0f) << "an empty rock is left alone";
}

TEST_F(mineral_drilling, two_drills_in_one_rock_share_its_cooldown_and_dead_drills_are_dropped)
{
    // Holding this handle to the end of the test is what keeps the second drill in the list.
    mm_shared_data<vehicle_world_drill_segment> second = world->sources.add_drill_segment();
    second.get()->owner = drill;
    place_tip({1.0, 0.0, 1.0}, second.get());
    {
        // Held by the list alone: gone before anything drills.
        mm_shared_data<vehicle_world_drill_segment> dead = world->sources.add_drill_segment();
        dead.get()->owner = drill;
        place_tip({0.0, 0.0, 0.0}, dead.get());
    }
    world->sources.drill_segments.emplace_back(); // an empty handle is passed over and kept
    ASSERT_EQ(world->sources.drill_segments.size(), 4u);

    drill->speed = 10.0f;
    rock().cooldown = 25.0f;
    tick();
    EXPECT_EQ(world->sources.drill_segments.size(), 3u);
    // Removal keeps the order of the rest, which decides who drills first in the next tick.
    EXPECT_EQ(world->sources.drill_segments.get(0).get(), segment.get());
    EXPECT_EQ(world->sources.drill_segments.get(1).get(), second.get());
    EXPECT_EQ(world->sources.drill_segments.get(2).get(), nullptr);
    // 25 - 10 - 10 = 5. Had the dropped segment still drilled, the last 5 would be gone too.
    EXPECT_FLOAT_EQ(rock().cooldown, 5.0f) << "both drills wore the one cooldown";
    tick();
    EXPECT_EQ(rock().count, 9u) << "the first drill took it to 0, the second mined";
}

TEST_F(mineral_drilling, a_client_does_nothing)
{
    rock().cooldown = 0.0f;
    // With the fixture's handle gone and the one returned below discarded, the list alone holds
    // both segments. A host tick would drop the two, so a size of 2 afterwards shows that the
    // client's tick left the list alone.
    segment.reset(nullptr);
    world->sources.add_drill_segment();
    tick(false);
    EXPECT_EQ(rock().count, 10u);
    EXPECT_EQ(world->sources.drill_segments.size(), 2u) << "not even the dead drills are dropped";
    EXPECT_TRUE(remote_update.events.events.empty());
}

} // namespace
