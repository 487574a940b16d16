/*
 * Steers B, the middle of a chain of three characters, one step at a time and checks its input
 * bits, its trail and what reaches its follower C. The leader's distance and the trail are set by
 * hand, so the rules can be tried apart from one another. A point that B uses up leaves its own
 * queue and joins C's, which is how a trail travels down the chain. Steering only marks a follower
 * as lost; a later pass over the session ends the follow and tells the peers.
 */
#include "engine/foundation/math/mm_bit_set.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/transport/c_network_peer.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/world/characters/follow_waypoint.h"

#include "support/host_flag.h"
#include "support/joined_host_player.h"
#include "support/session_seated_world.h"

#include <gtest/gtest.h>

// Following along a trail on a real chain of characters on the boat's deck: A, a player,
// leads B, a survivor, whom C follows.

namespace
{

// Apart from every other fixture's peer: the shared world keeps theirs joined.
constexpr uint16_t follow_remote_peer = 43;
// These are bit numbers within action_bits and not masks; walks() and runs() test them after a
// step.
constexpr uint32_t follow_bit_forward = 2;
constexpr uint32_t follow_bit_sprint = 7;
constexpr mm_vec3_s32 follow_ladder_at{0, 0, 0};

// The pointers to the three characters do not own them. The world does, so a test that removes a
// character sets its pointer to null.
class follow_trail : public session_seated_world_test
{
protected:
    void SetUp() override
    {
        session_seated_world_test::SetUp();
        // A fatal failure in the base SetUp leaves only that function. Without this check the
        // lines below would go on without a working session.
        if (HasFatalFailure())
            return;
        a = &live_character(0, 0.0);
        b = &live_character(1, 1.0);
        c = &live_character(1, 2.0);
        // The first id leads and the second follows. The link runs both ways: the follower names
        // its leader and the leader names its follower, and both sides have to agree.
        logic->apply_character_follow_character(nullptr, nullptr, nullptr, 0, id(*a), id(*b));
        logic->apply_character_follow_character(nullptr, nullptr, nullptr, 0, id(*b), id(*c));
        ASSERT_EQ(b->ai_controller.follow_leader, a);
        ASSERT_EQ(c->ai_controller.follow_leader, b);
        ASSERT_EQ(b->ai_controller.follow_follower, c);
    }

    static uint32_t id(const c_scene_object_character& character) { return character.owner_record->id; }

    static mm_vec3_f64 position(const c_scene_object_character& character)
    {
        return math_mat4_f64_translation(character.transform);
    }

    // A stands `distance` metres from B along z.
    void leader_at(double distance)
    {
        const mm_vec3_f64 at = position(*b);
        // The leader goes towards +z while ground_points lays the trail towards -z, so a test can
        // have a near leader and a far trail at once.
        a->set_position(&session->world().physics, at.x, at.y, at.z + distance);
    }

    // B's trail: `count` ground points `ahead` metres from B along -z.
    void ground_points(uint32_t count, double ahead)
    {
        mm_queue<follow_waypoint>& trail = b->ai_controller.follow_waypoints;
        // The old trail goes first, so a count of 0 leaves it empty. The points all share one
        // place, since only their number and distance matter here.
        trail.clear();
        mm_vec3_f64 at = position(*b);
        at.z -= ahead;
        for (uint32_t i = 0; i < count; ++i)
        {
            follow_waypoint point;
            point.kind = follow_waypoint::kind_ground;
            point.local_position = at;
            trail.push_back(point);
        }
    }

    // B's steering of one tick, from cleared input.
    void steer()
    {
        // Bits from an earlier step would otherwise still be set and pass for this step's
        // decision.
        b->ai_controller.input.action_bits = mm_bits128{};
        logic->follower_steer(*b);
    }

    bool walks() const { return math_bits128_test(b->ai_controller.input.action_bits, follow_bit_forward); }
    bool runs() const { return math_bits128_test(b->ai_controller.input.action_bits, follow_bit_sprint); }

    c_scene_object_character* a = nullptr;
    c_scene_object_character* b = nullptr;
    c_scene_object_character* c = nullptr;
};

} // namespace

