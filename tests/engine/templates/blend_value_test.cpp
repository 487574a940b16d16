#include "engine/templates/mm_blend_color8.h"
#include "engine/templates/mm_blend_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// The values after each update, starting right after set_target.
template <typename T>
std::vector<T> run(c_math_blend_value<T>& value, int updates)
{
    std::vector<T> seen;
    for (int i = 0; i < updates; ++i)
    {
        value.update();
        seen.push_back(value.current);
    }
    return seen;
}

// How many updates it takes until the value rests on its target.
template <typename T>
int updates_until_idle(c_math_blend_value<T>& value)
{
    int updates = 0;
    while (value.is_blending() && updates < 1000)
    {
        value.update();
        ++updates;
    }
    return updates;
}

} // namespace

TEST(blend_value, defaults)
{
    c_math_blend_value<float> v;
    EXPECT_EQ(v.mode, blend_mode_none);
    EXPECT_EQ(v.curve, blend_curve_polynomial);
    EXPECT_EQ(v.duration, 20.0f);
    EXPECT_EQ(v.overshoot, 1.7f);
    EXPECT_EQ(v.degree, 2);
    EXPECT_EQ(v.get(), 0.0f);

    c_math_blend_value<short> s(7, 5.0f, blend_mode_out, blend_curve_sine);
    EXPECT_EQ(s.target, 7);
    EXPECT_EQ(s.start, 7);
    EXPECT_EQ(s.get(), 7);
    EXPECT_EQ(s.change, 0);
    EXPECT_FALSE(s.is_blending());
}

TEST(blend_value, durations_count_update_steps)
{
    c_math_blend_value<float> v(0.0f, 20.0f, blend_mode_none, blend_curve_polynomial);
    v.set_target(10.0f);
    EXPECT_TRUE(v.is_blending());
    std::vector<float> seen = run(v, 22);
    EXPECT_EQ(seen[0], 0.0f); // the first update holds the value
    for (int step = 1; step <= 20; ++step)
        EXPECT_FLOAT_EQ(seen[step], 10.0f * step / 20.0f) << step;
    EXPECT_EQ(seen[21], 10.0f);
    EXPECT_FALSE(v.is_blending());
    EXPECT_EQ(v.step, 0.0f);
    EXPECT_EQ(v.start, 10.0f);

    struct
    {
        float duration;
        int updates_until_target; // the update that snaps to the target
    } cases[] = {{0.0f, 2}, {-1.0f, 1}, {7.5f, 9}, {1.0f, 3}};
    for (const auto& c : cases)
    {
        c_math_blend_value<float> w(0.0f, c.duration, blend_mode_in, blend_curve_sine);
        w.set_target(1.0f);
        EXPECT_EQ(updates_until_idle(w), c.updates_until_target) << c.duration;
        EXPECT_EQ(w.current, 1.0f);
    }
}

TEST(blend_value, retargeting)
{
    c_math_blend_value<float> v(0.0f, 20.0f, blend_mode_none, blend_curve_polynomial);
    v.set_target(10.0f);
    run(v, 5);
    float step = v.step;

    // The same target again changes nothing, not even the step count.
    v.set_target(10.0f);
    EXPECT_EQ(v.step, step);
    EXPECT_EQ(v.start, 0.0f);

    // Within 0.1: the step count goes on from the current value, ending on schedule.
    float at = v.current;
    v.set_target(10.05f);
    EXPECT_EQ(v.step, step);
    EXPECT_EQ(v.start, at);
    EXPECT_FLOAT_EQ(v.change, 10.05f - at);
    EXPECT_EQ(updates_until_idle(v), 17); // update 22 overall, as the first blend would have
    EXPECT_EQ(v.current, 10.05f);

    // A larger jump restarts.
    v.set_target(20.0f);
    run(v, 3);
    v.set_target(30.0f);
    EXPECT_EQ(v.step, 0.0f);

    // A change of 0.001 or less never blends.
    c_math_blend_value<float> tiny;
    tiny.set_target(0.0005f);
    EXPECT_FALSE(tiny.is_blending());
    tiny.update();
    EXPECT_EQ(tiny.current, 0.0005f);
}

