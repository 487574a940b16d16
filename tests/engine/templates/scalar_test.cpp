/*
 * Pins down the exact results of the scalar clamp, min, max and lerp helpers, then of the
 * conversion from a double-precision matrix to a quaternion. The scalar cases cover NaN and
 * reversed bounds. The conversion is tested first on rotations worked out by hand, then on seeded
 * random ones against the single-precision conversion and by rebuilding the matrix.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/templates/mm_clamp.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(clamp, bounds_and_odd_inputs)
{
    // NaN equals nothing, itself included, so EXPECT_EQ works here only because each NaN case
    // expects a bound as its result.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct
    {
        float value, lo, hi, result;
    } cases[] = {
        {5, 0, 1, 1}, {-3, 0, 1, 0}, {0.5f, 0, 1, 0.5f}, {nan, 0, 1, 0}, {nan, 2, 1, 1}, {0.5f, 2, 1, 1},
    };
    for (const auto& c : cases)
    {
        float v = c.value;
        math_clamp_f32(v, c.lo, c.hi);
        EXPECT_EQ(v, c.result) << c.value << " " << c.lo << " " << c.hi;
        double d = c.value;
        math_clamp_f64(d, c.lo, c.hi);
        EXPECT_EQ(d, double(c.result));
    }

    // With reversed bounds the upper one wins: for {0, 9, 1} the lower bound lifts 0 to 9 and the
    // upper then cuts it to 1.
    struct
    {
        uint32_t value, lo, hi, result;
    } unsigned_cases[] = {
        {5, 1, 9, 5}, {0, 1, 9, 1}, {0xffffffffu, 1, 9, 9}, {5, 9, 1, 1}, {0, 9, 1, 1},
    };
    for (const auto& c : unsigned_cases)
    {
        uint32_t v = c.value;
        math_clamp_u32(v, c.lo, c.hi);
        EXPECT_EQ(v, c.result) << c.value << " " << c.lo << " " << c.hi;
    }

    EXPECT_EQ(math_min_f32(1, 2), 1.0f);
    EXPECT_EQ(math_max_f32(1, 2), 2.0f);
    EXPECT_EQ(math_min_f32(nan, 2), 2.0f); // b unless a < b
    EXPECT_EQ(math_min_f64(-1, 2), -1.0);
    EXPECT_EQ(math_max_f64(-1, 2), 2.0);
    EXPECT_EQ(math_max_int(4, 4), 4);
    EXPECT_EQ(math_max_int(-4, 3), 3);
    float a = 2, b = 6;
    EXPECT_EQ(math_lerp_f32(a, b, 0.25f), 3.0f);
    // 2 + (6 - 2) * 1.5 = 8, beyond b.
    EXPECT_EQ(math_lerp_f32(a, b, 1.5f), 8.0f); // not clamped
}

TEST(quat_from_mat4_f64, worked_examples)
{
    mm_quat q;
    math_quat_from_mat4_f64(q, mm_mat4_f64{});
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.w, 1.0f);

    mm_mat4_f64 m;
    // The diagonal sums to -1, so w is 0 and cannot serve as a divisor; the result has to come
    // from x, the largest component. The translation set next must not affect it.
    math_mat4_f64_set_scale(m, 1, -1, -1); // half turn about x
    math_mat4_f64_translation(m) = {5, 6, 7};
    math_quat_from_mat4_f64(q, m);
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 0.0f);

    // Quarter turn about y: e0 = e10 = 0, e8 = 1, e2 = -1; the trace wins its tie with y.
    m = mm_mat4_f64{};
    m.m[0] = 0, m.m[10] = 0, m.m[8] = 1, m.m[2] = -1;
    math_quat_from_mat4_f64(q, m);
    // The diagonal 0, 1, 0 sums to 1, and sqrt(1 + 1) / 2 gives w.
    EXPECT_FLOAT_EQ(q.w, std::sqrt(2.0f) / 2);
    EXPECT_FLOAT_EQ(q.y, std::sqrt(2.0f) / 2);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
}

TEST(quat_from_mat4_f64, agrees_with_the_single_precision_rule)
{
    mm_random random;
    random.state = 17;
    for (int i = 0; i < 1000; ++i)
    {
        mm_mat4_f64 m;
        mm_vec3_f64 axis = {random.next_float(-1, 1), random.next_float(-1, 1), random.next_float(-1, 1)};
        math_vec3_f64_normalize(axis);
        math_mat4_f64_set_axis_angle(m, random.next_float(-3.14f, 3.14f), axis);
        mm_quat q, single;
        math_quat_from_mat4_f64(q, m);
        math_quat_from_mat3(single, math_mat3_from_mat4_f64(m));
        // q and -q are the same rotation, so comparing components also requires both conversions
        // to pick the same sign.
        ASSERT_NEAR(q.x, single.x, 1e-6f) << i;
        ASSERT_NEAR(q.y, single.y, 1e-6f) << i;
        ASSERT_NEAR(q.z, single.z, 1e-6f) << i;
        ASSERT_NEAR(q.w, single.w, 1e-6f) << i;

        // And it rebuilds the matrix.
        mm_mat4_f64 back;
        math_quat_to_mat4_f64_rotation(q, back);
        // These nine indices are the 3x3 rotation part; 3, 7, 11 and the translation from 12 on
        // are left out.
        for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10})
            ASSERT_NEAR(back.m[k], m.m[k], 2e-6) << i;
    }
}
