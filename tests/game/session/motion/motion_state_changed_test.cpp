#include "game/session/motion/motion_state_changed.h"

#include <gtest/gtest.h>

// The tolerance a vehicle body is re-sent by: 0.002 m of translation and 0.001 of each basis
// vector per tick of interval, compared on the squares.

namespace
{

struct changed_case
{
    const char* name;
    uint32_t interval;
    // Added to the sent transform's element.
    int element;
    double offset;
    bool changed;
};

} // namespace

TEST(motion_state_changed, moves_beyond_the_tolerance_of_the_interval_count_as_changed)
{
    const changed_case cases[] = {
        {"unmoved", 5, 12, 0.0, false},
        {"just within 1 cm at 5 ticks", 5, 12, 0.0099, false},
        {"just beyond 1 cm at 5 ticks", 5, 13, 0.0101, true},
        {"backwards beyond 1 cm", 5, 14, -0.0101, true},
        {"a basis vector within 0.005", 5, 0, 0.0049, false},
        {"a basis vector beyond 0.005", 5, 0, 0.0051, true},
        {"the third basis vector beyond 0.005", 5, 10, -0.0051, true},
        {"1.44 m at 720 ticks", 720, 12, 1.43, false},
        {"beyond 1.44 m at 720 ticks", 720, 12, 1.45, true},
        {"any move at interval 0", 0, 12, 1e-9, true},
        {"any turn at interval 0", 0, 5, 1e-9, true},
        {"nothing at interval 0", 0, 12, 0.0, false},
    };
    for (const changed_case& c : cases)
    {
        c_vehicle_body_peer_state sent;
        math_mat4_f64_set_rotation_y(sent.transform, 0.3);
        math_mat4_f64_translation(sent.transform) = {100.0, -4.0, 2000.0};
        mm_mat4_f64 now = sent.transform;
        now.m[c.element] += c.offset;
        EXPECT_EQ(motion_state_changed(sent, now, c.interval), c.changed) << c.name;
    }
}

TEST(motion_state_changed, a_diagonal_move_counts_by_its_length)
{
    c_vehicle_body_peer_state sent;
    mm_mat4_f64 now;
    // 0.006 on two axes is 0.0085 m: within 1 cm although each part is more than half of it.
    math_mat4_f64_translation(now) = {0.006, 0.006, 0.0};
    EXPECT_FALSE(motion_state_changed(sent, now, 5));
    math_mat4_f64_translation(now) = {0.006, 0.006, 0.006};
    EXPECT_TRUE(motion_state_changed(sent, now, 5));
}