TEST(blend_value, curves_start_end_and_middle)
{
    const float b = 10.0f, c = 100.0f, d = 20.0f;
    c_math_blend_value<float> v;
    for (int curve = 0; curve <= 5; ++curve)
        for (int mode = 1; mode <= 3; ++mode)
        {
            SCOPED_TRACE(testing::Message() << "curve " << curve << " mode " << mode);
            float low = b, high = b + c;
            if (curve == blend_curve_exponential)
            {
                // The exponential curves never quite reach their ends.
                float e = c * std::exp2(-10.0f);
                if (mode == blend_mode_in)
                    low += e;
                else if (mode == blend_mode_out)
                    high -= e;
                else
                {
                    low += e / 2;
                    high -= e / 2;
                }
            }
            EXPECT_NEAR(v.ease(0, b, c, d, mode, curve), low, 1e-3f);
            EXPECT_NEAR(v.ease(d, b, c, d, mode, curve), high, 2e-3f);
            if (mode == blend_mode_in_out)
            {
                EXPECT_NEAR(v.ease(d / 2, b, c, d, mode, curve), b + c / 2, 1e-3f);
            }
        }
}

TEST(blend_value, curve_values)
{
    c_math_blend_value<float> v;
    struct
    {
        int mode, curve, degree;
        float t, fraction; // of the change, from the start, over 20 steps
    } cases[] = {
        {blend_mode_in, blend_curve_polynomial, 2, 5, 0.0625f},
        {blend_mode_in, blend_curve_polynomial, 3, 10, 0.125f},
        {blend_mode_in, blend_curve_polynomial, 4, 10, 0.0625f},
        {blend_mode_in, blend_curve_polynomial, 0, 10, 0.03125f}, // quintic
        {blend_mode_in, blend_curve_polynomial, 9, 10, 0.03125f},
        {blend_mode_out, blend_curve_polynomial, 2, 10, 0.75f},
        {blend_mode_out, blend_curve_polynomial, 3, 10, 0.875f},
        {blend_mode_out, blend_curve_polynomial, 4, 10, 0.9375f},
        {blend_mode_out, blend_curve_polynomial, 5, 10, 0.96875f},
        {blend_mode_in_out, blend_curve_polynomial, 2, 5, 0.125f},
        {blend_mode_in_out, blend_curve_polynomial, 2, 15, 0.875f},
        {blend_mode_in_out, blend_curve_polynomial, 3, 15, 0.9375f},
        {blend_mode_in_out, blend_curve_polynomial, 4, 15, 0.96875f},
        {blend_mode_in_out, blend_curve_polynomial, 1, 5, 0.25f}, // degree 1: straight line
        {7, blend_curve_polynomial, 1, 5, 0.25f},                 // in every mode
        {blend_mode_in, blend_curve_exponential, 2, 10, 0.03125f},
        {blend_mode_out, blend_curve_exponential, 2, 10, 0.96875f},
        {blend_mode_in_out, blend_curve_exponential, 2, 5, 0.015625f},
        {blend_mode_in, blend_curve_sine, 2, 10, 1.0f - float(std::cos(M_PI / 4))},
        {blend_mode_out, blend_curve_sine, 2, 10, float(std::sin(M_PI / 4))},
        {blend_mode_in_out, blend_curve_sine, 2, 5, float((1 - std::cos(M_PI / 4)) / 2)},
        {blend_mode_in, blend_curve_circular, 2, 10, 1.0f - float(std::sqrt(0.75))},
        {blend_mode_out, blend_curve_circular, 2, 10, float(std::sqrt(0.75))},
        {blend_mode_in_out, blend_curve_circular, 2, 15, 0.5f + float(std::sqrt(0.75)) / 2},
        {blend_mode_out, blend_curve_bounce, 2, 10, 0.765625f},
        {blend_mode_out, blend_curve_bounce, 2, 4, 0.3025f},
        {blend_mode_in, blend_curve_bounce, 2, 10, 0.234375f},
        {blend_mode_in_out, blend_curve_bounce, 2, 5, 0.1171875f},
        {blend_mode_in_out, blend_curve_bounce, 2, 15, 0.8828125f},
        {blend_mode_in, blend_curve_back, 2, 10, -0.0875f}, // overshoots below the start
        {blend_mode_out, blend_curve_back, 2, 10, 1.0875f},
        {blend_mode_in_out, blend_curve_back, 2, 5, 0.5f * 0.25f * (3.5925f * 0.5f - 2.5925f)},
        {blend_mode_in, 6, 2, 10, 0.234375f},  // unknown curves act as bounce
        {blend_mode_in, -1, 2, 10, 0.234375f},
        {4, blend_curve_sine, 2, 10, 0.0f},    // unknown modes hold the start
        {-1, blend_curve_sine, 2, 10, 0.0f},
        {blend_mode_none, blend_curve_back, 2, 5, 0.25f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " curve " << c.curve << " degree " << c.degree
                                        << " t " << c.t);
        v.degree = uint8_t(c.degree);
        EXPECT_NEAR(v.ease(c.t, 10.0f, 100.0f, 20.0f, c.mode, c.curve), 10.0f + 100.0f * c.fraction, 1e-4f);
    }
}

