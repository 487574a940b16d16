/*
 * Drives the smoothing that moves a non-hosting peer's vehicle body towards the transform received
 * from the network. A test sets a target matrix and a target step, then calls the smoothing with
 * step numbers and reads two results: the current transform and the kinematic targets queued in
 * the scene. Before the target step the transform is blended, and from that step on the target is
 * copied. The scene is not stepped here, so queued events pile up and can be counted.
 */
#include "engine/foundation/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "game/vehicle/c_scene_vehicle_body.h"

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
        // Saved first, because the flag is shared by the whole process and TearDown has to restore
        // it.
        was_server = network_is_server();
        network_set_is_server(false);
    }
    void TearDown() override { network_set_is_server(was_server); }

    // The matrix of every kinematic target queued so far, in order.
    std::vector<mm_mat4_f64> queued() const
    {
        // Also checks that what was queued is a kinematic target for the fixture's object, so an
        // event of another kind fails the test that asks for the list.
        std::vector<mm_mat4_f64> out;
        for (mm_physics_scene::event* e : const_cast<mm_physics_scene&>(scene).events)
        {
            auto* target = dynamic_cast<mm_physics_scene::event_set_transform_kinematic*>(e);
            EXPECT_NE(target, nullptr);
            EXPECT_EQ(target->object.get(), &object);
            out.push_back(target->matrix);
        }
        return out;
    }

    bool was_server = false;
    // Declared before the scene, so the scene and the events it holds are destroyed first.
    mm_physics_scene_object_box object{1.0f, {}, 0, 0, {0.5f, 0.5f, 0.5f}, false, false};
    mm_physics_scene scene;
};

// A quarter turn about y, moved to (10, 0, -5).
mm_mat4_f64 turned_and_moved()
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, M_PI / 2);
    // The translation lies in elements 12 to 14, so the tests read x from m[12] and z from m[14].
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
    body.motion_replication.target_step = 5;
    // A reference, so it shows the new transform after each call.
    const mm_mat4_f64& current = body.motion_replication.current_transform;

    // Each step covers 1 / (steps left) of what remains: x runs 2, 4, 6, 8, 10.
    for (uint32_t step = 0; step < 4; ++step)
    {
        body.smooth_to_network_transform(scene, body.physics_object, step);
        // At step 1, for example, x is 2 with 8 left to go; a quarter of that brings it to 4.
        EXPECT_NEAR(current.m[12], 2.0 * (step + 1), 1e-5) << step;
        EXPECT_NEAR(current.m[14], -1.0 * (step + 1), 1e-5) << step;
        EXPECT_EQ(current.m[15], 1.0);
    }
    // Halfway through the turn after the second step (t = 1/5, then 1/4).
    body.smooth_to_network_transform(scene, body.physics_object, 4);
    // One step is left at step 4, so the blend covers the whole remainder. It is still computed,
    // hence the tolerance; the copy from step 5 on is compared as a matrix.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(current.m[i], turned_and_moved().m[i], 1e-6) << i;
    body.smooth_to_network_transform(scene, body.physics_object, 5);
    EXPECT_TRUE(same(current, turned_and_moved())) << "copied from the target step on";
    body.smooth_to_network_transform(scene, body.physics_object, 9);
    EXPECT_TRUE(same(current, turned_and_moved()));

    const std::vector<mm_mat4_f64> targets = queued();
    // Four calls in the loop, then steps 4, 5 and 9. The calls after landing queue a target too.
    ASSERT_EQ(targets.size(), 7u) << "one kinematic target per step";
    EXPECT_TRUE(same(targets.back(), current));
    EXPECT_NEAR(targets[0].m[12], 2.0, 1e-5);
}

TEST_F(vehicle_motion_smoothing, the_first_steps_turn_by_the_shorter_arc)
{
    c_vehicle_motion_replication motion;
    motion.target_transform = turned_and_moved();
    motion.target_step = 2;
    // Two steps remain, so this one covers half. Going the long way round, 270 degrees the other
    // way, half would be 135 degrees, and both the cosine and the sine checked below would be
    // negative.
    motion.smooth_to_network_transform(scene, &object, 0);
    // Half of a quarter turn about y: an eighth turn.
    EXPECT_NEAR(motion.current_transform.m[0], std::cos(M_PI / 4), 1e-6);
    EXPECT_NEAR(motion.current_transform.m[8], std::sin(M_PI / 4), 1e-6);
    EXPECT_NEAR(motion.current_transform.m[5], 1.0, 1e-6);
}

TEST_F(vehicle_motion_smoothing, past_or_without_a_target_step_the_target_is_copied_whole)
{
    // Step 3 is past a target step of 0 and equal to one of 3; both cases take the copy.
    for (uint32_t target_step : {0u, 3u})
    {
        c_vehicle_motion_replication motion;
        motion.target_transform = turned_and_moved();
        motion.target_transform.m[3] = 0.25; // copied as it is, odd last row included
        motion.target_transform.m[15] = 2.0;
        motion.target_step = target_step;
        motion.smooth_to_network_transform(scene, &object, 3);
        EXPECT_TRUE(same(motion.current_transform, motion.target_transform)) << target_step;
    }
    // One event from each of the two motions, which share the scene.
    EXPECT_EQ(queued().size(), 2u);
}

TEST_F(vehicle_motion_smoothing, the_host_and_a_broken_target_queue_nothing)
{
    c_vehicle_motion_replication motion;
    motion.target_transform = turned_and_moved();
    motion.target_step = 4;
    // The host neither moves the transform nor queues anything, whether the step lies before the
    // target step (0) or past it (9).
    network_set_is_server(true);
    motion.smooth_to_network_transform(scene, &object, 0);
    motion.smooth_to_network_transform(scene, &object, 9);
    EXPECT_TRUE(same(motion.current_transform, mm_mat4_f64{}));
    EXPECT_TRUE(scene.events.empty());

    network_set_is_server(false);
    // One NaN, here in the y translation, rejects the target on the blending path as well as on
    // the copying path, so the current transform keeps its starting value.
    motion.target_transform.m[13] = std::numeric_limits<double>::quiet_NaN();
    motion.smooth_to_network_transform(scene, &object, 0);
    motion.smooth_to_network_transform(scene, &object, 9);
    EXPECT_TRUE(same(motion.current_transform, mm_mat4_f64{}));
    EXPECT_TRUE(scene.events.empty());

    // Without a physics object the step still happens, but nothing is queued.
    motion.target_transform = turned_and_moved();
    motion.smooth_to_network_transform(scene, nullptr, 9);
    EXPECT_TRUE(same(motion.current_transform, turned_and_moved()));
    EXPECT_TRUE(scene.events.empty());
}
} // namespace
