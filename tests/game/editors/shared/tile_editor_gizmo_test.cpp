#include "engine/platform/mm_platform_base.h"
#include "game/editors/shared/c_tile_editor_gizmo.h"
#include "game/world/objects/zones/c_scene_object_tile_zone.h"
#include "tests/support/gizmo_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

using gizmo_test::camera_looking;
using gizmo_test::mouse_over;

// Drags the hovered handle from one world point to the others, in order.
void drag_tile_gizmo(c_tile_editor_gizmo& gizmo, mm_camera& camera, c_scene_object& object, const mm_vec3_f64& from,
                     std::initializer_list<mm_vec3_f64> to)
{
    mm_platform_base platform;
    EXPECT_FALSE(gizmo.on_mouse_move(platform, camera, mouse_over(camera, from), &object));
    ASSERT_NE(gizmo.axis, 0);
    ASSERT_TRUE(gizmo.on_mouse_button(platform, camera, mouse_over(camera, from), false, 1, &object));
    EXPECT_TRUE(gizmo.just_pressed);
    for (const mm_vec3_f64& point : to)
        EXPECT_TRUE(gizmo.on_mouse_move(platform, camera, mouse_over(camera, point), &object));
    EXPECT_FALSE(gizmo.just_pressed);
    EXPECT_TRUE(gizmo.on_mouse_button(platform, camera, mouse_over(camera, to.begin()[0]), false, 0, &object));
    EXPECT_FALSE(gizmo.dragging);
    EXPECT_FALSE(gizmo.just_pressed);
}