TEST_F(follow_trail, a_long_trail_makes_the_follower_walk_or_run_even_beside_its_leader)
{
    // With the leader at 1 m the length of the trail decides: 2 points let B stand, 5 make it walk
    // and 9 make it run. With 2 points or none the leader's distance decides: B walks at 2 m and
    // runs at 3 m.
    const struct
    {
        uint32_t points;
        double leader;
        bool walk;
        bool run;
    } cases[] = {{2, 1.0, false, false}, {5, 1.0, true, false}, {9, 1.0, true, true},
                 {2, 2.0, true, false},  {2, 3.0, true, true},  {0, 1.0, false, false},
                 {0, 2.0, true, false},  {0, 3.0, true, true}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.points << " points, leader at " << k.leader);
        leader_at(k.leader);
        ground_points(k.points, 3.0);
        steer();
        EXPECT_EQ(walks(), k.walk);
        EXPECT_EQ(runs(), k.run);
        EXPECT_EQ(b->ai_controller.follow_waypoints.size(), k.points) << "no point is within reach";
    }
}

TEST_F(follow_trail, far_from_leader_and_next_point_the_follower_keeps_on_only_while_in_grace)
{
    character_ai_controller& own = b->ai_controller;
    leader_at(20.0);
    // Leader and next point are both 20 m away, so only the grace keeps B from being lost in the
    // first step. The second step changes nothing but the grace.
    ground_points(1, 20.0);
    own.follow_grace = true;
    steer();
    EXPECT_FALSE(own.follow_lost);
    EXPECT_TRUE(own.follow_grace);

    own.follow_grace = false;
    steer();
    EXPECT_TRUE(own.follow_lost);
    EXPECT_FALSE(walks()) << "a lost follower steers nowhere";

    // Both flags are put back by hand, so the only difference from the first step is the point's
    // distance, 6 m instead of 20. The leader is still 20 m away.
    own.follow_lost = false;
    own.follow_grace = true;
    ground_points(1, 6.0);
    steer();
    EXPECT_FALSE(own.follow_grace) << "within 8 m of its next point the grace ends";
    EXPECT_FALSE(own.follow_lost);
}

TEST_F(follow_trail, every_point_the_follower_consumes_goes_on_to_its_own_follower)
{
    // A point 0.2 m away is within reach, so a single step uses it up.
    leader_at(1.0);
    ground_points(1, 0.2);
    b->ai_controller.follow_waypoints.get(0).kind = follow_waypoint::kind_interaction;
    b->is_on_ground = true;
    c->ai_controller.follow_waypoints.clear();
    steer();
    EXPECT_TRUE(b->ai_controller.follow_waypoints.empty());
    ASSERT_EQ(c->ai_controller.follow_waypoints.size(), 1u);
    // The point is handed on with its kind unchanged, so that C can repeat the interaction when it
    // gets there.
    EXPECT_EQ(c->ai_controller.follow_waypoints.get(0).kind, follow_waypoint::kind_interaction);
    EXPECT_TRUE(math_bits128_test(b->ai_controller.input.action_bits, 4)) << "the interaction is repeated there";

    // A follower already at the third of three ground points skips the first two, and
    // consumes the third on the next tick.
    ground_points(3, 4.0);
    mm_queue<follow_waypoint>& trail = b->ai_controller.follow_waypoints;
    // Two points stay 4 m away and the third lies where B stands. The first step drops the two
    // without giving them to C, whose count stays at the 1 from the interaction. The second step
    // hands over the third, which makes 2.
    trail.get(2).local_position = position(*b);
    steer();
    EXPECT_EQ(trail.size(), 1u);
    EXPECT_EQ(c->ai_controller.follow_waypoints.size(), 1u) << "skipped points are not passed on";
    steer();
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(c->ai_controller.follow_waypoints.size(), 2u);
}

