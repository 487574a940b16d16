#include "engine/render/mm_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float tolerance = 1e-5f;

void expect_matrix(const mm_mat4& m, const float (&expected)[16])
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], expected[i], tolerance) << "element " << i;
}

// A camera at `position` looking along `forward` with `up` roughly up.
void place(mm_camera& camera, const mm_vec3_f64& position, mm_vec3 forward, mm_vec3 up)
{
    math_vec3_normalize(forward);
    mm_vec3 right;
    math_vec3_cross(right, up, forward);
    math_vec3_normalize(right);
    math_vec3_cross(up, forward, right);
    const mm_vec3 columns[3] = {right, up, forward};
    for (int c = 0; c < 3; ++c)
    {
        camera.transform.m[4 * c] = columns[c].x;
        camera.transform.m[4 * c + 1] = columns[c].y;
        camera.transform.m[4 * c + 2] = columns[c].z;
    }
    math_mat4_f64_translation(camera.transform) = position;
}

double angle_between(const mm_vec3& a, const mm_vec3& b)
{
    return std::acos(std::clamp(double(math_vec3_dot(a, b)) / (math_vec3_length(a) * math_vec3_length(b)), -1.0, 1.0));
}
}

TEST(camera, new_perspective_projection)
{
    mm_camera_perspective camera;
    camera.update(1.0f);
    float s = float(1.0 / std::tan(0.5));
    expect_matrix(camera.projection, {s, 0, 0, 0, 0, s, 0, 0, 0, 0, -1.000195f, -1, 0, 0, -0.2000195f, 0});

    camera.update(2.0f);
    EXPECT_NEAR(camera.projection.m[0], s / 2.0f, tolerance);
    EXPECT_NEAR(camera.projection.m[5], s, tolerance);
}

TEST(camera, new_orthographic_projection)
{
    mm_camera_orthographic camera;
    camera.update(1.0f);
    expect_matrix(camera.projection, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.0019533f, 0, 0, 0, -1.000195f, 1});

    camera.set_extents(0.0f, 4.0f, -1.0f, 3.0f);
    camera.update(1.0f);
    EXPECT_NEAR(camera.projection.m[0], 0.5f, tolerance);
    EXPECT_NEAR(camera.projection.m[5], 0.5f, tolerance);
    EXPECT_NEAR(camera.projection.m[12], -1.0f, tolerance);
    EXPECT_NEAR(camera.projection.m[13], -0.5f, tolerance);
}

TEST(camera, orthographic_inside_extents_follow_size_and_aspect)
{
    struct
    {
        float aspect;
        float half_width;
        float half_height;
    } cases[] = {{2.0f, 10.0f, 5.0f}, {0.5f, 5.0f, 2.5f}, {1.0f, 5.0f, 5.0f}};
    for (const auto& c : cases)
    {
        mm_camera_orthographic_inside camera;
        camera.size = 10.0f;
        camera.update(c.aspect);
        EXPECT_FLOAT_EQ(camera.extent_left, -c.half_width) << c.aspect;
        EXPECT_FLOAT_EQ(camera.extent_right, c.half_width) << c.aspect;
        EXPECT_FLOAT_EQ(camera.extent_bottom, -c.half_height) << c.aspect;
        EXPECT_FLOAT_EQ(camera.extent_top, c.half_height) << c.aspect;
        EXPECT_NEAR(camera.projection.m[0], 1.0f / c.half_width, tolerance);
    }
}

TEST(camera, identity_transform_looks_along_positive_z)
{
    mm_camera_perspective camera;
    camera.update(1.0f);
    EXPECT_EQ(camera.forward.z, 1.0f);
    EXPECT_EQ(camera.up.y, 1.0f);
    EXPECT_EQ(camera.right.x, 1.0f);
    // The view turns the viewing direction into -Z.
    mm_vec3 ahead = math_mat4_transform_point(camera.view, {0.0f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(ahead.z, -5.0f);
    EXPECT_FLOAT_EQ(ahead.x, 0.0f);
}

TEST(camera, view_undoes_the_transform_and_keeps_double_precision)
{
    mm_camera_perspective camera;
    // Far from the origin, where a float position is off by centimetres.
    mm_vec3_f64 position = {1000000.3, -250.0, 2000000.7};
    place(camera, position, {1.0f, -0.5f, 2.0f}, {0.0f, 1.0f, 0.0f});
    camera.update(1.5f);

    // view · transform flips only Z.
    mm_mat4_f64 product = math_mat4_f64_mul(camera.view_f64, camera.transform);
    const double expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], expected[i], 1e-6) << "element " << i;

    // A point one metre ahead lands one metre down -Z, to well under a millimetre.
    mm_vec3_f64 forward = {camera.forward.x, camera.forward.y, camera.forward.z};
    mm_vec3_f64 ahead;
    math_vec3_f64_add(ahead, position, forward);
    mm_vec3_f64 in_view = math_mat4_f64_transform_point(camera.view_f64, ahead);
    EXPECT_NEAR(in_view.x, 0.0, 1e-4);
    EXPECT_NEAR(in_view.y, 0.0, 1e-4);
    EXPECT_NEAR(in_view.z, -1.0, 1e-4);

    // The single-precision view has the same rotation.
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(camera.view.m[i], camera.view_f64.m[i], 1e-6) << "element " << i;
}

