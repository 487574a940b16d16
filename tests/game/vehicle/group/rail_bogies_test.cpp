/*
 * Drives a bogie over a small Y of track and checks when it takes a segment, moves to the next
 * one, leaves the rails, and what goes out to peers. The usual path is one tick to attach, then a
 * change of box position, switch, hinge or speed, then a second tick that acts on it. The outcome
 * is read from the slider pointer, which is null while no joint holds the bogie, from the node
 * pair, and from the events gathered for the remote peer. Each case in a table builds its own rig,
 * since attachment and cooldown carry over between ticks.
 */
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "engine/net/events/server_to_client_events_vehicle.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "tests/support/rail_bogie_rig.h"
#include "game/world/rails/c_rail_network.h"
#include "tests/support/vehicle_group_fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace
{

// A Y of track: 0 → 1 straight along +x for 10 m, then from 1 one branch toward +z (2) and
// one toward -z (3); node 1 is the switch.
struct y_network : c_rail_network
{
    // Nodes are numbered in the order they are added, and connect refers to those numbers, so
    // reordering the add_node calls would change every expected node index below. update_edges
    // comes last because it works from the finished connections.
    y_network()
    {
        add_node({0.0, 0.0, 0.0});
        add_node({10.0, 0.0, 0.0});
        add_node({20.0, 0.0, 5.0});
        add_node({20.0, 0.0, -5.0});
        connect(0, 1);
        connect(1, 2);
        connect(1, 3);
        update_edges();
    }
};

using rail_rig = rail_bogie_rig<y_network>;

TEST(rail_bogies, a_free_bogie_takes_the_track_it_sits_on_facing_along_it)
{
    rail_rig rig;
    rig.tick();
    ASSERT_NE(rig.b->slider, nullptr);
    EXPECT_EQ(rig.b->rail_node_current, 0u);
    EXPECT_EQ(rig.b->rail_node_next, 1u);
    // The segment runs from x = 0 to x = 10 at constant y and z, so its unit direction is exactly
    // (1, 0, 0) and an exact compare holds.
    EXPECT_EQ(rig.b->rail_direction.x, 1.0f);
    // One event to the remote peer in an update, none to the local one.
    EXPECT_EQ(rig.local_update.events.events.size(), 0u);
    ASSERT_EQ(rig.remote_update.events.events.size(), 1u);
    const auto* sent = rig.last_event();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->value_a, 7u);
    // value_e is an integer field holding the bits of a float. Converting it by value would give
    // 1065353216 instead of 1.0, so the bits are reinterpreted.
    EXPECT_EQ(std::bit_cast<float>(sent->value_e), 1.0f);
    EXPECT_TRUE(sent->flag);

    // The joint holds the bogie on the rail against gravity in the real scene.
    for (int i = 0; i < 30; ++i)
        rig.scene.step();
    // The track lies at y = 0 and the box centre rides half a metre above it. Without the joint,
    // thirty steps of free fall would carry y well out of the 0.02 tolerance.
    const mm_vec3_f64 at = math_mat4_f64_translation(rig.b->box->get_transform());
    EXPECT_NEAR(at.y, 0.5, 0.02);
    EXPECT_NEAR(at.z, 0.0, 0.02);

    // A bogie facing across the track, or still cooling down, takes none.
    struct free_case
    {
        const char* name;
        int32_t rotation[9];
        uint32_t cooldown;
        bool takes;
    };
    // The second rotation is a quarter turn about y, which puts the bogie's facing at right angles
    // to the rail. The third faces correctly, so the cooldown alone keeps it off.
    const free_case cases[] = {
        {"facing along +x", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, true},
        {"facing across the track", {0, 0, -1, 0, 1, 0, 1, 0, 0}, 0, false},
        {"cooling down", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 3, false},
    };
    for (const free_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rail_rig fresh;
        for (int i = 0; i < 9; ++i)
            fresh.b->rotation[i] = c.rotation[i];
        fresh.b->rail_cooldown = c.cooldown;
        fresh.tick();
        EXPECT_EQ(fresh.b->slider != nullptr, c.takes);
        if (c.cooldown > 0)
        {
            // A tick counts the cooldown down by one, here 3 to 2, and does not attach while doing
            // so.
            EXPECT_EQ(fresh.b->rail_cooldown, c.cooldown - 1);
        }
    }
    // Facing -x on the same track it takes the reverse segment.
    rail_rig reverse;
    // A half turn about y negates x and z. The same piece of track is then entered as 1 to 0, so
    // the node pair records the direction of travel as well as the place.
    const int32_t back[9] = {-1, 0, 0, 0, 1, 0, 0, 0, -1};
    for (int i = 0; i < 9; ++i)
        reverse.b->rotation[i] = back[i];
    reverse.tick();
    ASSERT_NE(reverse.b->slider, nullptr);
    EXPECT_EQ(reverse.b->rail_node_current, 1u);
    EXPECT_EQ(reverse.b->rail_node_next, 0u);
}

