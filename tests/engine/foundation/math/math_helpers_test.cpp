#include "engine/foundation/geometry/mm_segment_rect_2d.h"
#include "engine/foundation/geometry/mm_tile_grid.h"
#include "engine/foundation/math/mm_noise.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/foundation/math/mm_transform_slerp.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/system/mm_countdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <numbers>

TEST(noise, unseeded_wave)
{
    const mm_noise_cell cell = {100, 100};
    struct
    {
        float x, y, value;
    } cases[] = {
        {0, 0, 0},       {50, 50, 0},      {100, 0, 0},        {20, 0, 14.208f},
        {0, 20, 14.208f}, {80, 0, -14.208f}, {20, 20, 28.416f}, {-30, 0, 100 * (0.7f - 0.83692f)},
        {-80, 0, 14.208f}, {1020, 0, 14.208f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(math_gradient_noise_2d(cell, c.x, c.y), c.value, 1e-3f) << c.x << "," << c.y;

    // Width and height act on their own axes.
    EXPECT_NEAR(math_gradient_noise_2d({10, 1000}, 2, 200), 1.4208f + 142.08f, 1e-2f);
    EXPECT_EQ(math_gradient_noise_2d_at(cell, 20, 0), math_gradient_noise_2d(cell, 20.0f, 0.0f));
}

TEST(noise, seeded_form)
{
    const mm_noise_cell cell = {64, 64};
    // Seed 0 still normalises the corner offsets, so it differs from the unseeded form.
    EXPECT_NE(math_gradient_noise_2d_seeded(cell, 20, 7, 0), math_gradient_noise_2d(cell, 20, 7));

    float a = math_gradient_noise_2d_seeded(cell, 20, 7, 1234);
    EXPECT_EQ(a, math_gradient_noise_2d_seeded(cell, 20, 7, 1234));
    EXPECT_NE(a, math_gradient_noise_2d_seeded(cell, 20, 7, 1235));
    // Normalised offsets and gradients in (-3, 1) bound the value.
    mm_random random;
    random.state = 1;
    for (int i = 0; i < 500; ++i)
    {
        float v = math_gradient_noise_2d_seeded(cell, random.next_float(-1000, 1000),
                                                random.next_float(-1000, 1000), 99);
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LT(std::fabs(v), 4.3f);
    }
    // Coordinates beyond the integer corners and an empty cell stay clear of undefined
    // conversions (the sanitizers watch this).
    math_gradient_noise_2d(cell, 1e30f, -1e30f);
    math_gradient_noise_2d({0, 0}, 5, 5);
}

TEST(segment_rect, first_qualifying_edge)
{
    const mm_vec2 a = {-0.9f, 0.9f};
    const mm_vec2 b = {0.9f, -0.9f};
    mm_vec2 out = {7, 7};
    ASSERT_TRUE(math_segment_rect_intersection_2d(out, {0, 0}, {2, 0.5f}, a, b));
    EXPECT_FLOAT_EQ(out.x, 0.9f);
    EXPECT_FLOAT_EQ(out.y, 0.225f);

    out = {7, 7};
    EXPECT_FALSE(math_segment_rect_intersection_2d(out, {0, 0}, {0.5f, 0.5f}, a, b)); // ends inside
    EXPECT_EQ(out.x, 7.0f);

    // Through the corner (0.9, 0.9): the edge y = a.y comes first.
    ASSERT_TRUE(math_segment_rect_intersection_2d(out, {0, 0}, {2, 2}, a, b));
    EXPECT_FLOAT_EQ(out.x, 0.9f);
    EXPECT_FLOAT_EQ(out.y, 0.9f);

    // Crossing two edges: the first in order wins, not the nearest (x = a.x before x = b.x).
    ASSERT_TRUE(math_segment_rect_intersection_2d(out, {2, 0}, {-2, 0}, a, b));
    EXPECT_NEAR(out.x, -0.9f, 1e-6f);
}

TEST(countdown, until_a_utc_moment)
{
    mm_countdown out;
    out.days = 5;
    time_until_utc_date(0, 0, 0, 1, 1, 2001, out);
    EXPECT_EQ(out.days, 0);
    EXPECT_EQ(out.hours, 0);
    EXPECT_EQ(out.minutes, 0);
    EXPECT_EQ(out.seconds, 0);

    // One day, one hour, one minute and one second from now, given in UTC.
    std::time_t target = std::time(nullptr) + 86400 + 3600 + 60 + 1;
    std::tm utc;
    gmtime_r(&target, &utc);
    time_until_utc_date(utc.tm_sec, utc.tm_min, utc.tm_hour, utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, out);
    EXPECT_EQ(out.days, 1);
    EXPECT_EQ(out.hours, 1);
    EXPECT_EQ(out.minutes, 1);
    EXPECT_GE(out.seconds, 0); // the clock may tick between the two reads
    EXPECT_LE(out.seconds, 1);
}

TEST(scalar, inverse_lerp_and_finite_guard)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct
    {
        float v, a, b, result;
    } cases[] = {
        {5, 0, 10, 0.5f}, {-5, 0, 10, 0}, {15, 0, 10, 1}, {2, 10, 0, 0.8f},
        {1, 1, 1, 0},     {2, 1, 1, 1},   {0, 1, 1, 0},   {nan, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(math_inverse_lerp_clamped(c.v, c.a, c.b), c.result) << c.v << " " << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(float(math_inverse_lerp_clamped_f64(c.v, c.a, c.b)), c.result);
    }

    EXPECT_EQ(math_float_or_zero(inf), 0.0f);
    EXPECT_EQ(math_float_or_zero(-inf), 0.0f);
    EXPECT_EQ(math_float_or_zero(nan), 0.0f);
    EXPECT_TRUE(std::signbit(math_float_or_zero(-0.0f)));
    EXPECT_EQ(math_float_or_zero(1e-40f), 1e-40f);
    EXPECT_EQ(math_float_or_zero(-3.5f), -3.5f);

    // Clamps where a NaN counts as the low end.
    const float clamp_cases[][4] = {{7.5f, 0, 4, 4}, {-1, 0, 4, 0}, {2.5f, 0, 4, 2.5f}, {nan, 0.015f, 0.5f, 0.015f},
                                    {inf, 0, 1, 1}, {-inf, 0, 1, 0}};
    for (const auto& c : clamp_cases)
        EXPECT_EQ(math_clamp_or_low(c[0], c[1], c[2]), c[3]) << c[0];
}

TEST(scalar, double_lerps_widen_a_single_precision_t)
{
    // 0.1f is 0.100000001490116...: a far range shows that t is widened, not rounded to 0.1.
    EXPECT_EQ(math_lerp_f64(0.0, 1e9, 0.1f), 1e9 * double(0.1f));
    EXPECT_NE(math_lerp_f64(0.0, 1e9, 0.1f), 1e8);
    EXPECT_EQ(math_lerp_f64(0.1, 0.7, 0.0f), 0.1);
    // t = 1 is a + (b - a), not b: here the two differ in the last bit.
    EXPECT_EQ(math_lerp_f64(0.3, -0.1, 1.0f), -0.10000000000000003);
    EXPECT_EQ(math_lerp_f64(1.0, 1e-17, 1.0f), 0.0);

    mm_vec3_f64 out;
    EXPECT_EQ(&math_vec3_f64_lerp(out, {1.0, -2.0, 0.0}, {3.0, 2.0, 1e9}, 0.1f), &out);
    EXPECT_EQ(out.x, 2.0 * double(0.1f) + 1.0);
    EXPECT_EQ(out.y, 4.0 * double(0.1f) - 2.0);
    EXPECT_EQ(out.z, 1e9 * double(0.1f));
}

TEST(tile_grid, cells_and_world_positions)
{
    struct
    {
        double x, z;
        int32_t i, j;
    } cases[] = {
        {499.9, 0, 0, 0}, {500, 0, 1, 0}, {-500, 0, 0, 0}, {-500.1, 0, -1, 0},
        {0, 1499.99, 0, 1}, {0, -1500, 0, -1}, {1e20, -1e20, INT32_MAX, INT32_MIN},
    };
    for (const auto& c : cases)
    {
        int32_t i = 99, j = 99;
        world_to_tile_cell({c.x, 12345, c.z}, i, j);
        EXPECT_EQ(i, c.i) << c.x;
        EXPECT_EQ(j, c.j) << c.z;
    }
    mm_vec3_f64 p = tile_cell_vec_to_world({-3, 4});
    EXPECT_EQ(p.x, -3000.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 4000.0);
    EXPECT_EQ(tile_cell_to_world(2, 0).x, 2000.0);
}

namespace
{

mm_mat4 rigid(float yaw, float pitch, mm_vec3 position)
{
    mm_mat4 m;
    math_mat4_set_euler(m, pitch, 0.0f, yaw);
    math_mat4_translation(m) = position;
    return m;
}

void expect_mat4_near(const mm_mat4& a, const mm_mat4& b, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

} // namespace

TEST(transform_slerp, ends_midpoint_and_identity)
{
    mm_mat4 a = rigid(0.3f, 0.2f, {1, 2, 3});
    mm_mat4 b = rigid(-1.2f, 0.9f, {11, -2, 5});
    mm_mat4 out;
    expect_mat4_near(math_transform_slerp(a, b, 0.0f, out), a, 0.0f);
    expect_mat4_near(math_transform_slerp(a, b, 1.0f, out), b, 2e-6f);
    for (float t : {0.0f, 0.4f, 1.0f})
        expect_mat4_near(math_transform_slerp(a, a, t, out), a, 1e-6f);

    // Half way between two turns about Z is the half turn; the translation is blended.
    mm_mat4 c = rigid(0.0f, 0.0f, {0, 0, 0});
    mm_mat4 d = rigid(2.0f, 0.0f, {10, 0, 0});
    math_transform_slerp(c, d, 0.5f, out);
    expect_mat4_near(out, rigid(1.0f, 0.0f, {5, 0, 0}), 1e-6f);

    // The shorter arc: from +170 to -170 degrees about Z passes through 180.
    const float deg = std::numbers::pi_v<float> / 180;
    math_transform_slerp(rigid(170 * deg, 0, {}), rigid(-170 * deg, 0, {}), 0.5f, out);
    EXPECT_NEAR(out.m[0], -1.0f, 1e-6f);

    // a's scale is kept.
    mm_mat4 scaled = a;
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        scaled.m[i] *= 2.0f;
    math_transform_slerp(scaled, scaled, 0.5f, out);
    expect_mat4_near(out, scaled, 1e-5f);
}