// Six metres along -X from a zone at the origin: the Y and Z arrows lie across the view.
TEST(tile_editor_gizmo, scale_arrows_grow_x_and_y_shrink_z_outwards_and_never_below_a_millimetre)
{
    struct scale_case
    {
        mm_vec3_f64 from;
        mm_vec3_f64 middle;
        mm_vec3_f64 to;
        mm_vec3 size;
    };
    const scale_case cases[] = {
        {{0.0, 0.0, 0.4}, {0.0, 0.0, 0.65}, {0.0, 0.0, 0.9}, {2.0f, 2.0f, 1.5f}},
        {{0.0, 0.0, 0.4}, {0.0, 0.0, 0.1}, {0.0, 0.0, -0.1}, {2.0f, 2.0f, 2.5f}},
        {{0.0, 0.4, 0.0}, {0.0, 0.6, 0.0}, {0.0, 0.9, 0.0}, {2.0f, 2.5f, 2.0f}},
        {{0.0, 0.0, 0.4}, {0.0, 0.0, 1.0}, {0.0, 0.0, 5.0}, {2.0f, 2.0f, 0.001f}},
        {{0.0, 0.4, 0.0}, {0.0, 0.0, 0.0}, {0.0, -5.0, 0.0}, {2.0f, 0.001f, 2.0f}},
    };
    mm_camera_perspective camera = camera_looking({-6.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
    for (const scale_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.to.y << ", " << c.to.z);
        c_scene_object_tile_zone zone;
        zone.set_size(2.0f, 2.0f, 2.0f);
        c_tile_editor_gizmo gizmo;
        gizmo.mode = c_tile_editor_gizmo::mode_scale;
        drag_tile_gizmo(gizmo, camera, zone, c.from, {c.middle, c.to});
        EXPECT_NEAR(zone.size.x, c.size.x, 1e-4);
        EXPECT_NEAR(zone.size.y, c.size.y, 1e-4);
        EXPECT_NEAR(zone.size.z, c.size.z, 1e-4);
    }
}

TEST(tile_editor_gizmo, a_snapped_move_back_onto_the_position_leaves_the_transform_bit_identical)
{
    mm_camera_perspective camera = camera_looking({0.3, 0.0, -6.0}, {0.0, 0.0, 1.0});
    c_scene_object_tile_zone zone;
    mm_mat3 turn;
    math_mat3_rotation_y(turn, 0.3f);
    zone.set_rotation(nullptr, turn);
    zone.set_position(nullptr, 0.3, 0.1, 0.0);
    const mm_mat4_f64 before = zone.transform;
    c_tile_editor_gizmo gizmo;
    gizmo.snap = true;
    gizmo.snap_step = 1.0f;
    // Along the turned X arrow by less than half a step.
    const mm_vec3_f64 x_axis = {before.m[0], before.m[1], before.m[2]};
    const auto along = [&](double t) {
        return mm_vec3_f64{0.3 + x_axis.x * t, 0.1 + x_axis.y * t, x_axis.z * t};
    };
    drag_tile_gizmo(gizmo, camera, zone, along(0.3), {along(0.6), along(0.7)});
    EXPECT_EQ(gizmo.axis, 1);
    EXPECT_EQ(std::memcmp(zone.transform.m, before.m, sizeof(before.m)), 0);

    // More than half a step moves a whole step along the arrow.
    drag_tile_gizmo(gizmo, camera, zone, along(0.3), {along(1.0)});
    EXPECT_NEAR(zone.transform.m[12], 0.3 + x_axis.x, 1e-5);
    EXPECT_NEAR(zone.transform.m[14], x_axis.z, 1e-5);
}

// Along the X arrow, by about one step, in a grid turned by pi/4.
TEST(tile_editor_gizmo, a_move_snapped_to_the_turned_grid_also_changes_the_other_coordinates)
{
    const float yaw = 0.78539816f;
    mm_camera_perspective camera = camera_looking({0.1, 0.0, -6.0}, {0.0, 0.0, 1.0});
    for (bool to_grid : {true, false})
    {
        SCOPED_TRACE(to_grid);
        c_scene_object_tile_zone zone;
        zone.set_position(nullptr, 0.1, 0.0, 0.2);
        c_tile_editor_gizmo gizmo;
        gizmo.world_space = true;
        gizmo.snap = true;
        gizmo.snap_to_grid = to_grid;
        gizmo.snap_step = 1.0f;
        gizmo.grid_yaw = yaw;
        drag_tile_gizmo(gizmo, camera, zone, {0.4, 0.0, 0.2}, {{1.3, 0.0, 0.2}});
        const mm_vec3_f64 p = zone.get_position();
        if (!to_grid)
        {
            EXPECT_NEAR(p.x, 1.1, 1e-5);
            EXPECT_NEAR(p.z, 0.2, 1e-6);
            continue;
        }
        EXPECT_GT(std::fabs(p.z - 0.2), 0.01);
        // On the turned grid: whole steps once turned by the yaw.
        const double c = std::cos(yaw);
        const double s = std::sin(yaw);
        const double u = c * p.x + s * p.z;
        const double w = -s * p.x + c * p.z;
        EXPECT_NEAR(u, std::round(u), 1e-4);
        EXPECT_NEAR(w, std::round(w), 1e-4);
        EXPECT_NEAR(p.y, 0.0, 1e-6);
    }
}

// The camera d metres along -X: the Z arrow lies across the view, 0.11 d long, and the X
// ring faces the camera with its band from 0.11 d to 0.132 d. The tile editor's view starts
// 1100 m away, beyond the widgets' usual pick length.
TEST(tile_editor_gizmo, the_hover_tolerance_and_the_ring_band_follow_the_camera_distance)
{
    struct hover_case
    {
        int32_t mode;
        // Across the Z arrow, as a share of the tolerance's square root; or the ring radius
        // as a share of d.
        double offset;
        int32_t axis;
    };
    const hover_case cases[] = {
        {c_tile_editor_gizmo::mode_move, 0.95, 3}, {c_tile_editor_gizmo::mode_move, 1.05, 0},
        {c_tile_editor_gizmo::mode_scale, 0.95, 3}, {c_tile_editor_gizmo::mode_rotate, 0.121, 1},
        {c_tile_editor_gizmo::mode_rotate, 0.105, 0}, {c_tile_editor_gizmo::mode_rotate, 0.137, 0},
    };
    mm_platform_base platform;
    for (double d : {8.0, 40.0, 1100.0})
        for (const hover_case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "distance " << d << ", mode " << c.mode << ", offset " << c.offset);
            mm_camera_perspective camera = camera_looking({-d, 0.0, 0.0}, {1.0, 0.0, 0.0});
            c_scene_object_tile_zone zone;
            c_tile_editor_gizmo gizmo;
            gizmo.mode = c.mode;
            const mm_vec3_f64 aim = c.mode == c_tile_editor_gizmo::mode_rotate
                                        ? mm_vec3_f64{0.0, c.offset * d, 0.0}
                                        : mm_vec3_f64{0.0, c.offset * std::sqrt(0.011 * d), 0.05 * d};
            EXPECT_FALSE(gizmo.on_mouse_move(platform, camera, mouse_over(camera, aim), &zone));
            EXPECT_EQ(gizmo.axis, c.axis);
            EXPECT_NEAR(gizmo.size, 11.0 * d, 1e-3 * d);
        }
}