TEST(rail_bogies, past_an_end_by_more_than_a_tenth_the_bogie_moves_on_or_derails)
{
    struct end_case
    {
        const char* name;
        double x;
        double z;
        uint8_t switch_flag;
        uint32_t current;
        uint32_t next;
        bool on_track;
    };
    // The straight is 10 m long, so 10.099 is still inside the 0.1 slack and 10.11 is beyond it;
    // the same margin applies below zero. The slack keeps a bogie near a node from flipping
    // between segments. In the dead-end row the node pair is not compared, but its current node of
    // 0 still feeds the event count below.
    const end_case cases[] = {
        {"within the slack past B", 10.099, 0.0, 0, 0, 1, true},
        {"past B, switch clear: the -z branch", 10.11, 0.0, 0, 1, 3, true},
        {"past B, switch set: the +z branch", 10.11, 0.0, 1, 1, 2, true},
        {"within the slack before A", -0.099, 0.0, 0, 0, 1, true},
        {"past A: dead end", -0.11, 0.0, 0, 0, 1, false},
    };
    for (const end_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rail_rig rig;
        rig.rails.set_switch_flag(1, c.switch_flag);
        // The first tick attaches the bogie to 0 to 1, so the second has a segment to run off.
        rig.tick();
        ASSERT_NE(rig.b->slider, nullptr);
        rig.set_box(c.x, 0.5, c.z);
        rig.tick();
        EXPECT_EQ(rig.b->slider != nullptr, c.on_track);
        if (c.on_track)
        {
            EXPECT_EQ(rig.b->rail_node_current, c.current);
            EXPECT_EQ(rig.b->rail_node_next, c.next);
        }
        // Every change went out, as its own event.
        const uint32_t changes = (c.current != 0 || !c.on_track) ? 2u : 1u;
        EXPECT_EQ(rig.remote_update.events.events.size(), changes);
        EXPECT_EQ(rig.last_event()->flag, c.on_track);
    }

    // Off the far end of a branch (a dead end) the bogie derails; rolling back past the
    // branch's start it returns onto the straight.
    rail_rig rig;
    rig.rails.set_switch_flag(1, 1);
    rig.tick();
    rig.set_box(10.11, 0.5, 0.0);
    rig.tick();
    ASSERT_EQ(rig.b->rail_node_next, 2u);
    // The branch points along about (0.894, 0.447) in x and z. From its start at (10, 0) the box
    // is offset by (-0.2, -0.1), which projects to about -0.22 m, past the 0.1 slack.
    rig.set_box(9.8, 0.5, -0.1);
    rig.tick();
    ASSERT_NE(rig.b->slider, nullptr);
    EXPECT_EQ(rig.b->rail_node_current, 0u);
    EXPECT_EQ(rig.b->rail_node_next, 1u);
}