TEST(camera, view_projection_is_projection_times_view)
{
    mm_camera_perspective camera;
    place(camera, {3.0, 4.0, -5.0}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
    camera.update(1.25f);
    mm_mat4 expected = math_mat4_mul(camera.projection, camera.view);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(camera.view_projection.m[i], expected.m[i]) << "element " << i;
        EXPECT_NEAR(camera.view_projection_f64.m[i], expected.m[i], 1e-4) << "element " << i;
    }
}

TEST(camera, perspective_pick_ray)
{
    mm_camera_perspective camera;
    place(camera, {10.0, 2.0, -3.0}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    camera.update(1.5f);

    mm_ray ray;
    camera.screen_to_ray({0.0f, 0.0f}, ray, 1.5f);
    EXPECT_EQ(ray.origin.x, 10.0);
    EXPECT_EQ(ray.origin.z, -3.0);
    EXPECT_NEAR(angle_between(ray.direction, camera.forward), 0.0, 1e-3);

    // The top edge of the screen (y grows downwards) is half the field of view up.
    camera.screen_to_ray({0.0f, -1.0f}, ray, 1.5f);
    EXPECT_NEAR(angle_between(ray.direction, camera.forward), 0.5, 1e-5);
    EXPECT_GT(math_vec3_dot(ray.direction, camera.up), 0.0f);
    EXPECT_NEAR(math_vec3_length(ray.direction), 1.0f, 1e-6f);

    // A point along any pick ray projects back onto the screen point, with y turned upwards.
    const mm_vec2 points[] = {{0.3f, -0.4f}, {-0.9f, 0.8f}, {1.0f, 1.0f}};
    for (const mm_vec2& p : points)
    {
        camera.screen_to_ray(p, ray, 1.5f);
        mm_vec3_f64 target = ray.origin;
        target.x += 50.0 * ray.direction.x;
        target.y += 50.0 * ray.direction.y;
        target.z += 50.0 * ray.direction.z;
        mm_vec2 projected = camera.project_point(target);
        EXPECT_NEAR(projected.x, p.x, 1e-4f);
        EXPECT_NEAR(projected.y, -p.y, 1e-4f);
    }
}

TEST(camera, perspective_pick_ray_without_direction_is_zero)
{
    mm_camera_perspective camera;
    camera.transform.m[10] = 0.0f; // no viewing direction
    camera.update(1.0f);
    mm_ray ray;
    camera.screen_to_ray({0.0f, 0.0f}, ray, 1.0f);
    EXPECT_EQ(ray.direction.x, 0.0f);
    EXPECT_EQ(ray.direction.y, 0.0f);
    EXPECT_EQ(ray.direction.z, 0.0f);
}

TEST(camera, orthographic_pick_ray_starts_on_the_view_plane)
{
    mm_camera_orthographic camera;
    place(camera, {1.0, 2.0, 3.0}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    camera.set_extents(-8.0f, 8.0f, -4.0f, 4.0f);
    camera.update(3.0f);

    mm_ray ray;
    // Screen y grows upwards here: (1, 1) is the top-right corner.
    camera.screen_to_ray({1.0f, 1.0f}, ray, 3.0f);
    mm_vec3_f64 expected = {1.0 + 8.0 * camera.right.x + 4.0 * camera.up.x, 2.0 + 8.0 * camera.right.y + 4.0 * camera.up.y,
                            3.0 + 8.0 * camera.right.z + 4.0 * camera.up.z};
    EXPECT_NEAR(ray.origin.x, expected.x, 1e-6);
    EXPECT_NEAR(ray.origin.y, expected.y, 1e-6);
    EXPECT_NEAR(ray.origin.z, expected.z, 1e-6);
    EXPECT_EQ(ray.direction.y, camera.forward.y);

    // The ray's origin projects onto the same screen point.
    mm_vec2 projected = camera.project_point(ray.origin);
    EXPECT_NEAR(projected.x, 1.0f, 1e-5f);
    EXPECT_NEAR(projected.y, 1.0f, 1e-5f);
}

TEST(camera, near_plane_test)
{
    mm_camera_perspective camera;
    place(camera, {0.0, 0.0, 100.0}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
    camera.update(1.0f);
    double near = double(camera.near_plane);
    EXPECT_TRUE(camera.is_behind_near_plane({0.0, 0.0, 100.0 - near}));  // exactly on it
    EXPECT_FALSE(camera.is_behind_near_plane({5.0, 5.0, 100.0 - near - 1e-6}));
    EXPECT_TRUE(camera.is_behind_near_plane({0.0, 0.0, 200.0}));
}

TEST(camera, matrices_change_only_on_update)
{
    mm_camera_perspective camera;
    camera.update(1.0f);
    mm_mat4 before = camera.projection;
    camera.field_of_view = 2.0f;
    math_mat4_f64_translation(camera.transform) = {1.0, 1.0, 1.0};
    EXPECT_EQ(camera.projection.m[0], before.m[0]);
    EXPECT_EQ(camera.view.m[12], 0.0f);
    camera.update(1.0f);
    EXPECT_NE(camera.projection.m[0], before.m[0]);
    EXPECT_EQ(camera.view.m[12], -1.0f);
}