// A camera along -X faces the X ring, or the Y ring of an object turned a quarter about Z;
// the mouse goes round it from +Y towards +Z and the object turns after it.
TEST(tile_editor_gizmo, the_ring_turns_the_object_after_the_mouse_by_snapped_angles)
{
    struct turn_case
    {
        float object_turn;
        int32_t axis;
        bool snap;
        double mouse_degrees;
        double turned_degrees;
    };
    const float quarter = 1.5707963f;
    const turn_case cases[] = {
        {0.0f, 1, false, 50.0, 50.0}, {0.0f, 1, true, 50.0, 45.0},   {0.0f, 1, true, 20.0, 0.0},
        {0.0f, 1, false, -70.0, -70.0}, {quarter, 2, false, 50.0, 50.0}, {quarter, 2, true, -50.0, -45.0},
    };
    mm_camera_perspective camera = camera_looking({-6.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
    for (const turn_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.axis << ", " << c.snap << ", " << c.mouse_degrees);
        c_scene_object_tile_zone zone;
        mm_mat3 start;
        math_mat3_rotation_z(start, c.object_turn);
        zone.set_rotation(nullptr, start);
        c_tile_editor_gizmo gizmo;
        gizmo.mode = c_tile_editor_gizmo::mode_rotate;
        gizmo.snap = c.snap;
        gizmo.angle_step = 0.78539816f;
        const double radius = 0.72;
        const double a = c.mouse_degrees * 3.14159265358979 / 180.0;
        drag_tile_gizmo(gizmo, camera, zone, {0.0, radius, 0.0}, {{0.0, radius * std::cos(a), radius * std::sin(a)}});
        EXPECT_EQ(gizmo.axis, c.axis);
        // The turn since the press carries the point first under the mouse after it.
        const mm_mat3 now = math_mat3_from_mat4_f64(zone.transform);
        const mm_vec3 carried = math_mat3_mul_vec3(now, math_mat3_inverse_mul_vec3(start, mm_vec3{0.0f, 1.0f, 0.0f}));
        const double turned = c.turned_degrees * 3.14159265358979 / 180.0;
        EXPECT_NEAR(carried.x, 0.0, 1e-4);
        EXPECT_NEAR(carried.y, std::cos(turned), 1e-4);
        EXPECT_NEAR(carried.z, std::sin(turned), 1e-4);
    }
}

TEST(tile_editor_gizmo, presses_need_a_hovered_axis_an_object_and_a_free_mouse)
{
    mm_platform_base platform;
    mm_camera_perspective camera = camera_looking({-6.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
    c_scene_object_tile_zone zone;
    c_tile_editor_gizmo gizmo;
    const mm_vec2 on_z = mouse_over(camera, {0.0, 0.0, 0.4});
    EXPECT_FALSE(gizmo.on_mouse_button(platform, camera, on_z, false, 1, &zone));
    // Hovering away from the handles forgets the last one.
    gizmo.on_mouse_move(platform, camera, on_z, &zone);
    ASSERT_EQ(gizmo.axis, 3);
    gizmo.on_mouse_move(platform, camera, mouse_over(camera, {0.0, 2.0, 2.0}), &zone);
    EXPECT_EQ(gizmo.axis, 0);
    gizmo.on_mouse_move(platform, camera, on_z, &zone);
    EXPECT_FALSE(gizmo.on_mouse_button(platform, camera, on_z, true, 1, &zone));
    EXPECT_FALSE(gizmo.dragging);
    EXPECT_FALSE(gizmo.on_mouse_move(platform, camera, on_z, nullptr));
    ASSERT_TRUE(gizmo.on_mouse_button(platform, camera, on_z, false, 1, &zone));
    // Without an object the drag ends.
    EXPECT_FALSE(gizmo.on_mouse_button(platform, camera, on_z, false, 0, nullptr));
    EXPECT_FALSE(gizmo.dragging);
    EXPECT_FALSE(gizmo.on_mouse_button(platform, camera, on_z, false, 0, &zone));

    // A rotate press whose ray runs in the ring's plane finds no point and starts nothing.
    gizmo.mode = c_tile_editor_gizmo::mode_rotate;
    gizmo.axis = 3;
    EXPECT_TRUE(gizmo.on_mouse_button(platform, camera, {0.0f, 0.0f}, false, 1, &zone));
    EXPECT_FALSE(gizmo.dragging);
    EXPECT_FALSE(gizmo.just_pressed);
}

} // namespace