TEST_F(follow_trail, a_ladder_entry_is_taken_only_once_the_leader_has_climbed_away)
{
    ASSERT_NE(spawn_blocks({}, {{"ladder_small", follow_ladder_at}, {"ladder_small", ladder_above(follow_ladder_at)}}),
              nullptr);
    follow_waypoint entry;
    entry.kind = follow_waypoint::kind_ladder_attach;
    entry.vehicle_id = vehicle_id;
    entry.voxel_position = follow_ladder_at;
    mm_mat4_f64 body;
    ASSERT_TRUE(session->world().vehicles.get_body_transform(vehicle_id, 0, body));
    // The entry is held in the body's own coordinates. Converting B's place puts it exactly where
    // B stands, so reach plays no part and only the leader's distance decides.
    entry.local_position = math_mat4_f64_inverse_transform_point(body, position(*b));
    mm_queue<follow_waypoint>& trail = b->ai_controller.follow_waypoints;
    c->ai_controller.follow_waypoints.clear();

    // At 1.5 m the leader is still too near: the entry stays in the queue and nothing is attached.
    // At 3 m the same entry is taken.
    leader_at(1.5);
    trail.clear();
    trail.push_back(entry);
    steer();
    EXPECT_EQ(trail.size(), 1u);
    EXPECT_FALSE(b->owner_record->attach_state.vehicle_ladder.is_attached);

    leader_at(3.0);
    steer();
    EXPECT_TRUE(trail.empty());
    // Steering writes only the attachment in the record. The ladder pointer is still to be set by
    // the reconciliation, which therefore has to run before the exit can be tried.
    const c_vehicle_attachment& taken = b->owner_record->attach_state.vehicle_ladder;
    EXPECT_TRUE(taken.is_attached);
    EXPECT_EQ(taken.vehicle_id, vehicle_id);
    EXPECT_EQ(taken.voxel_position.x, follow_ladder_at.x);
    EXPECT_EQ(c->ai_controller.follow_waypoints.size(), 1u);

    // The reconciliation then puts B on the ladder; a ladder exit at B takes it off, and C
    // gets the exit to replay.
    logic->character_reconcile_attachments(&network(), *b, &events);
    ASSERT_NE(b->ladder, nullptr);
    follow_waypoint exit = entry;
    exit.kind = follow_waypoint::kind_ladder_exit;
    // B's place is measured again because the reconciliation may have moved B since the entry was
    // made.
    exit.local_position = math_mat4_f64_inverse_transform_point(body, position(*b));
    exit.exit_local_position = {0.5f, 1.0f, 0.0f};
    exit.exit_push = {0.0f, 0.2f, 0.0f};
    exit.yaw = 0.75f;
    trail.push_back(exit);
    steer();
    EXPECT_EQ(b->ladder, nullptr);
    EXPECT_TRUE(trail.empty());
    EXPECT_EQ(c->ai_controller.follow_waypoints.size(), 2u);
}

TEST_F(follow_trail, a_point_on_a_vehicle_body_follows_the_body)
{
    ASSERT_NE(spawn_blocks({"seat"}, {{"seat", {0, 0, 0}}}), nullptr);
    follow_waypoint point;
    point.kind = follow_waypoint::kind_vehicle;
    point.vehicle_id = vehicle_id;
    point.local_position = {0.0, 1.0, 2.0};
    for (double shift : {0.0, 5.0})
    {
        SCOPED_TRACE(shift);
        // The shift is added to the vehicle's present transform, first 0 and then 5 m along x. The
        // local position stays (0, 1, 2), so the current position has to move by the same 5 m.
        mm_mat4_f64 moved = vehicle->transform;
        math_mat4_f64_translation(moved).x += shift;
        vehicle->set_transform(session->world().physics, moved);
        // The queued physics events are applied before the body's transform is read, so that the
        // expected value and the update both work from the moved body.
        session->world().physics.apply_queued_events();
        mm_mat4_f64 body;
        ASSERT_TRUE(session->world().vehicles.get_body_transform(vehicle_id, 0, body));
        logic->trail_point_update(point, b->tile_x, b->tile_z);
        const mm_vec3_f64 expected = math_mat4_f64_transform_point(body, point.local_position);
        EXPECT_NEAR(point.current_position.x, expected.x, 1e-6);
        EXPECT_NEAR(point.current_position.y, expected.y, 1e-6);
        EXPECT_NEAR(point.current_position.z, expected.z, 1e-6);
    }
    // A body that is gone leaves the point where it was last seen.
    const mm_vec3_f64 kept = point.current_position;
    // The vehicle of one block has no body 7, so the lookup fails and the update must not
    // overwrite the last position.
    point.body_index = 7;
    logic->trail_point_update(point, b->tile_x, b->tile_z);
    EXPECT_EQ(point.current_position.x, kept.x);
}