TEST(blend_value, curve_endings)
{
    // Exponential out ends just short of the target on its last eased step, then snaps.
    c_math_blend_value<float> e(0.0f, 20.0f, blend_mode_out, blend_curve_exponential);
    e.set_target(1.0f);
    std::vector<float> path = run(e, 22);
    EXPECT_EQ(path[20], 1.0f - std::exp2(-10.0f));
    EXPECT_EQ(path[21], 1.0f);

    // Bounce out lands on b + c × k(1): the fourth piece at x = 1.
    c_math_blend_value<float> bounce(5.0f, 20.0f, blend_mode_out, blend_curve_bounce);
    bounce.set_target(105.0f);
    path = run(bounce, 21);
    float y = 1.0f - 0.95454544f;
    EXPECT_EQ(path[20], 5.0f + 100.0f * (7.5625f * (y * y) + 0.984375f));
    EXPECT_NEAR(path[20], 105.0f, 1e-4f);
    EXPECT_EQ(math_ease_bounce_in(5.0f, 100.0f, 0.0f, 20.0f), 5.0f + 100.0f - 100.0f * (7.5625f * (y * y) + 0.984375f));

    // A mode outside 0 to 3 holds the start until the snap.
    c_math_blend_value<float> held(2.0f, 4.0f, 9, blend_curve_sine);
    held.set_target(3.0f);
    path = run(held, 6);
    EXPECT_EQ(path[4], 2.0f);
    EXPECT_EQ(path[5], 3.0f);
}

TEST(blend_value_16, truncates_and_restarts_on_any_change)
{
    c_math_blend_value<short> v(0, 20.0f, blend_mode_none, blend_curve_polynomial);
    v.set_target(1);
    EXPECT_TRUE(v.is_blending()); // a change of 1 is a blend
    std::vector<short> path = run(v, 22);
    EXPECT_EQ(path[19], 0); // 19/20 truncates to 0
    EXPECT_EQ(path[20], 1);
    EXPECT_EQ(path[21], 1);
    EXPECT_FALSE(v.is_blending());

    v.set_target(100);
    run(v, 4);
    v.set_target(101); // any new target restarts the step count
    EXPECT_EQ(v.step, 0.0f);

    c_math_blend_value<short> down(50, 10.0f, blend_mode_none, blend_curve_polynomial);
    down.set_target(-50);
    run(down, 4);
    EXPECT_EQ(down.current, 20); // 50 - 100 × 3/10
}

