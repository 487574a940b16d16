/*
 * Checks how buffered motion states are played back on a peer that does not host. Each step
 * advances the playback time, blends the two oldest states and queues one kinematic target in the
 * physics scene, dropping the oldest state once its gap has been passed. The fixture holds the
 * scene, the buffer and a parent lookup, and its play helper runs one step and returns the queued
 * matrix. Most tests put states straight into the buffer, while the checks made by push are tested
 * on separate buffers.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "game/data/motion_state_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Builds a state at (x, 0, 0) with a turn about y in radians. It names no parent, so the transform
// itself is what gets played.
motion_state_snapshot state(uint32_t tick, double x, double turn_about_y = 0.0)
{
    motion_state_snapshot s;
    s.tick = tick;
    math_mat4_f64_set_rotation_y(s.transform, turn_about_y);
    math_mat4_f64_translation(s.transform) = {x, 0.0, 0.0};
    return s;
}

// Playback as a peer that does not host; the process-wide flag is put back afterwards.
class motion_state_playback : public testing::Test
{
protected:
    void SetUp() override
    {
        // The flag is shared by the whole process and a host does not play states back, so it must
        // be off for these tests and restored for those that follow.
        was_server = network_is_server();
        network_set_is_server(false);
    }
    void TearDown() override { network_set_is_server(was_server); }

    // Goes around push and its checks, so a test can also hold duplicate or late ticks.
    void fill(std::initializer_list<motion_state_snapshot> states)
    {
        for (const motion_state_snapshot& s : states)
            buffer.snapshots.push_back(s);
    }

    // One playback step; the kinematic target it queued, if any.
    bool play(mm_mat4_f64& out)
    {
        // Events from the previous step are cleared first, so whatever is in the queue afterwards
        // was queued by this one.
        scene.events.clear();
        interpolate_motion_state(scene, buffer, &object, lookup);
        if (scene.events.empty())
            return false;
        auto* e = dynamic_cast<mm_physics_scene::event_set_transform_kinematic*>(scene.events.get(0));
        EXPECT_NE(e, nullptr);
        EXPECT_EQ(scene.events.size(), 1u);
        out = e->matrix;
        return true;
    }

    bool was_server = false;
    mm_physics_scene_object_box object{1.0f, {}, 0, 0, {0.5f, 0.5f, 0.5f}, false, false};
    mm_physics_scene scene;
    motion_state_buffer buffer;
    // Left empty except in the parent test, because the other states name no parent.
    motion_state_parent_lookup lookup;
};

TEST_F(motion_state_playback, the_rate_keeps_about_four_states_buffered)
{
    struct row
    {
        uint32_t states;
        uint32_t spacing;
        float playback;
        float want_playback;
        uint32_t want_states;
    };
    // Worked through for the first row: 1 + 0.01 * (2 - 4) + 0.01 * (10 - 0) / 10 = 0.99. In the
    // fifth row the sum is 1 - 0.01 - 0.99 = 0, which is raised to 0.75; 100.75 then loses the
    // one-tick gap and leaves 99.75. In the last row 1 + 3.96 + 0.01 = 4.97 is cut to 4.
    const row rows[] = {
        // rate = 1 + 0.01 (n - 4) + 0.01 (gap - playback) / gap
        {2, 10, 0.0f, 0.99f, 2},
        {10, 10, 0.0f, 1.07f, 10},
        {4, 10, 5.0f, 5.0f + 1.005f, 4},
        // One tick apart, four states: the oldest goes and about 0.01 is carried over.
        {4, 1, 0.0f, 1.01f - 1.0f, 3},
        // Far past the gap: at least 0.75, and one state at most goes per call.
        {3, 1, 100.0f, 100.0f + 0.75f - 1.0f, 2},
        // A flood: at most 4 ticks per call.
        {400, 1000, 0.0f, 4.0f, 400},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.states << " states " << r.spacing << " apart from " << r.playback);
        // The buffer is shared by the rows, so both the states and the playback time are set anew.
        buffer.snapshots.clear();
        for (uint32_t i = 0; i < r.states; ++i)
            buffer.snapshots.push_back(state(100 + i * r.spacing, double(i)));
        buffer.playback = r.playback;
        mm_mat4_f64 out;
        EXPECT_TRUE(play(out));
        EXPECT_FLOAT_EQ(buffer.playback, r.want_playback);
        EXPECT_EQ(buffer.snapshots.size(), r.want_states);
    }
}

TEST_F(motion_state_playback, the_transform_blends_the_two_oldest_states)
{
    fill({state(0, 0.0), state(10, 10.0, M_PI / 2)});
    mm_mat4_f64 out;
    ASSERT_TRUE(play(out));
    // Two states give a rate of 0.99, so the first step lands 0.99 ticks into a gap of 10. The
    // object is then at x = 0.99 and has turned 8.91 of the 90 degrees.
    const float t = 0.99f / 10.0f;
    EXPECT_NEAR(out.m[12], 10.0 * double(t), 1e-12);
    EXPECT_NEAR(out.m[0], std::cos(M_PI / 2 * t), 1e-6);
    EXPECT_NEAR(out.m[8], std::sin(M_PI / 2 * t), 1e-6);
    // These elements and m[15] form the bottom row, which must stay exactly 0, 0, 0, 1 after
    // blending.
    for (int i : {3, 7, 11})
        EXPECT_EQ(out.m[i], 0.0);
    EXPECT_EQ(out.m[15], 1.0);

    // With one state left the object rests on it, unchanged.
    buffer.snapshots.pop_front();
    // An odd value in the bottom row shows that a lone state is passed on as it is; rebuilding it
    // from rotation and position would lose the 0.5.
    buffer.snapshots.get(0).transform.m[3] = 0.5;
    ASSERT_TRUE(play(out));
    EXPECT_FALSE(math_mat4_f64_not_equal(out, buffer.snapshots.get(0).transform));
    EXPECT_EQ(buffer.playback, 0.0f);

    buffer.snapshots.clear();
    EXPECT_FALSE(play(out)) << "nothing to play";
}

TEST_F(motion_state_playback, states_relative_to_a_parent_follow_it_when_it_is_found)
{
    mm_mat4_f64 parent;
    math_mat4_f64_set_rotation_y(parent, M_PI / 2);
    math_mat4_f64_translation(parent) = {100.0, 5.0, 0.0};
    lookup = [&](uint32_t id, uint32_t sub_id, mm_mat4_f64& out) {
        EXPECT_EQ(sub_id, 3u);
        // Returning false reports that the parent is not found, which is the case for id 8 below.
        if (id != 7)
            return false;
        out = parent;
        return true;
    };
    motion_state_snapshot on_parent = state(0, 1.0);
    on_parent.parent_id = 7;
    on_parent.parent_sub_id = 3;
    on_parent.local_position = {1.0f, 0.0f, 0.0f};
    motion_state_snapshot lost = on_parent;
    lost.tick = 10;
    lost.parent_id = 8; // gone: its own recorded position (1, 0, 0) counts
    fill({on_parent, lost});
    // The step adds 1 - 0.02 + 0.006 = 0.986, so playback reaches 4.986 and t is about 0.499,
    // close to the middle of the gap.
    buffer.playback = 4.0f;

    mm_mat4_f64 out;
    ASSERT_TRUE(play(out));
    const double t = double(buffer.playback / 10.0f);
    ASSERT_NEAR(t, 0.5, 0.01);
    // The parent puts local (1, 0, 0) at (100, 5, -1); the lost one stays at (1, 0, 0).
    EXPECT_NEAR(out.m[12], 100.0 + (1.0 - 100.0) * t, 1e-5);
    EXPECT_NEAR(out.m[13], 5.0 - 5.0 * t, 1e-5);
    EXPECT_NEAR(out.m[14], -1.0 + t, 1e-5);
    EXPECT_NEAR(out.m[0], 1.0, 1e-12) << "the rotation never takes the parent's";
}

TEST_F(motion_state_playback, duplicate_and_late_ticks_stay_finite_and_drain)
{
    // As a peer might send them, straight into the buffer.
    fill({state(50, 0.0), state(50, 1.0), state(40, 2.0), state(40, 3.0), state(52, 4.0)});
    mm_mat4_f64 out;
    // Equal and backward ticks make gaps of 0 and below, where a plain division by the gap would
    // give infinities or NaN. Thirty steps are ample for draining five states down to the last
    // one.
    for (int call = 0; call < 30; ++call)
    {
        ASSERT_TRUE(play(out));
        for (double v : out.m)
            ASSERT_TRUE(std::isfinite(v)) << "call " << call;
        ASSERT_TRUE(std::isfinite(buffer.playback));
    }
    EXPECT_EQ(buffer.snapshots.size(), 1u);

    // Through push they never get in.
    motion_state_buffer checked;
    // push accepts a state when its tick is newer than the last one and its numbers are finite.
    // Ticks 50 and 49 are refused after 50, and so are an infinite transform and a NaN local
    // position, which leaves two states.
    EXPECT_TRUE(checked.push(state(50, 0.0)));
    EXPECT_FALSE(checked.push(state(50, 1.0)));
    EXPECT_FALSE(checked.push(state(49, 1.0)));
    EXPECT_TRUE(checked.push(state(51, 1.0)));
    motion_state_snapshot broken = state(52, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(checked.push(broken));
    broken = state(52, 0.0);
    broken.local_position.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(checked.push(broken));
    EXPECT_EQ(checked.snapshots.size(), 2u);

    // The tick counter may wrap.
    motion_state_buffer wrapping;
    EXPECT_TRUE(wrapping.push(state(0xfffffffe, 0.0)));
    // From 0xfffffffe to 3 is five ticks forward across the wrap; a plain "greater than" would
    // refuse it.
    EXPECT_TRUE(wrapping.push(state(3, 1.0)));
    // With the two states above, this offers two more than the buffer may hold, and the size must
    // stop at the limit.
    for (uint32_t i = 0; i < motion_state_buffer::max_snapshots; ++i)
        wrapping.push(state(4 + i, 1.0));
    EXPECT_EQ(wrapping.snapshots.size(), motion_state_buffer::max_snapshots);
}

TEST_F(motion_state_playback, the_host_neither_advances_nor_empties_the_buffer)
{
    network_set_is_server(true);
    fill({state(0, 0.0), state(1, 1.0), state(2, 2.0)});
    buffer.playback = 0.5f;
    mm_mat4_f64 out;
    // Three states one tick apart would lose one in a step on a client, so unchanged counts show
    // that the host returns before doing anything.
    EXPECT_FALSE(play(out));
    EXPECT_EQ(buffer.snapshots.size(), 3u);
    EXPECT_EQ(buffer.playback, 0.5f);
}
} // namespace
