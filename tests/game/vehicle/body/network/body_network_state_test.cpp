/*
 * Covers how a vehicle body on a peer follows the transforms it receives, and how the records of
 * peers are removed. A target with its tick goes in, smoothing steps move the previous transform
 * towards it, and each accepted step with a physics object queues one kinematic target in the
 * scene. The tests read that queue directly, and as the scene is not stepped, events pile up over
 * a whole test. The fixture clears the process-wide server flag first, because the smoothing does
 * nothing on a host.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Runs as a peer that does not host; the process-wide flag is put back afterwards.
class vehicle_motion_smoothing : public testing::Test
{
protected:
    void SetUp() override
    {
        // The old value must be read before the flag is overwritten, or TearDown would have
        // nothing to restore.
        was_server = network_is_server();
        network_set_is_server(false);
    }
    void TearDown() override { network_set_is_server(was_server); }

    // The matrix of every kinematic target queued so far, in order.
    std::vector<mm_mat4_f64> queued() const
    {
        std::vector<mm_mat4_f64> out;
        for (mm_physics_scene::event* e : const_cast<mm_physics_scene&>(scene).events)
        {
            // The cast gives null for another kind of event, so an unexpected one is reported.
            auto* target = dynamic_cast<mm_physics_scene::event_set_transform_kinematic*>(e);
            EXPECT_NE(target, nullptr);
            EXPECT_EQ(target->object.get(), &object);
            out.push_back(target->matrix);
        }
        return out;
    }

    bool was_server = false;
    // Declared before the scene and therefore destroyed after it, so the object outlives queued
    // events that refer to it.
    mm_physics_scene_object_box object{1.0f, {}, 0, 0, {0.5f, 0.5f, 0.5f}, false, false};
    mm_physics_scene scene;
};

// A quarter turn about y, moved to (10, 0, -5).
mm_mat4_f64 turned_and_moved()
{
    mm_mat4_f64 m;
    // The rotation is set first and the translation last, so the position holds whatever the
    // rotation call writes there.
    math_mat4_f64_set_rotation_y(m, M_PI / 2);
    math_mat4_f64_translation(m) = {10.0, 0.0, -5.0};
    return m;
}

bool same(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    return !math_mat4_f64_not_equal(a, b);
}

TEST_F(vehicle_motion_smoothing, a_body_glides_to_its_target_and_lands_exactly_on_it)
{
    c_scene_vehicle_body body;
    body.physics_object = &object;
    body.motion_replication.target_transform = turned_and_moved();
    body.motion_replication.network_tick = 5;
    const mm_mat4_f64& current = body.motion_replication.previous_transform;

    // Each step covers 1 / (steps left) of what remains: x runs 2, 4, 6, 8, 10.
    for (uint32_t step = 0; step < 4; ++step)
    {
        body.smooth_to_network_transform(scene, body.physics_object, step);
        EXPECT_NEAR(current.m[12], 2.0 * (step + 1), 1e-5) << step;
        // z covers -5 in five steps, so it moves by -1 each time, in line with x.
        EXPECT_NEAR(current.m[14], -1.0 * (step + 1), 1e-5) << step;
        EXPECT_EQ(current.m[15], 1.0);
    }
    // Halfway through the turn after the second step (t = 1/5, then 1/4).
    body.smooth_to_network_transform(scene, body.physics_object, 4);
    // The fifth step covers 1 / (5 - 4), the whole remainder. It gets there by blending, so a
    // small tolerance is needed.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(current.m[i], turned_and_moved().m[i], 1e-6) << i;
    // From tick 5 on the target is copied instead of blended, which is why an exact match can be
    // asked for.
    body.smooth_to_network_transform(scene, body.physics_object, 5);
    EXPECT_TRUE(same(current, turned_and_moved())) << "copied from the network tick on";
    body.smooth_to_network_transform(scene, body.physics_object, 9);
    EXPECT_TRUE(same(current, turned_and_moved()));

    const std::vector<mm_mat4_f64> targets = queued();
    // Four steps in the loop, one that lands and two after the network tick make seven.
    ASSERT_EQ(targets.size(), 7u) << "one kinematic target per step";
    EXPECT_TRUE(same(targets.back(), current));
    EXPECT_NEAR(targets[0].m[12], 2.0, 1e-5);
}

TEST_F(vehicle_motion_smoothing, the_first_steps_turn_by_the_shorter_arc)
{
    c_body_network_state motion;
    motion.target_transform = turned_and_moved();
    // At tick 0 with the target at tick 2, the step covers 1 / 2 of the way from the identity.
    motion.network_tick = 2;
    motion.smooth_to_network_transform(scene, &object, 0);
    // Half of a quarter turn about y: an eighth turn.
    EXPECT_NEAR(motion.previous_transform.m[0], std::cos(M_PI / 4), 1e-6);
    // The sign tells the direction. Half of the long way round would be 135 degrees the other way,
    // with negative values here and in element 0.
    EXPECT_NEAR(motion.previous_transform.m[8], std::sin(M_PI / 4), 1e-6);
    EXPECT_NEAR(motion.previous_transform.m[5], 1.0, 1e-6);
}

TEST_F(vehicle_motion_smoothing, past_or_without_a_network_tick_the_target_is_copied_whole)
{
    // Zero stands for having no tick, and 3 equals the current tick; both leave no steps to spread
    // the motion over.
    for (uint32_t network_tick : {0u, 3u})
    {
        c_body_network_state motion;
        motion.target_transform = turned_and_moved();
        motion.target_transform.m[3] = 0.25; // copied as it is, odd last row included
        motion.target_transform.m[15] = 2.0;
        motion.network_tick = network_tick;
        motion.smooth_to_network_transform(scene, &object, 3);
        EXPECT_TRUE(same(motion.previous_transform, motion.target_transform)) << network_tick;
    }
    // The scene is shared by both rounds of the loop, and each queued one target.
    EXPECT_EQ(queued().size(), 2u);
}

TEST_F(vehicle_motion_smoothing, the_host_and_a_broken_target_queue_nothing)
{
    c_body_network_state motion;
    motion.target_transform = turned_and_moved();
    motion.network_tick = 4;
    network_set_is_server(true);
    // Tick 0 lies before the network tick and 9 after it, so both the blending and the copying
    // path are tried on the host.
    motion.smooth_to_network_transform(scene, &object, 0);
    motion.smooth_to_network_transform(scene, &object, 9);
    EXPECT_TRUE(same(motion.previous_transform, mm_mat4_f64{}));
    EXPECT_TRUE(scene.events.empty());

    // Back to a peer, so that what stops the next steps is the broken target and not the host
    // flag.
    network_set_is_server(false);
    // One bad element is enough to reject the whole matrix.
    motion.target_transform.m[13] = std::numeric_limits<double>::quiet_NaN();
    motion.smooth_to_network_transform(scene, &object, 0);
    motion.smooth_to_network_transform(scene, &object, 9);
    EXPECT_TRUE(same(motion.previous_transform, mm_mat4_f64{}));
    EXPECT_TRUE(scene.events.empty());

    // Without a physics object the step still happens, but nothing is queued.
    motion.target_transform = turned_and_moved();
    motion.smooth_to_network_transform(scene, nullptr, 9);
    EXPECT_TRUE(same(motion.previous_transform, turned_and_moved()));
    EXPECT_TRUE(scene.events.empty());
}

TEST(body_network_state, a_new_record_is_identity_and_the_first_target_snaps)
{
    c_body_network_state state;
    for (const mm_mat4_f64* m : {&state.world_transform, &state.previous_transform, &state.target_transform,
                                 &state.relative_transform})
        EXPECT_TRUE(same(*m, mm_mat4_f64{}));
    EXPECT_TRUE(state.peer_states.empty());
    EXPECT_EQ(state.network_tick, 0u);
    EXPECT_EQ(state.initialised, 0);

    state.set_network_target(40, turned_and_moved());
    // The first target also becomes the previous transform, so a new body appears in place and
    // does not glide in from the origin.
    EXPECT_TRUE(same(state.previous_transform, turned_and_moved()));
    EXPECT_TRUE(same(state.target_transform, turned_and_moved()));
    EXPECT_EQ(state.network_tick, 40u);
    EXPECT_EQ(state.initialised, 1);

    // Later targets leave the previous transform to the smoothing.
    mm_mat4_f64 moved;
    math_mat4_f64_translation(moved) = {0.0, 3.0, 0.0};
    state.set_network_target(44, moved);
    EXPECT_TRUE(same(state.previous_transform, turned_and_moved()));
    EXPECT_TRUE(same(state.target_transform, moved));
    EXPECT_EQ(state.network_tick, 44u);

    // A broken target changes nothing, not even the tick.
    mm_mat4_f64 broken = moved;
    broken.m[0] = std::numeric_limits<double>::infinity();
    state.set_network_target(50, broken);
    EXPECT_TRUE(same(state.target_transform, moved));
    // The matrix is checked before anything is stored; otherwise the new tick would be paired with
    // the old target.
    EXPECT_EQ(state.network_tick, 44u);

    c_body_network_state fresh;
    fresh.set_network_target(1, broken);
    EXPECT_EQ(fresh.initialised, 0) << "a broken first target does not count as the first";
}

TEST(body_network_state, removing_a_peer_takes_its_first_record_and_keeps_the_order)
{
    c_body_network_state state;
    for (uint16_t peer : {3, 5, 3})
    {
        c_vehicle_body_peer_state record;
        record.peer_id = peer;
        // Gives the records ticks 100, 101 and 102, so the two entries for peer 3 can be told
        // apart.
        record.next_tick = 100u + state.peer_states.size();
        state.peer_states.push_back(record);
    }
    state.remove_peer_state(3);
    ASSERT_EQ(state.peer_states.size(), 2u);
    EXPECT_EQ(state.peer_states.get(0).peer_id, 5);
    EXPECT_EQ(state.peer_states.get(1).peer_id, 3);
    // Tick 102 shows that the earlier record of peer 3 went and the later one stayed behind peer
    // 5.
    EXPECT_EQ(state.peer_states.get(1).next_tick, 102u);

    // An unknown peer leaves the list as it is.
    state.remove_peer_state(9);
    EXPECT_EQ(state.peer_states.size(), 2u);

    state.remove_peer_state(5);
    state.remove_peer_state(3);
    EXPECT_TRUE(state.peer_states.empty());
    EXPECT_EQ(state.peer_states.get_capacity(), 0u) << "the last removal frees the storage";
}
} // namespace