TEST_F(follow_trail, a_stuck_follower_stops_on_the_host_and_the_other_peers_are_told_once)
{
    host_flag host(true);
    mm_network_api& api = network();
    joined_host_player own(api, *session->journey->player_peer);
    c_network_peer* remote = api.add_peer(follow_remote_peer, 0x0110000100000c41ull);
    remote->state = network_peer_state_joined;
    api.joined_peers.push_back(remote);
    // The events are looked for in current_update further down, so each joined peer needs one
    // before the follow is ended.
    for (c_network_peer* peer : api.joined_peers)
        peer->current_update = peer->outgoing_batched.push_server_to_client_update(3000000, 0);

    leader_at(1.0);
    ground_points(2, 3.0);
    // With the leader at 1 m and two points at 3 m, distance gives B no reason to be lost, so it
    // is the count of 241 stuck ticks that makes it give up.
    b->ai_controller.follow_stuck_ticks = 241;
    steer();
    EXPECT_TRUE(b->ai_controller.follow_lost);
    EXPECT_EQ(b->attachment_state, character_attachment_following) << "the follower only gives up";
    logic->end_lost_follows(api);
    // The second call must find nothing left to end. The single event counted for the remote peer
    // below shows that it sent nothing more.
    logic->end_lost_follows(api);
    EXPECT_EQ(b->attachment_state, character_attachment_none);
    EXPECT_FALSE(b->ai_controller.follow_lost);
    EXPECT_EQ(c->ai_controller.follow_leader, a) << "C now follows A";

    uint32_t remote_events = 0;
    uint32_t own_events = 0;
    for (c_network_peer* peer : api.joined_peers)
        for (const c_server_to_client_event* event : peer->current_update->events.events)
            if (event->kind == c_server_to_client_event_character_follow_character::event_kind)
            {
                // The event names the leader first and the follower second, as the apply call
                // does.
                const auto& follow = static_cast<const c_server_to_client_event_character_follow_character&>(*event);
                EXPECT_EQ(follow.character_id_a, id(*a));
                EXPECT_EQ(follow.character_id_b, id(*b));
                // Other fixtures' peers may stay joined in the shared world; only these two count.
                if (peer == remote)
                    ++remote_events;
                else if (peer == session->journey->player_peer)
                    ++own_events;
            }
    EXPECT_EQ(remote_events, 1u);
    EXPECT_EQ(own_events, 0u) << "the host applied it already";

    // A peer whose copy still follows stops on the event.
    logic->apply_character_follow_character(nullptr, nullptr, nullptr, 0, id(*b), id(*c));
    // The same pair of ids is applied twice. The first call starts the follow; the second finds B
    // already following A and ends it.
    logic->apply_character_follow_character(nullptr, nullptr, nullptr, 0, id(*a), id(*b));
    ASSERT_EQ(b->attachment_state, character_attachment_following);
    logic->apply_character_follow_character(nullptr, nullptr, nullptr, 0, id(*a), id(*b));
    EXPECT_EQ(b->attachment_state, character_attachment_none);

    for (c_network_peer* peer : api.joined_peers)
        peer->current_update = nullptr;
    api.remove_peer(follow_remote_peer);
}

// B leaves the world (despawned, or gone with its peer) while A leads it and C follows it:
// the chain closes over the gap, C inherits B's unwalked points, and neither neighbour is
// left holding B (a tick that read it would touch freed memory).
TEST_F(follow_trail, a_character_that_leaves_the_world_leaves_the_chain_closed_behind_it)
{
    // The trail is laid while B still exists, and C's own is emptied, so the two points found
    // later can only have come from B.
    ground_points(2, 3.0);
    c->ai_controller.follow_waypoints.clear();
    c_scene& world = session->world();
    world.dynamic_objects.remove_object(&session->journey->resources, &world.physics, &world.radios, id(*b));
    world.physics.apply_queued_events();
    // The object is gone, so the helpers that read B's position or steer it must not be called
    // from here on.
    b = nullptr;
    EXPECT_EQ(a->ai_controller.follow_follower, c);
    EXPECT_EQ(c->ai_controller.follow_leader, a);
    EXPECT_EQ(c->ai_controller.follow_waypoints.size(), 2u);

    logic->last_tick = network().network_tick;
    // A's tick and C's step both run after the removal, to show that neither still reaches for B
    // and that C goes on following.
    logic->character_tick(nullptr, session->platform, network(), *a, events);
    logic->follower_steer(*c);
    EXPECT_EQ(c->attachment_state, character_attachment_following);

    // The last leader gone, its follower stops following at its next step.
    world.dynamic_objects.remove_object(&session->journey->resources, &world.physics, &world.radios, id(*a));
    world.physics.apply_queued_events();
    a = nullptr;
    // The link is already null once the leader is removed, so C's next step has to cope with
    // having no leader.
    EXPECT_EQ(c->ai_controller.follow_leader, nullptr);
    logic->follower_steer(*c);
    EXPECT_EQ(c->attachment_state, character_attachment_none);
}