TEST(blend_value_16, integer_half_change)
{
    c_math_blend_value<short> v;
    // In-out with a change of 1: half change 0 for powers 3 to 5 (both halves), the
    // exponential, sine and circular curves; power 2's second half uses 0.5.
    v.degree = 3;
    for (float t : {5.0f, 10.0f, 19.0f, 20.0f})
        EXPECT_EQ(v.ease(t, 40, 1, 20.0f, blend_mode_in_out, blend_curve_polynomial), 40) << t;
    for (int curve : {blend_curve_exponential, blend_curve_sine, blend_curve_circular})
        EXPECT_EQ(v.ease(20.0f, 40, 1, 20.0f, blend_mode_in_out, curve), 40) << curve;
    v.degree = 2;
    EXPECT_EQ(v.ease(5.0f, 40, 1, 20.0f, blend_mode_in_out, blend_curve_polynomial), 40);
    EXPECT_EQ(v.ease(20.0f, 40, 1, 20.0f, blend_mode_in_out, blend_curve_polynomial), 41);
    EXPECT_EQ(v.ease(20.0f, 40, 1, 20.0f, blend_mode_in_out, blend_curve_back), 41);

    // Change 101: the integer half is 50, not 50.5.
    v.degree = 3;
    EXPECT_EQ(v.ease(15.0f, 0, 101, 20.0f, blend_mode_in_out, blend_curve_polynomial), 93);
    c_math_blend_value<float> f;
    f.degree = 3;
    EXPECT_FLOAT_EQ(f.ease(15.0f, 0, 101, 20.0f, blend_mode_in_out, blend_curve_polynomial), 94.6875f);
}

TEST(blend_value_16, bounce_goes_through_16_bit_values)
{
    c_math_blend_value<short> v;
    // k(0.5) = 0.765625, so c × k = 76.5625 for a change of 100.
    EXPECT_EQ(v.ease(10.0f, 0, 100, 20.0f, blend_mode_out, blend_curve_bounce), 76);
    EXPECT_EQ(math_ease_bounce_out(0, 100, 10.0f, 20.0f), 76);
    EXPECT_EQ(v.ease(10.0f, 0, 100, 20.0f, blend_mode_in, blend_curve_bounce), 24); // 100 - 76
    EXPECT_EQ(v.ease(5.0f, 0, 100, 20.0f, blend_mode_in_out, blend_curve_bounce), 12); // (100 - 76) / 2
    EXPECT_EQ(v.ease(15.0f, 0, 100, 20.0f, blend_mode_in_out, blend_curve_bounce), 88);
    EXPECT_EQ(v.ease(10.0f, 0, 100, 20.0f, 11, blend_curve_bounce), 0);
    // Negative changes truncate toward zero.
    EXPECT_EQ(v.ease(10.0f, 0, -100, 20.0f, blend_mode_out, blend_curve_bounce), -76);
    EXPECT_EQ(v.ease(10.0f, 0, -100, 20.0f, blend_mode_in, blend_curve_bounce), -24);
}

TEST(blend_color8, channels_blend_independently)
{
    blend_color8 colour({10, 20, 30, 255}, 4.0f);
    EXPECT_EQ(colour.red.get(), 10);
    EXPECT_EQ(colour.alpha.get(), 255);
    EXPECT_EQ(colour.green.duration, 4.0f);
    EXPECT_EQ(colour.blue.mode, blend_mode_none);

    colour.set_target({110, 20, 30, 255});
    EXPECT_TRUE(colour.red.is_blending());
    EXPECT_FALSE(colour.green.is_blending());
    auto update_all = [&] {
        for (auto* channel : {&colour.red, &colour.green, &colour.blue, &colour.alpha})
            channel->update();
    };
    update_all();
    update_all();
    EXPECT_EQ(colour.red.get(), 35);
    float red_step = colour.red.step;

    // The same colour again changes nothing; a new green restarts only green.
    colour.set_target({110, 20, 30, 255});
    EXPECT_EQ(colour.red.step, red_step);
    colour.set_target({110, 0, 30, 255});
    EXPECT_EQ(colour.red.step, red_step);
    EXPECT_EQ(colour.green.step, 0.0f);
    EXPECT_EQ(colour.green.change, -20);

    colour.init({1, 2, 3, 4});
    EXPECT_FALSE(colour.red.is_blending());
    EXPECT_EQ(colour.red.target, 1);
    EXPECT_EQ(colour.red.start, 1);
    EXPECT_EQ(colour.alpha.get(), 4);
    EXPECT_EQ(colour.red.step, 0.0f);
}
