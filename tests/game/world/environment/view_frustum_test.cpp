/*
 * Checks the planes a camera's view volume is built from, the box culling done with them and the
 * point where three planes meet. Both camera tests place a camera at (10, 20, 30), turn it into a
 * view_frustum and hand that to one shared comparison; the culling test reuses the perspective
 * camera. A point p is on the inner side of a plane when dot(normal, p) is at least the distance,
 * and the expected numbers follow from that.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/mm_camera.h"
#include "game/world/environment/view_frustum.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr float frustum_test_r = 0.70710678f;

// Keeps the normal first, whereas mm_plane is initialised with its distance first, so the braces
// of the two are not interchangeable.
struct frustum_test_plane
{
    mm_vec3 normal;
    double distance;
};

void frustum_test_expect_planes(const view_frustum& frustum, const frustum_test_plane (&expected)[6])
{
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        expect_near(frustum.planes[i].normal, expected[i].normal, 1e-6f);
        EXPECT_NEAR(frustum.planes[i].distance, expected[i].distance, 1e-4);
        EXPECT_EQ(frustum.planes[i].distance, double(float(frustum.planes[i].distance)))
            << "distances carry single precision only";
    }
}

// A camera at (10, 20, 30) looking along +z with +y up and +x right.
mm_camera_perspective frustum_test_perspective()
{
    mm_camera_perspective camera;
    math_mat4_f64_translation(camera.transform) = {10.0, 20.0, 30.0};
    // A quarter turn, so with an aspect of 1 the side planes lean 45 degrees and their normals are
    // made of 0 and frustum_test_r.
    camera.field_of_view = 3.14159265f / 2.0f;
    camera.near_plane = 1.0f;
    camera.far_plane = 100.0f;
    camera.update(1.0f);
    return camera;
}

TEST(view_frustum, a_perspective_camera_gives_its_planes_in_order_pointing_inwards)
{
    view_frustum frustum;
    frustum_from_camera(frustum, 1.0f, frustum_test_perspective());
    const float r = frustum_test_r;
    // Near is 30 + 1 and far is -(30 + 100), as the far normal points back along z. The side
    // planes pass through the camera, so their distance is dot(normal, position): for top, -20r +
    // 30r.
    const frustum_test_plane expected[6] = {
        {{0.0f, 0.0f, 1.0f}, 31.0},                     // near
        {{0.0f, 0.0f, -1.0f}, -130.0},                  // far
        {{0.0f, -r, r}, (30.0 - 20.0) * r},             // top
        {{r, 0.0f, r}, (10.0 + 30.0) * r},              // left
        {{0.0f, r, r}, (20.0 + 30.0) * r},              // bottom
        {{-r, 0.0f, r}, (30.0 - 10.0) * r},             // right
    };
    frustum_test_expect_planes(frustum, expected);
}

TEST(view_frustum, an_orthographic_camera_gives_its_planes_in_order_pointing_inwards)
{
    mm_camera_orthographic camera;
    math_mat4_f64_translation(camera.transform) = {10.0, 20.0, 30.0};
    camera.set_extents(-4.0f, 6.0f, -2.0f, 3.0f);
    camera.near_plane = 1.0f;
    camera.far_plane = 50.0f;
    camera.update(1.0f);
    view_frustum frustum;
    frustum_from_orthographic_camera(frustum, camera);
    // Right comes fourth and left sixth here, the reverse of the perspective order. Right is -(10
    // + 6) and left is 10 - 4.
    const frustum_test_plane expected[6] = {
        {{0.0f, 0.0f, 1.0f}, 31.0},   // near
        {{0.0f, 0.0f, -1.0f}, -80.0}, // far
        {{0.0f, -1.0f, 0.0f}, -23.0}, // top
        {{-1.0f, 0.0f, 0.0f}, -16.0}, // right
        {{0.0f, 1.0f, 0.0f}, 18.0},   // bottom
        {{1.0f, 0.0f, 0.0f}, 6.0},    // left
    };
    frustum_test_expect_planes(frustum, expected);
}

TEST(view_frustum, only_a_box_wholly_behind_one_plane_is_culled)
{
    view_frustum frustum;
    frustum_from_camera(frustum, 1.0f, frustum_test_perspective());
    // The box behind the camera ends at z 30.5, short of the near plane at 31. The one round the
    // whole view has no corner inside it, yet it stays, because no single plane has the entire box
    // behind it.
    struct
    {
        const char* name;
        mm_aabb_f64 box;
        bool visible;
    } cases[] = {
        {"inside", {{9.0, 19.0, 50.0}, {11.0, 21.0, 52.0}}, true},
        {"across the near plane", {{9.0, 19.0, 29.0}, {11.0, 21.0, 32.0}}, true},
        {"across the far plane", {{9.0, 19.0, 120.0}, {11.0, 21.0, 140.0}}, true},
        {"round the whole view", {{-1000.0, -1000.0, -1000.0}, {1000.0, 1000.0, 1000.0}}, true},
        {"behind the camera", {{9.0, 19.0, 20.0}, {11.0, 21.0, 30.5}}, false},
        {"beyond the far plane", {{9.0, 19.0, 131.0}, {11.0, 21.0, 140.0}}, false},
        {"above", {{9.0, 80.0, 50.0}, {11.0, 90.0, 52.0}}, false},
        {"below", {{9.0, -50.0, 50.0}, {11.0, -40.0, 52.0}}, false},
        {"left", {{-50.0, 19.0, 50.0}, {-40.0, 21.0, 52.0}}, false},
        {"right", {{60.0, 19.0, 50.0}, {70.0, 21.0, 52.0}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frustum_overlaps_box(frustum, c.box), c.visible) << c.name;
}

TEST(view_frustum, three_planes_meet_at_one_point_unless_their_normals_are_dependent)
{
    const mm_plane x{1.0, {1.0f, 0.0f, 0.0f}};
    const mm_plane y{2.0, {0.0f, 1.0f, 0.0f}};
    const mm_plane z{3.0, {0.0f, 0.0f, 1.0f}};
    mm_vec3_f64 point{9.0, 9.0, 9.0};
    plane_intersection_point(point, x, y, z);
    expect_near(point, {1.0, 2.0, 3.0});

    // With y fixed at 2, r * y + r * z = 5 gives z = 5 / r - 2, about 5.07.
    const mm_plane tilted{5.0, {0.0f, frustum_test_r, frustum_test_r}};
    plane_intersection_point(point, x, y, tilted);
    expect_near(point, {1.0, 2.0, 5.0 / double(frustum_test_r) - 2.0}, 1e-5);

    const mm_plane z_far{7.0, {0.0f, 0.0f, 1.0f}};
    const mm_plane z_near{-1.0, {0.0f, 0.0f, 1.0f}};
    // Refilled with nines so that the zeros expected next must have been written by the call.
    point = {9.0, 9.0, 9.0};
    plane_intersection_point(point, z, z_far, z_near);
    expect_near(point, {0.0, 0.0, 0.0});
    // Not quite parallel: the determinant is about 1e-8, and solving would put y near -200
    // million. The zero point is expected instead, as for parallel planes.
    const mm_plane almost_z{1.0, {0.0f, 1e-8f, 1.0f}};
    point = {9.0, 9.0, 9.0};
    plane_intersection_point(point, x, z, almost_z);
    expect_near(point, {0.0, 0.0, 0.0});
}

} // namespace
