#include "engine/platform/mm_platform_base.h"
#include "game/editors/shared/c_editor_box_widget.h"
#include "game/editors/shared/c_editor_widget_move.h"
#include "game/editors/shared/c_editor_widget_rotate.h"
#include "game/editors/shared/c_editor_widget_scale.h"
#include "tests/support/gizmo_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

using gizmo_test::camera_looking;
using gizmo_test::mouse_over;

constexpr double pi_f64 = 3.14159265358979323846;

// Five metres in front of the origin, looking at it along +Z.
mm_camera_perspective front_camera()
{
    return camera_looking({0.0, 0.0, -5.0}, {0.0, 0.0, 1.0});
}

bool same_bits(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

TEST(editor_widgets, the_mouse_ray_passes_through_the_point_it_was_aimed_at)
{
    mm_platform_base platform;
    mm_camera_perspective camera = front_camera();
    c_editor_widget_move widget;
    mm_mat4_f64 edited;
    // The X arrow spans 0.1 to 2 along X: aiming at it hovers it, aiming beside it does not.
    EXPECT_TRUE(widget.on_mouse_move(platform, mouse_over(camera, {1.0, 0.0, 0.0}), camera, {}, edited, 0.0));
    EXPECT_TRUE(widget.axis_hovered[0]);
    EXPECT_FALSE(widget.on_mouse_move(platform, mouse_over(camera, {1.0, 0.5, 0.0}), camera, {}, edited, 0.0));
    EXPECT_FALSE(widget.axis_hovered[0]);
}

// Drags the X arrow of a move widget at the origin from x = 1 to x = 1 + distance.
TEST(editor_widgets, a_move_drag_follows_the_mouse_along_its_axis_and_snaps_halves_upwards)
{
    struct drag_case
    {
        double snap;
        double distance;
        double expected;
    };
    // The mouse ray is single precision: the halves are approached from within 1e-4.
    const drag_case cases[] = {
        {0.25, 0.37, 0.25},          {0.25, 0.1251, 0.25}, {0.25, -0.1249, 0.0}, {0.25, -0.1251, -0.25},
        {0.25, 0.1249, 0.0},         {0.0, 0.37, 0.37},    {0.0, -0.6, -0.6},
    };
    mm_platform_base platform;
    mm_camera_perspective camera = front_camera();
    for (const drag_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "snap " << c.snap << ", drag " << c.distance);
        c_editor_widget_move widget;
        mm_mat4_f64 edited;
        const mm_mat4_f64 parent;
        ASSERT_TRUE(widget.on_mouse_move(platform, mouse_over(camera, {1.0, 0.0, 0.0}), camera, parent, edited, c.snap));
        ASSERT_TRUE(widget.on_mouse_button(platform, camera, mouse_over(camera, {1.0, 0.0, 0.0}), false, 1, parent,
                                           edited));
        // Off the axis too: only the part along it counts.
        EXPECT_TRUE(widget.on_mouse_move(platform, mouse_over(camera, {1.0 + c.distance, 0.3, 0.0}), camera, parent,
                                         edited, c.snap));
        const mm_vec3_f64& p = math_mat4_f64_translation(edited);
        EXPECT_NEAR(p.x, c.expected, 1e-5);
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(p.z, 0.0);
    }
}

