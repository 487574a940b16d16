/*
 * Checks matrix and quaternion functions in float, double and integer form, either against values
 * worked out by hand or by undoing an operation and comparing with the start. Matrices are stored
 * column after column, so element (row, col) is m[3 * col + row] in a 3 x 3 and m[4 * col + row]
 * in a 4 x 4. A default-made mm_mat3 or mm_mat3_s32 is the identity and serves as the expected
 * value in several tests. The helpers in the unnamed namespace build inputs and compare element by
 * element. Each test with random input sets its own generator state first, so the tests share no
 * state and can run in any order.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace
{

const float pi_f = std::numbers::pi_v<float>;

// Lets a test write a matrix as its three columns, in storage order: columns({1, 2, 3}, {4, 5, 6},
// {7, 8, 9}) puts 4 into m[3].
mm_mat3 columns(mm_vec3 c0, mm_vec3 c1, mm_vec3 c2)
{
    return {{c0.x, c0.y, c0.z, c1.x, c1.y, c1.z, c2.x, c2.y, c2.z}};
}

// A tolerance of 0 demands equal values, though 0 and -0 still match. A NaN on either side fails
// at any tolerance.
void expect_mat3_near(const mm_mat3& a, const mm_mat3& b, float tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

// Compares the components with their signs. q and -q are the same rotation but do not match here,
// so the caller must know which of the two to expect.
void expect_quat_near(const mm_quat& q, float x, float y, float z, float w, float tolerance = 1e-6f)
{
    EXPECT_NEAR(q.x, x, tolerance);
    EXPECT_NEAR(q.y, y, tolerance);
    EXPECT_NEAR(q.z, z, tolerance);
    EXPECT_NEAR(q.w, w, tolerance);
}

// A random rigid transform with a non-uniform scale, from a fixed seed.
mm_mat4_f64 random_transform(mm_random& random)
{
    mm_mat4_f64 m;
    // A braced list is evaluated from left to right, so x, y and z take their random values in
    // that order.
    mm_vec3_f64 axis = {random.next_float(-1, 1), random.next_float(-1, 1), random.next_float(-1, 1)};
    math_vec3_f64_normalize(axis);
    math_mat4_f64_set_axis_angle(m, random.next_float(-3.1f, 3.1f), axis);
    mm_mat4_f64 scale;
    // Factors from 0.5 to 2 keep the determinant between 0.125 and 8, so the result can always be
    // inverted.
    math_mat4_f64_set_scale(scale, random.next_float(0.5f, 2), random.next_float(0.5f, 2),
                            random.next_float(0.5f, 2));
    // The scale is on the right and acts first, so it stretches the columns of the rotation and
    // leaves them perpendicular.
    m = math_mat4_f64_mul(m, scale);
    math_mat4_f64_translation(m) = {random.next_float(-1000, 1000), random.next_float(-1000, 1000),
                                    random.next_float(-1000, 1000)};
    return m;
}

} // namespace

TEST(mat3, layout_products_and_euler)
{
    mm_mat3 m = columns({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    // Multiplying by the X axis picks out column 0. A row-by-row layout would give 1, 4, 7 instead
    // of 1, 2, 3.
    mm_vec3 v = math_mat3_mul_vec3(m, {1, 0, 0});
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(math_mat3_column(m, 2).y, 8.0f);
    // The column function returns a reference into the matrix, so this assignment clears m[3] to
    // m[5].
    math_mat3_column(m, 1) = {0, 0, 0};
    EXPECT_EQ(m.m[4], 0.0f);

    // a · b applies b first.
    mm_mat3 rx, rz;
    math_mat3_rotation_x(rx, pi_f / 2);
    math_mat3_rotation_z(rz, pi_f / 2);
    mm_vec3 p = math_mat3_mul_vec3(math_mat3_mul(rz, rx), {0, 1, 0}); // x: +Y -> +Z; z: +Z stays
    EXPECT_NEAR(p.z, 1.0f, 1e-6f);
    mm_mat3 acc = rz;
    // The in-place form multiplies on the right, acc = acc · rx, and must match the plain product
    // exactly.
    math_mat3_mul_assign(acc, rx);
    expect_mat3_near(acc, math_mat3_mul(rz, rx), 0.0f);

    mm_mat3 e;
    // The angles are passed as x, y, z. A quarter turn about Y takes +X to -Z, which leaves
    // -sin(y) = -1 in m[2].
    math_mat3_from_euler(e, 0, pi_f / 2, 0);
    EXPECT_EQ(e.m[2], -1.0f);
    math_mat3_from_euler(e, pi_f / 2, 0, 0);
    mm_vec3 up = math_mat3_mul_vec3(e, {0, 1, 0});
    EXPECT_NEAR(up.y, 0.0f, 1e-7f);
    EXPECT_NEAR(up.z, 1.0f, 1e-7f);

    // Rz(z) · Ry(y) · Rx(x).
    mm_mat3 ry;
    math_mat3_from_euler(e, 0.3f, 0.2f, 0.1f);
    math_mat3_rotation_x(rx, 0.3f);
    math_mat3_rotation_y(ry, 0.2f);
    math_mat3_rotation_z(rz, 0.1f);
    expect_mat3_near(e, math_mat3_mul(rz, math_mat3_mul(ry, rx)), 1e-6f);
}

TEST(mat3, inverse_of_a_singular_matrix_is_the_identity)
{
    // The determinant of each is exactly zero, and small whole numbers keep it so in float. For
    // the second: 1 · (45 - 48) - 4 · (18 - 24) + 7 · (12 - 15) = -3 + 24 - 21 = 0.
    const mm_mat3 singular[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}},
        columns({1, 2, 3}, {4, 5, 6}, {7, 8, 9}),
        columns({1, 0, 0}, {2, 0, 0}, {0, 0, 1}),
    };
    for (const mm_mat3& m : singular)
    {
        expect_mat3_near(math_mat3_inverse(m), mm_mat3{}, 0.0f);
        // With the identity standing in for the missing inverse, the vector comes back unchanged.
        mm_vec3 v = math_mat3_inverse_mul_vec3(m, {4, 5, 6});
        EXPECT_EQ(v.x, 4.0f);
        EXPECT_EQ(v.z, 6.0f);
    }

    // A tiny but non-zero determinant (1e-30) is still inverted.
    mm_mat3 tiny;
    math_mat3_scale_uniform(tiny, 1e-10f);
    mm_mat3 inverse = math_mat3_inverse(tiny);
    // The allowed error of 1e4 is one millionth of the expected 1e10.
    EXPECT_NEAR(inverse.m[0], 1e10f, 1e4f);
    EXPECT_NEAR(inverse.m[8], 1e10f, 1e4f);

    // The determinant is 25, so this takes the ordinary path, and m times its inverse must give
    // the identity.
    mm_mat3 m = columns({2, 0, 1}, {1, 3, 0}, {0, 1, 4});
    expect_mat3_near(math_mat3_mul(m, math_mat3_inverse(m)), mm_mat3{}, 1e-6f);
}

TEST(mat3, rotation_from_z_to_direction)
{
    mm_mat3 m;
    math_mat3_rotation_from_z_to_dir(m, {0, 0, 1});
    expect_mat3_near(m, mm_mat3{}, 0.0f);

    // Straight back is a half turn, where the cross product of Z and the direction vanishes and
    // gives no axis. The expected matrix is a turn about Y by 3.1415927f, which is slightly more
    // than pi: its sine s is about -8.74e-8, so m[2] = -s is small but positive.
    math_mat3_rotation_from_z_to_dir(m, {0, 0, -1});
    float s = float(std::sin(double(3.1415927f)));
    expect_mat3_near(m, columns({-1, 0, -s}, {0, 1, 0}, {s, 0, -1}), 0.0f);
    EXPECT_NEAR(m.m[2], 8.742278e-8f, 1e-13f);

    math_mat3_rotation_from_z_to_dir(m, {1, 0, 0});
    mm_vec3 z = math_mat3_mul_vec3(m, {0, 0, 1});
    EXPECT_NEAR(z.x, 1.0f, 1e-6f);
    EXPECT_NEAR(z.z, 0.0f, 1e-6f);

    // Not unit length: the axis falls back to +X and the angle is acos(0.5).
    math_mat3_rotation_from_z_to_dir(m, {0, 0, 0.5f});
    mm_mat3 expected;
    math_mat3_rotation_x(expected, float(std::acos(0.5)));
    expect_mat3_near(m, expected, 1e-7f);

    // This direction has unit length: 0.2304 + 0.36 + 0.4096 = 1.
    mm_vec3 d = {0.48f, -0.6f, 0.64f};
    math_mat3_rotation_from_z_to_dir(m, d);
    z = math_mat3_mul_vec3(m, {0, 0, 1});
    EXPECT_NEAR(z.x, d.x, 1e-6f);
    EXPECT_NEAR(z.y, d.y, 1e-6f);
    EXPECT_NEAR(z.z, d.z, 1e-6f);
}

TEST(mat4, view_from_basis_and_transform_helpers)
{
    mm_mat4 view;
    // The eye is at z = 10 and looks along -Z. The world origin lies 10 units ahead and lands at z
    // = -10, so view space looks down its negative Z axis.
    math_mat4_view_from_basis(view, {0, 0, 10}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    mm_vec3 p = math_mat4_transform_point(view, {0, 0, 0});
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, -10.0f);
    EXPECT_EQ(view.m[15], 1.0f);

    // "set" operations touch only the upper 3 x 3.
    mm_mat4 m;
    math_mat4_translation(m) = {7, 8, 9};
    m.m[3] = 0.5f;
    math_mat4_set_euler(m, 0.1f, 0.2f, 0.3f);
    // The scale replaces the rotation set just before instead of multiplying it, so m[5] is
    // exactly 3.
    math_mat4_set_scale(m, 2, 3, 4);
    EXPECT_EQ(m.m[5], 3.0f);
    EXPECT_EQ(m.m[3], 0.5f);
    EXPECT_EQ(math_mat4_translation(m).y, 8.0f);
    // Gives 2 + 7 = 9 and 4 + 9 = 13. The 0.5 left in the bottom row has no effect, as there is no
    // division by w.
    mm_vec3 moved = math_mat4_transform_point(m, {1, 1, 1});
    EXPECT_EQ(moved.x, 9.0f);
    EXPECT_EQ(moved.z, 13.0f);
    // Rotating a vector leaves the translation out, so x is 2 and not 9.
    mm_vec3 turned = math_mat4_rotate_vec3(m, {1, 1, 1});
    EXPECT_EQ(turned.x, 2.0f);

    mm_mat4 rows;
    for (int i = 0; i < 16; ++i)
        rows.m[i] = float(i);
    mm_mat4 t = math_mat4_from_array_transposed(rows);
    EXPECT_EQ(t.m[1], 4.0f);  // (1, 0) = rows[4]
    EXPECT_EQ(t.m[12], 3.0f); // (0, 3) = rows[3]
    // The upper 3 x 3 skips the fourth element of each column: m[3] comes from rows.m[4] and m[8]
    // from rows.m[10].
    mm_mat3 upper = math_mat3_from_mat4(rows);
    EXPECT_EQ(upper.m[3], 4.0f);
    EXPECT_EQ(upper.m[8], 10.0f);
}

TEST(mat4, inverse_undoes_the_transform)
{
    mm_random random;
    random.state = 7;
    for (int i = 0; i < 200; ++i)
    {
        mm_mat4 m = math_mat4_from_mat4_f64(random_transform(random));
        mm_vec3 p = {random.next_float(-50, 50), random.next_float(-50, 50), random.next_float(-50, 50)};
        // Translations reach 1000, where neighbouring floats are about 6e-5 apart, and undoing a
        // scale of 0.5 doubles the error. That is why the tolerance is as wide as 2e-3.
        mm_vec3 back = math_mat4_inverse_transform_point(m, math_mat4_transform_point(m, p));
        EXPECT_NEAR(back.x, p.x, 2e-3f);
        EXPECT_NEAR(back.y, p.y, 2e-3f);
        EXPECT_NEAR(back.z, p.z, 2e-3f);
    }
    // No determinant test: a singular matrix gives non-finite elements.
    mm_mat4 singular;
    math_mat4_set_scale(singular, 1, 0, 1);
    // Unlike math_mat3_inverse, which falls back to the identity.
    EXPECT_FALSE(std::isfinite(math_mat4_inverse(singular).m[0]));
}

TEST(mat4_f64, products_inverse_and_comparison)
{
    mm_random random;
    random.state = 11;
    mm_mat4_f64 rz;
    math_mat4_f64_set_rotation_z(rz, std::numbers::pi / 2);
    for (int i = 0; i < 200; ++i)
    {
        mm_mat4_f64 m = random_transform(random);
        mm_mat4_f64 product = m;
        math_mat4_f64_mul_assign(product, rz);
        // The comparison has no tolerance, so both forms of the product must agree in every
        // element.
        EXPECT_FALSE(math_mat4_f64_not_equal(product, math_mat4_f64_mul(m, rz)));

        mm_mat4_f64 identity = math_mat4_f64_mul(m, math_mat4_f64_inverse(m));
        // In a 4 x 4 the diagonal is at 0, 5, 10 and 15, the multiples of 5.
        for (int k = 0; k < 16; ++k)
            ASSERT_NEAR(identity.m[k], k % 5 == 0 ? 1.0 : 0.0, 1e-12) << k;

        mm_vec3_f64 p = {random.next_float(-50, 50), 3.0, -2.5};
        mm_vec3_f64 q = math_mat4_f64_inverse_transform_point(m, math_mat4_f64_mul_point(m, p));
        EXPECT_NEAR(q.x, p.x, 1e-9);
        EXPECT_NEAR(q.y, p.y, 1e-9);
        EXPECT_NEAR(q.z, p.z, 1e-9);

        // With w = 1 the four-component product must equal the point transform exactly, and the
        // bottom row 0, 0, 0, 1 keeps w at 1.
        std::array<double, 4> h = math_mat4_f64_mul_vec4(m, {p.x, p.y, p.z, 1.0});
        mm_vec3_f64 t = math_mat4_f64_transform_point(m, p);
        EXPECT_EQ(h[0], t.x);
        EXPECT_EQ(h[2], t.z);
        EXPECT_EQ(h[3], 1.0);
    }

    mm_mat4_f64 m = random_transform(random);
    EXPECT_FALSE(math_mat4_f64_not_equal(m, m));
    mm_mat4_f64 other = m;
    // Only the last element changes, which shows that the comparison covers the bottom row too.
    other.m[15] = 2.0;
    EXPECT_TRUE(math_mat4_f64_not_equal(m, other));
    m.m[9] = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, so even the same object compares as not equal. A shortcut for equal
    // addresses would break this.
    EXPECT_TRUE(math_mat4_f64_not_equal(m, m));

    // The transposed form rotates by the transpose and adds the translation.
    mm_mat4_f64 r;
    math_mat4_f64_set_rotation_z(r, std::numbers::pi / 2);
    math_mat4_f64_translation(r) = {10, 20, 30};
    // The transposed quarter turn takes +X to -Y, so the result is (0 + 10, -1 + 20, 0 + 30) =
    // (10, 19, 30).
    mm_vec3_f64 v = math_mat4_f64_transform_point_transposed({1, 0, 0}, r);
    EXPECT_NEAR(v.x, 10.0, 1e-15);
    EXPECT_NEAR(v.y, 19.0, 1e-15);
    EXPECT_EQ(v.z, 30.0);
    math_mat4_f64_column(r, 3)[3] = 5.0;
    EXPECT_EQ(r.m[15], 5.0);
}

TEST(mat4_f64, single_precision_rotations_are_formed_in_float)
{
    // Angles that float cannot hold give the same matrix as the angles rounded to float.
    mm_mat4_f64 a, b;
    math_mat4_f64_set_euler(a, 0.1, 0.2, 0.3);
    math_mat4_f64_set_euler(b, double(0.1f), double(0.2f), double(0.3f));
    EXPECT_FALSE(math_mat4_f64_not_equal(a, b));

    mm_mat3 r;
    math_mat3_rotation_y(r, 0.7f);
    math_mat4_f64_set_rotation_scaled(a, r, 3.3f);
    // The product is formed in float and widened afterwards; multiplying in double could give
    // other low bits. Column 2 starts at m[8] in the 4 x 4 and at m[6] in the 3 x 3.
    EXPECT_EQ(a.m[8], double(r.m[6] * 3.3f));

    math_mat4_f64_translation(a) = {1, 2, 3};
    // Replaces the scaled rotation from above, so m[0] is -1 with no trace of 3.3, while the
    // translation stays.
    math_mat4_f64_set_rotation_from_z_to_dir(a, {0, 0, -1});
    EXPECT_EQ(a.m[0], -1.0);
    EXPECT_EQ(a.m[13], 2.0);

    mm_mat4 narrow = math_mat4_from_mat4_f64(a);
    EXPECT_EQ(narrow.m[14], 3.0f);
    EXPECT_EQ(math_mat3_from_mat4_f64(a).m[0], -1.0f);
    EXPECT_EQ(math_mat4_f64_from_mat4(narrow).m[12], 1.0);
}

TEST(euler, round_trip_away_from_gimbal_lock)
{
    float y, x, z;
    mm_mat4 m;
    math_mat4_set_euler(m, 0.3f, 0.2f, 0.1f);
    // The outputs come back in the order y, x, z, while the setter takes x, y, z.
    math_mat4_to_euler(m, y, x, z);
    EXPECT_NEAR(y, 0.2f, 1e-6f);
    EXPECT_NEAR(x, 0.3f, 1e-6f);
    EXPECT_NEAR(z, 0.1f, 1e-6f);

    mm_random random;
    random.state = 3;
    for (int i = 0; i < 1000; ++i)
    {
        float ax = random.next_float(-3.1f, 3.1f);
        // The pitch stays short of pi / 2, where x and z turn about the same axis and cannot be
        // told apart. The other two angles stay inside (-pi, pi), so none comes back shifted by a
        // full turn.
        float ay = random.next_float(-1.45f, 1.45f);
        float az = random.next_float(-3.1f, 3.1f);
        math_mat4_set_euler(m, ax, ay, az);
        math_mat4_to_euler(m, y, x, z);
        ASSERT_NEAR(x, ax, 5e-5f) << i;
        ASSERT_NEAR(y, ay, 5e-5f) << i;
        ASSERT_NEAR(z, az, 5e-5f) << i;

        mm_mat4_f64 md;
        math_mat4_f64_set_euler(md, ax, ay, az);
        double dy, dx, dz;
        math_mat4_f64_to_euler(md, dy, dx, dz);
        // The tolerance is no tighter than for float, because math_mat4_f64_set_euler forms its
        // rotation in float.
        ASSERT_NEAR(dx, ax, 5e-5) << i;
        ASSERT_NEAR(dy, ay, 5e-5) << i;
        ASSERT_NEAR(dz, az, 5e-5) << i;
    }

    // A pitch element pushed past 1 by rounding still gives a finite pitch.
    m.m[2] = -1.0000001f;
    // The rest of m is left over from the last round of the loop, so only the pitch has a known
    // value here.
    math_mat4_to_euler(m, y, x, z);
    EXPECT_FLOAT_EQ(y, pi_f / 2);
}

TEST(quat, from_rotation_matrix)
{
    mm_quat q;
    math_quat_from_mat3(q, mm_mat3{});
    expect_quat_near(q, 0, 0, 0, 1, 0);

    // Half turn about X: t_x = 3 beats t_w = -1.
    mm_mat3 m;
    math_mat3_scale(m, {1, -1, -1});
    math_quat_from_mat3(q, m);
    expect_quat_near(q, 1, 0, 0, 0, 0);
    // The same choice for the other axes: a half turn about Y makes t_y = 1 + 1 + 1 = 3 the
    // largest, and one about Z does so for t_z.
    math_mat3_scale(m, {-1, 1, -1});
    math_quat_from_mat3(q, m);
    expect_quat_near(q, 0, 1, 0, 0, 0);
    math_mat3_scale(m, {-1, -1, 1});
    math_quat_from_mat3(q, m);
    expect_quat_near(q, 0, 0, 1, 0, 0);

    // t_w = t_x (= t_y) keeps w.
    math_mat3_scale(m, {1, 1, -1});
    // The diagonal (1, 1, -1) is a reflection, used only to force the tie: t_w = 1 + 1 - 1 and t_x
    // = 1 - 1 + 1 are both 1. Choosing w gives sqrt(1 + 1) / 2, whereas choosing x would leave w
    // at 0.
    math_quat_from_mat3(q, m);
    EXPECT_FLOAT_EQ(q.w, std::sqrt(2.0f) / 2);

    mm_mat4 m4;
    math_mat4_set_rotation(m4, m);
    mm_quat q4;
    math_quat_from_mat4(q4, m4);
    EXPECT_EQ(q4.w, q.w);
    EXPECT_EQ(q4.z, q.z);
}

TEST(quat, round_trip_with_matrices)
{
    mm_random random;
    random.state = 5;
    for (int i = 0; i < 1000; ++i)
    {
        mm_mat3 r;
        math_mat3_from_euler(r, random.next_float(-3.14f, 3.14f), random.next_float(-1.57f, 1.57f),
                             random.next_float(-3.14f, 3.14f));
        mm_quat q;
        math_quat_from_mat3(q, r);
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f) << i;

        mm_mat4_f64 back;
        // Filled in beforehand to show that writing the rotation leaves the translation and m[15]
        // alone.
        math_mat4_f64_translation(back) = {1, 2, 3};
        math_quat_to_mat4_f64_rotation(q, back);
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row)
                ASSERT_NEAR(back.m[4 * c + row], r.m[3 * c + row], 2e-6) << i;
        ASSERT_EQ(back.m[12], 1.0);
        ASSERT_EQ(back.m[14], 3.0);
        ASSERT_EQ(back.m[15], 1.0);

        mm_quat again;
        math_quat_from_mat3(again, math_mat3_from_mat4_f64(back));
        // The way back may return -q, which is the same rotation. A negative dot product reveals
        // this, and the sign then flips the components before they are compared.
        float sign = again.w * q.w + again.x * q.x + again.y * q.y + again.z * q.z < 0 ? -1.0f : 1.0f;
        ASSERT_NEAR(sign * again.x, q.x, 2e-6f) << i;
        ASSERT_NEAR(sign * again.w, q.w, 2e-6f) << i;
    }
}

TEST(quat, slerp)
{
    mm_quat a = {0.1f, 0.7f, -0.1f, 0.7f};
    for (float t : {0.0f, 0.3f, 1.0f, 1.7f})
    {
        // Between equal rotations the angle is 0, and the usual slerp weights would divide by
        // sin(0). The result must stay at a for any t, even for 1.7, which lies past the end.
        mm_quat same = math_quat_slerp(a, a, t);
        expect_quat_near(same, a.x, a.y, a.z, a.w);
        // The negated quaternion is the same rotation, so the blend must not move, and it keeps
        // the sign of a.
        mm_quat opposite = math_quat_slerp(a, {-a.x, -a.y, -a.z, -a.w}, t);
        expect_quat_near(opposite, a.x, a.y, a.z, a.w);
    }

    // A quaternion holds half the turn angle: 90 degrees about Z uses pi / 4, and the midpoint of
    // 45 degrees uses pi / 8.
    mm_quat quarter_z = {0, 0, float(std::sin(std::numbers::pi / 4)), float(std::cos(std::numbers::pi / 4))};
    mm_quat eighth = math_quat_slerp(mm_quat{}, quarter_z, 0.5f);
    expect_quat_near(eighth, 0, 0, float(std::sin(std::numbers::pi / 8)), float(std::cos(std::numbers::pi / 8)));
    expect_quat_near(math_quat_slerp(mm_quat{}, quarter_z, 1.0f), 0, 0, quarter_z.z, quarter_z.w);
}

TEST(mat3_s32, basis_along_each_axis)
{
    // The expected matrices are written row by row for reading. In each, the third column is the
    // negated axis: (1, 0, 0) gives (-1, 0, 0).
    struct
    {
        int32_t a, b, c;
        int32_t rows[3][3];
    } cases[] = {
        {1, 0, 0, {{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}}},  {-1, 0, 0, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}},
        {0, 1, 0, {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}},  {0, -1, 0, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {0, 0, 1, {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},   {0, 0, -1, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        mm_mat3_s32 m;
        math_mat3_s32_from_axis(m, c.a, c.b, c.c);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(m.m[3 * col + r], c.rows[r][col]);
    }

    mm_mat3_s32 z;
    math_mat3_s32_from_axis(z, 0, 0, 1);
    // The basis for +Z is the diagonal (1, 1, -1), so only the third component changes sign.
    mm_vec3_s32 v = math_mat3_s32_mul_vec3_s32(z, {1, 2, 3});
    EXPECT_TRUE(math_vec3_s32_equal(v, {1, 2, -3}));

    // The integer product agrees with the float one, n applied first.
    mm_mat3_s32 x;
    math_mat3_s32_from_axis(x, 1, 0, 0);
    mm_mat3_s32 product = math_mat3_s32_mul(z, x);
    mm_mat3 expected = math_mat3_mul(math_mat3_from_mat3_s32(z), math_mat3_from_mat3_s32(x));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(float(product.m[i]), expected.m[i]);
    // The diagonal (1, 1, -1) is its own inverse, so its square is the identity.
    EXPECT_TRUE(math_mat3_s32_equal(math_mat3_s32_mul(z, z), mm_mat3_s32{}));
    EXPECT_FALSE(math_mat3_s32_equal(z, mm_mat3_s32{}));
}