TEST(rail_bogies, derail_angle_narrows_with_speed_and_needs_vehicle_damage)
{
    struct derail_case
    {
        float speed;
        float angle_degrees;
        bool damage;
        bool derails;
    };
    // Paired rows bracket the limit: between 26.5 and 27.5 degrees at 10 m/s and between 13 and 14
    // at 40 m/s. Standing still gives the same bracket as 10 m/s, so the limit does not widen
    // further at low speed. The 60 degree row shows that with damage off even a large angle keeps
    // the bogie on.
    const derail_case cases[] = {
        {10.0f, 26.5f, true, false}, {10.0f, 27.5f, true, true},  {40.0f, 13.0f, true, false},
        {40.0f, 14.0f, true, true},  {40.0f, 60.0f, false, false}, {0.0f, 26.5f, true, false},
        {0.0f, 27.5f, true, true},
    };
    for (const derail_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s at " << c.angle_degrees << " degrees");
        rail_rig rig;
        rig.tick();
        ASSERT_NE(rig.b->slider, nullptr);
        // The vehicle body, held still and turned about the vertical pivot by the angle.
        const double angle = double(c.angle_degrees) * 3.141592653589793 / 180.0;
        mm_physics_scene_object* carriage =
            rig.scene.create_box({2.0, 1.5, 0.0}, {0.5f, 0.25f, 0.5f}, 0.0f, 0, 0, false, false);
        rig.scene.apply_queued_events();
        mm_mat4_f64 turned;
        // Just the four entries of a turn about y are written; the rest rely on a new matrix being
        // the identity.
        turned.m[0] = std::cos(angle), turned.m[2] = -std::sin(angle);
        turned.m[8] = std::sin(angle), turned.m[10] = std::cos(angle);
        math_mat4_f64_translation(turned) = {2.0, 1.5, 0.0};
        rig.scene.set_transform(carriage, turned);
        // The pivot turns about the vertical: the bogie's own y axis points down, the
        // carriage's up.
        mm_mat4_f64 pivot_on_bogie;
        // The z axes of the two pivot frames are +y on the bogie and -y on the carriage. As the
        // bogie's y points down, both give the same world direction, and the offsets meet at one
        // height: 0.5 + 0.5 = 1.0 from the bogie and 1.5 - 0.5 = 1.0 from the carriage.
        pivot_on_bogie.m[5] = 0.0, pivot_on_bogie.m[6] = -1.0;
        pivot_on_bogie.m[9] = 1.0, pivot_on_bogie.m[10] = 0.0;
        mm_mat4_f64 pivot_on_carriage;
        pivot_on_carriage.m[5] = 0.0, pivot_on_carriage.m[6] = 1.0;
        pivot_on_carriage.m[9] = -1.0, pivot_on_carriage.m[10] = 0.0;
        math_mat4_f64_translation(pivot_on_bogie) = {0.0, -0.5, 0.0};
        math_mat4_f64_translation(pivot_on_carriage) = {0.0, -0.5, 0.0};
        rig.b->hinge =
            rig.scene.create_constraint_hinge(rig.b->box, carriage, pivot_on_bogie, pivot_on_carriage, true);
        rig.scene.apply_queued_events();
        rig.scene.step();
        // The hinge reports radians, and its sign depends on the pivot frames, so the magnitude is
        // compared. The 0.005 tolerance is about 0.3 degrees, smaller than the one degree between
        // paired rows.
        ASSERT_NEAR(std::fabs(rig.b->hinge->get_value()), angle, 0.005) << "the pivot reads the turn";
        // Set after the step, so the physics cannot alter the speed before the tick reads it.
        rig.b->box->linear_velocity = {c.speed, 0.0f, 0.0f};
        rig.tick(c.damage);
        EXPECT_EQ(rig.b->slider == nullptr, c.derails);
        // Since the cooldown loses one per tick, 120 keeps a derailed bogie from taking the track
        // again at once.
        EXPECT_EQ(rig.b->rail_cooldown, c.derails ? 120u : 0u);
        rig.scene.destroy_constraint_hinge(rig.b->hinge);
        // The bogie holds a plain pointer, so it is cleared to leave nothing pointing at the
        // destroyed hinge when the rig goes away.
        rig.b->hinge = nullptr;
    }
}

TEST(rail_bogies, peers_that_do_not_host_only_store_the_state)
{
    rail_rig rig;
    rig.tick(true, false);
    EXPECT_EQ(rig.b->slider, nullptr);
    EXPECT_EQ(rig.remote_update.events.events.size(), 0u);

    // The first flag is the attached state to store; the second, false here, stops a slider from
    // being built. The point and direction are kept all the same.
    rig.group.set_bogie_track_joint(rig.scene, {0, 0, 0}, {1.0, 2.0, 3.0}, {0.0f, 0.0f, 1.0f}, true, false);
    EXPECT_EQ(rig.b->slider, nullptr);
    EXPECT_EQ(rig.b->rail_attached, 1);
    EXPECT_EQ(rig.b->rail_point.y, 2.0);
    EXPECT_EQ(rig.b->rail_direction.z, 1.0f);
    rig.group.set_bogie_track_joint(rig.scene, {0, 0, 0}, {}, {0.0f, 0.0f, 1.0f}, false, false);
    EXPECT_EQ(rig.b->rail_attached, 0);
    // No bogie at the voxel: nothing happens.
    rig.group.set_bogie_track_joint(rig.scene, {5, 0, 0}, {}, {}, true, true);
    EXPECT_EQ(rig.b->slider, nullptr);
}

} // namespace