TEST(editor_widgets, a_ray_parallel_to_the_drag_plane_leaves_the_value_and_a_release_ends_the_drag)
{
    mm_platform_base platform;
    mm_camera_perspective camera = front_camera();
    c_editor_widget_move widget;
    mm_mat4_f64 edited;
    const mm_mat4_f64 parent;
    widget.on_mouse_move(platform, mouse_over(camera, {1.0, 0.0, 0.0}), camera, parent, edited, 0.0);
    ASSERT_TRUE(widget.on_mouse_button(platform, camera, mouse_over(camera, {1.0, 0.0, 0.0}), false, 1, parent, edited));
    widget.on_mouse_move(platform, mouse_over(camera, {1.5, 0.0, 0.0}), camera, parent, edited, 0.0);
    const mm_mat4_f64 before = edited;
    // The drag plane is z = 0; a camera looking along +X in it sees it edge on.
    mm_camera_perspective edge_on = camera_looking({-5.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
    EXPECT_TRUE(widget.on_mouse_move(platform, {0.0f, 0.0f}, edge_on, parent, edited, 0.0));
    EXPECT_TRUE(same_bits(edited, before));

    // A press or release while the UI holds the mouse is not handled and changes nothing.
    EXPECT_FALSE(widget.on_mouse_button(platform, camera, {0.0f, 0.0f}, true, 0, parent, edited));
    EXPECT_TRUE(widget.dragging);
    EXPECT_TRUE(widget.on_mouse_button(platform, camera, {0.0f, 0.0f}, false, 0, parent, edited));
    EXPECT_FALSE(widget.dragging);
    // Now the mouse hovers again instead of dragging.
    EXPECT_FALSE(widget.on_mouse_move(platform, mouse_over(camera, {0.0, -1.0, 0.0}), camera, parent, edited, 0.0));
    EXPECT_TRUE(same_bits(edited, before));
    EXPECT_FALSE(widget.on_mouse_button(platform, camera, {0.0f, 0.0f}, false, 0, parent, edited));

    // With the UI flag set a press on a hovered arrow starts nothing.
    widget.on_mouse_move(platform, mouse_over(camera, {1.5, 0.0, 0.0}), camera, parent, edited, 0.0);
    ASSERT_TRUE(widget.axis_hovered[0]);
    EXPECT_FALSE(widget.on_mouse_button(platform, camera, {0.0f, 0.0f}, true, 1, parent, edited));
    EXPECT_FALSE(widget.dragging);
}

// A press with nothing hovered starts no drag in any widget.
TEST(editor_widgets, a_press_with_no_handle_hovered_is_not_handled)
{
    mm_platform_base platform;
    mm_camera_perspective camera = front_camera();
    const mm_vec2 beside = mouse_over(camera, {3.0, 3.0, 0.0});
    mm_mat4_f64 edited;
    mm_aabb_f64 box = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    c_editor_box_widget box_widget;
    c_editor_widget_move move;
    c_editor_widget_rotate rotate;
    c_editor_widget_scale scale;
    box_widget.on_mouse_move(platform, beside, camera, {}, box, 0.0);
    move.on_mouse_move(platform, beside, camera, {}, edited, 0.0);
    rotate.on_mouse_move(platform, beside, camera, edited);
    scale.on_mouse_move(platform, beside, camera, edited, box);
    EXPECT_FALSE(box_widget.on_mouse_button(platform, camera, beside, false, 1, {}, box));
    EXPECT_FALSE(move.on_mouse_button(platform, camera, beside, false, 1, {}, edited));
    EXPECT_FALSE(rotate.on_mouse_button(platform, camera, beside, false, 1, edited));
    EXPECT_FALSE(scale.on_mouse_button(platform, camera, beside, false, 1, edited, box));
    EXPECT_FALSE(box_widget.dragging || move.dragging || rotate.dragging || scale.dragging);
}

// The rotate widget's X and Z slabs cross at the centre: a ray through both hovers only the
// slab it meets first.
TEST(editor_widgets, of_two_overlapping_handles_only_the_nearer_along_the_ray_is_hovered)
{
    struct view_case
    {
        mm_vec3_f64 position;
        mm_vec3_f64 forward;
        int hovered;
    };
    // From the front the X slab's face at z = -1 comes first; from the side the Z slab's at x = -1.
    const view_case cases[] = {{{0.0, 0.0, -5.0}, {0.0, 0.0, 1.0}, 0}, {{-5.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 2}};
    mm_platform_base platform;
    for (const view_case& c : cases)
    {
        SCOPED_TRACE(c.hovered);
        mm_camera_perspective camera = camera_looking(c.position, c.forward);
        c_editor_widget_rotate widget;
        mm_mat4_f64 edited;
        widget.on_mouse_move(platform, mouse_over(camera, {0.0, 0.5, 0.0}), camera, edited);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(widget.axis_hovered[i], i == c.hovered) << i;
    }
}

TEST(editor_widgets, a_box_face_dragged_past_the_opposite_face_stays_unordered_and_the_release_applies_it_again)
{
    mm_platform_base platform;
    mm_camera_perspective camera = front_camera();
    c_editor_box_widget widget;
    const mm_mat4_f64 frame;
    mm_aabb_f64 box = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    // The +X handle runs from the face at 0.5 out to 1.0625.
    EXPECT_FALSE(widget.on_mouse_move(platform, mouse_over(camera, {1.1, 0.0, 0.0}), camera, frame, box, 0.0));
    ASSERT_TRUE(widget.on_mouse_move(platform, mouse_over(camera, {0.8, 0.0, 0.0}), camera, frame, box, 0.0));
    EXPECT_EQ(widget.active_face, 0);
    ASSERT_TRUE(widget.on_mouse_button(platform, camera, mouse_over(camera, {0.8, 0.0, 0.0}), false, 1, frame, box));
    // From 0.8 to -0.6: the face moves by -1.4 to -0.9, snapped to -1.
    EXPECT_TRUE(widget.on_mouse_move(platform, mouse_over(camera, {-0.6, 0.2, 0.0}), camera, frame, box, 0.25));
    EXPECT_DOUBLE_EQ(box.max.x, -1.0);
    EXPECT_EQ(box.min.x, -0.5);
    EXPECT_EQ(box.max.y, 0.5);
    // An owner that put the box back sees the drag's last position again on release.
    box = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    EXPECT_TRUE(widget.on_mouse_button(platform, camera, {0.0f, 0.0f}, false, 0, frame, box));
    EXPECT_DOUBLE_EQ(box.max.x, -1.0);
    EXPECT_FALSE(widget.dragging);

    // A face of a turned and moved box moves along its own normal: the frame's +Y face is -X.
    mm_mat4_f64 turned;
    math_mat4_f64_set_rotation_z(turned, pi_f64 * 0.5);
    math_mat4_f64_translation(turned) = {1.0, 0.0, 0.0};
    box = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    c_editor_box_widget second;
    ASSERT_TRUE(second.on_mouse_move(platform, mouse_over(camera, {0.2, 0.0, 0.0}), camera, turned, box, 0.0));
    EXPECT_EQ(second.active_face, 1);
    ASSERT_TRUE(second.on_mouse_button(platform, camera, mouse_over(camera, {0.2, 0.0, 0.0}), false, 1, turned, box));
    second.on_mouse_move(platform, mouse_over(camera, {0.0, 0.0, 0.0}), camera, turned, box, 0.0);
    EXPECT_NEAR(box.max.y, 0.7, 1e-5);
    EXPECT_EQ(box.min.y, -0.5);
}

// The turn about Z of the transform's X column.
double z_angle(const mm_mat4_f64& m)
{
    return std::atan2(m.m[1], m.m[0]);
}

TEST(editor_widgets, a_full_circle_of_the_mouse_turns_the_ring_once_and_the_centre_is_ignored)
{
    mm_platform_base platform;
    mm_camera_perspective camera = front_camera();
    c_editor_widget_rotate widget;
    mm_mat4_f64 edited;
    const auto on_circle = [](double angle, double radius) {
        return mm_vec3_f64{radius * std::cos(angle), radius * std::sin(angle), 0.0};
    };
    // Only the Z ring's slab lies under (0.5, 0.5, 0).
    widget.on_mouse_move(platform, mouse_over(camera, {0.5, 0.5, 0.0}), camera, edited);
    ASSERT_TRUE(widget.axis_hovered[2]);
    EXPECT_FALSE(widget.axis_hovered[0] || widget.axis_hovered[1]);
    const double start = pi_f64 * 0.25;
    ASSERT_TRUE(widget.on_mouse_button(platform, camera, mouse_over(camera, on_circle(start, 0.6)), false, 1, edited));

    // A point within 0.01 of the centre gives no direction.
    const mm_mat4_f64 before = edited;
    widget.on_mouse_move(platform, mouse_over(camera, {0.005, 0.0, 0.0}), camera, edited);
    EXPECT_TRUE(same_bits(edited, before));

    double turned = 0.0;
    double previous = z_angle(edited);
    for (int i = 1; i <= 36; ++i)
    {
        widget.on_mouse_move(platform, mouse_over(camera, on_circle(start + i * pi_f64 / 18.0, 0.6)), camera, edited);
        double step = z_angle(edited) - previous;
        step = std::remainder(step, 2.0 * pi_f64);
        turned += step;
        previous = z_angle(edited);
    }
    // Anticlockwise about +Z, as the mouse went.
    EXPECT_NEAR(turned, 2.0 * pi_f64, 1e-3);
    // The columns stay unit length and the turn stays about Z.
    EXPECT_NEAR(std::hypot(edited.m[0], edited.m[1], edited.m[2]), 1.0, 1e-9);
    EXPECT_NEAR(edited.m[10], 1.0, 1e-6);
    EXPECT_FALSE(widget.on_mouse_button(platform, camera, {0.0f, 0.0f}, false, 0, edited));
    EXPECT_FALSE(widget.dragging);
}

TEST(editor_widgets, the_scale_widget_grows_its_box_by_the_distance_moved_in_the_plane)
{
    mm_platform_base platform;
    mm_camera_perspective camera = front_camera();
    c_editor_widget_scale widget;
    const mm_mat4_f64 edited;
    mm_aabb_f64 box = {{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    // The X knob spans 0.25 to 0.5 along X; the stem does not pick.
    EXPECT_EQ(widget.on_mouse_move(platform, mouse_over(camera, {0.2, 0.0, 0.0}), camera, edited, box), 0);
    EXPECT_EQ(widget.on_mouse_move(platform, mouse_over(camera, {0.4, 0.0, 0.0}), camera, edited, box), 1);
    ASSERT_TRUE(widget.on_mouse_button(platform, camera, mouse_over(camera, {0.4, 0.0, 0.0}), false, 1, edited, box));
    // Across the axis, away from the centre: the box grows by the whole distance each side.
    EXPECT_EQ(widget.on_mouse_move(platform, mouse_over(camera, {0.4, 0.3, 0.0}), camera, edited, box), 0);
    EXPECT_NEAR(box.max.x, 0.8, 1e-5);
    EXPECT_NEAR(box.min.x, -0.8, 1e-5);
    EXPECT_EQ(box.max.y, 0.5);
    EXPECT_EQ(box.max.z, 0.5);
    // Towards the centre it shrinks.
    widget.on_mouse_move(platform, mouse_over(camera, {0.2, 0.0, 0.0}), camera, edited, box);
    EXPECT_NEAR(box.max.x, 0.8 - std::hypot(0.2, 0.3), 1e-5);
    EXPECT_FALSE(widget.on_mouse_button(platform, camera, {0.0f, 0.0f}, false, 0, edited, box));
    EXPECT_FALSE(widget.axis_dragged[0]);
}

// From a camera in front and left of the centre the X and Z arrows point away from it. Aimed
// at (0, 0, -1), the ray meets the Z arrow mirrored onto the camera's side, or else only the
// X arrow far behind the centre.
TEST(editor_widgets, with_face_camera_an_arrow_pointing_away_is_picked_on_the_camera_side)
{
    mm_platform_base platform;
    mm_camera_perspective camera = camera_looking({-3.0, 0.0, -3.0}, {1.0, 0.0, 1.0});
    for (bool face_camera : {true, false})
    {
        SCOPED_TRACE(face_camera);
        c_editor_widget_move widget;
        widget.face_camera = face_camera;
        mm_mat4_f64 edited;
        EXPECT_TRUE(widget.on_mouse_move(platform, mouse_over(camera, {0.0, 0.0, -1.0}), camera, {}, edited, 0.0));
        EXPECT_EQ(widget.axis_hovered[2], face_camera);
        EXPECT_EQ(widget.axis_hovered[0], !face_camera);
    }
}

} // namespace
