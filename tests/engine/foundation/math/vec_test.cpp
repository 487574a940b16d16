/*
 * Runs the vector, integer vector and bit set helpers on small literal inputs whose answers can be
 * worked out by hand. Results are compared with == where the arithmetic is exact in binary and
 * within a tolerance where pi or a rounded quotient enters. The tests share nothing but a NaN
 * constant, so they can run in any order.
 */
#include "engine/foundation/math/mm_bit_set.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{

const float nan_f = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(vec, normalising_a_degenerate_vector_gives_the_first_axis)
{
    // The length is 0, NaN and 0 in turn, so dividing by it would spread NaN. A NaN fails every
    // ordered comparison, so a guard of the form length <= 0 would miss the second case.
    const mm_vec3 cases[] = {{0, 0, 0}, {nan_f, 1, 0}, {-0.0f, 0, 0}};
    for (mm_vec3 v : cases)
    {
        math_vec3_normalize(v);
        EXPECT_EQ(v.x, 1.0f);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, 0.0f);
    }
    mm_vec3_f64 d = {0, 0, 0};
    math_vec3_f64_normalize(d);
    EXPECT_EQ(d.x, 1.0);
    EXPECT_EQ(d.y, 0.0);
    mm_vec2 v2 = {0, 0};
    math_vec2_normalize(v2);
    EXPECT_EQ(v2.x, 1.0f);
    EXPECT_EQ(v2.y, 0.0f);

    mm_vec3 v = {3, 0, 4};
    math_vec3_normalize(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(vec, signed_angle_between_directions)
{
    const float pi = std::numbers::pi_v<float>;
    // Positive is the turn from x towards y. In the last row the directions lie at 0.9273 and
    // 0.6435 radians, so the angle is 0.6435 - 0.9273 = -0.2838. Opposite directions could be pi
    // or -pi; the result is pinned to -pi.
    struct
    {
        mm_vec2 a, b;
        float angle;
    } cases[] = {
        {{1, 0}, {0, 1}, pi / 2},
        {{1, 0}, {0, -1}, -pi / 2},
        {{1, 0}, {-1, 0}, -pi},
        {{0, 1}, {-1, 0}, pi / 2},
        {{0.6f, 0.8f}, {0.8f, 0.6f}, -0.2837941f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(math_vec2_signed_angle(c.a, c.b), c.angle, 1e-6f) << c.a.x << "," << c.a.y;

    float same = math_vec2_signed_angle({1, 0}, {1, 0});
    EXPECT_EQ(same, 0.0f);
    // 0.0f == -0.0f holds, so only the sign bit shows that equal directions give negative zero.
    EXPECT_TRUE(std::signbit(same));
}

TEST(vec, products_rotations_and_negation)
{
    mm_vec3 out;
    math_vec3_cross(out, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(out.z, 1.0f);
    // The output may alias an input.
    mm_vec3 a = {1, 2, 3};
    // By hand: (2*1 - 3*0, 3*0 - 1*1, 1*0 - 2*0) = (2, -1, 0). Storing x before y is computed
    // would use 2 in place of 1 and give y = -2.
    math_vec3_cross(a, a, {0, 0, 1});
    EXPECT_EQ(a.x, 2.0f);
    EXPECT_EQ(a.y, -1.0f);
    EXPECT_EQ(a.z, 0.0f);

    math_vec3_rotate_x(out, {0, 1, 0}, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(out.y, 0.0f, 1e-7f);
    EXPECT_NEAR(out.z, 1.0f, 1e-7f);
    math_vec3_rotate_y(out, {0, 0, 1}, std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(out.x, 1.0f, 1e-7f);
    EXPECT_NEAR(out.z, 0.0f, 1e-7f);
    mm_vec3_f64 r;
    math_vec3_f64_rotate_z(r, {1, 0, 5}, std::numbers::pi / 2);
    EXPECT_NEAR(r.x, 0.0, 1e-15);
    EXPECT_NEAR(r.y, 1.0, 1e-15);
    EXPECT_EQ(r.z, 5.0);

    math_vec3_negate(out, {0, 0, 0});
    EXPECT_TRUE(std::signbit(out.x) && std::signbit(out.y) && std::signbit(out.z));

    math_vec3_lerp({0, 10, -2}, {10, 20, 2}, 0.25f, out);
    EXPECT_EQ(out.x, 2.5f);
    EXPECT_EQ(out.y, 12.5f);
    EXPECT_EQ(out.z, -1.0f);

    EXPECT_FLOAT_EQ(math_vec3_distance({1, 1, 1}, {4, 5, 1}), 5.0f);
    EXPECT_DOUBLE_EQ(math_vec3_f64_distance_squared({1, 1, 1}, {4, 5, 1}), 25.0);

    mm_vec3_f64 lo, hi;
    math_vec3_f64_min(lo, {1, 5, -2}, {2, 4, -3});
    math_vec3_f64_max(hi, {1, 5, -2}, {2, 4, -3});
    EXPECT_EQ(lo.x, 1.0);
    EXPECT_EQ(lo.y, 4.0);
    EXPECT_EQ(lo.z, -3.0);
    EXPECT_EQ(hi.x, 2.0);
    EXPECT_EQ(hi.y, 5.0);
    EXPECT_EQ(hi.z, -2.0);

    mm_vec3 narrowed;
    math_vec3_from_vec3_f64(narrowed, {0.1, 1e300, -1e-50});
    EXPECT_EQ(narrowed.x, 0.1f);
    EXPECT_TRUE(std::isinf(narrowed.y));
    EXPECT_EQ(narrowed.z, 0.0f);
}

TEST(vec, snap_rounds_halves_upwards)
{
    mm_vec3_f64 out;
    // In steps of 0.5 the inputs are 2.5, -2.5 and 1.48, which round to 3, -2 and 1. Rounding
    // halves away from zero would turn -2.5 into -3 and give -1.5.
    math_vec3_f64_snap(out, {1.25, -1.25, 0.74}, 0.5);
    EXPECT_EQ(out.x, 1.5);
    EXPECT_EQ(out.y, -1.0);
    EXPECT_EQ(out.z, 0.5);
}

TEST(vec_int, arithmetic_wraps_and_division_truncates)
{
    mm_vec3_s32 out;
    math_vec3_s32_div(out, {-7, 7, 0}, 2);
    EXPECT_TRUE(math_vec3_s32_equal(out, {-3, 3, 0}));
    // The true quotient 2147483648 does not fit, and dividing these as plain ints is undefined in
    // C++; the expected result is the wrapped one.
    math_vec3_s32_div(out, {INT32_MIN, 6, -6}, -1);
    EXPECT_TRUE(math_vec3_s32_equal(out, {INT32_MIN, -6, 6}));

    math_vec3_s32_add(out, {INT32_MAX, 1, 2}, {1, 2, 3});
    EXPECT_TRUE(math_vec3_s32_equal(out, {INT32_MIN, 3, 5}));
    math_vec3_s32_sub(out, {INT32_MIN, 0, 0}, {1, 0, 0});
    EXPECT_EQ(out.x, INT32_MAX);
    math_vec3_s32_mul(out, {65536, -3, 4}, {65536, 5, 6});
    EXPECT_TRUE(math_vec3_s32_equal(out, {0, -15, 24}));
    EXPECT_TRUE(math_vec3_s32_not_equal(out, {0, -15, 25}));
}

TEST(vec_int, quarter_turns_are_exact)
{
    for (int32_t n = -9; n <= 9; ++n)
    {
        double angle = n * std::numbers::pi / 2;
        EXPECT_EQ(math_quarter_turn_cos(n), int32_t(std::lround(std::cos(angle)))) << n;
        EXPECT_EQ(math_quarter_turn_sin(n), int32_t(std::lround(std::sin(angle)))) << n;
    }
    EXPECT_EQ(math_quarter_turn_sin(-1), -1);
    EXPECT_EQ(math_quarter_turn_cos(-2), -1);
    EXPECT_EQ(math_quarter_turn_sin(5), 1);
    // INT32_MIN is a multiple of 4, so this is a whole number of turns; it cannot be negated in 32
    // bits.
    EXPECT_EQ(math_quarter_turn_cos(INT32_MIN), 1);
}

TEST(bit_set, bits32_and_bits128)
{
    uint32_t word = 0;
    math_bits32_set(word, 33, true); // modulo 32
    EXPECT_EQ(word, 2u);
    EXPECT_TRUE(math_bits32_test(word, 1));
    math_bits32_set(word, 31, true);
    EXPECT_TRUE(math_bits32_test(word, 63));
    math_bits32_set(word, 1, false);
    math_bits32_set(word, 4, false);
    EXPECT_EQ(word, 0x80000000u);

    mm_bits128 set;
    math_bits128_set(set, 64, true);
    EXPECT_EQ(set.high, 1u);
    EXPECT_EQ(set.low, 0u);
    math_bits128_set(set, 63, true);
    EXPECT_EQ(set.low, uint64_t(1) << 63);
    math_bits128_set(set, 127, true);
    EXPECT_TRUE(math_bits128_test(set, 127));
    // An index past 127 is ignored, not wrapped: 200 modulo 128 is 72, which would set bit 8 of
    // high, and the last check of high finds it clear.
    math_bits128_set(set, 200, true);
    EXPECT_FALSE(math_bits128_test(set, 200));
    EXPECT_FALSE(math_bits128_test(set, 128));

    mm_bits128 before = set;
    math_bits128_set(set, 5, false);
    EXPECT_EQ(set.low, before.low);
    EXPECT_EQ(set.high, before.high);
    math_bits128_set(set, 64, false);
    EXPECT_EQ(set.high, uint64_t(1) << 63);
}
