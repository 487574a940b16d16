/*
 * Drives a vehicle editor without real user input: the tests write modes, buttons and camera
 * values straight into the editor or its preferences, call the operation under test and check the
 * numbers it leaves behind. The fixture supplies the editor, scene and vehicle, and enter() sets
 * up a bench area, with or without blocks, where bounds or costs matter. Cases within a test reuse
 * one editor, so state carries over from case to case and each has to set the fields its check
 * depends on. Lengths are in metres, a voxel being 0.25 m wide.
 */
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using vehicle_editor_operations = vehicle_editor_test;

TEST_F(vehicle_editor_operations, paint_mode_world_input_and_filter_mask)
{
    // The chosen mode must land in the persistent preferences, not only in the editor.
    for (uint32_t paint : {0u, 3u, 5u})
    {
        editor->set_paint_mode(paint);
        EXPECT_EQ(data.persistent.editor_preferences.paint_mode, paint);
    }

    struct input_case
    {
        uint32_t camera_mode;
        uint8_t right_button;
        bool expected;
    };
    // Input reaches the world only in camera mode 1 with the right button held; modes 0 and 2
    // refuse it even with the button down.
    const input_case inputs[] = {{0, 1, false}, {1, 1, true}, {1, 0, false}, {2, 1, false}};
    for (const input_case& c : inputs)
    {
        data.persistent.editor_preferences.camera_mode = c.camera_mode;
        editor->right_button_down = c.right_button;
        EXPECT_EQ(editor->is_world_input_enabled(), c.expected) << c.camera_mode << " " << int(c.right_button);
    }

    // The mask must start empty, as the next check expects toggle 1 alone. A toggle's index is not
    // its bit number: toggle 1 yields 0x20, which is bit 5.
    EXPECT_EQ(editor->get_logic_filter_mask(), 0u);
    editor->logic_filter_toggles[1] = 1;
    EXPECT_EQ(editor->get_logic_filter_mask(), 0x20u);
    for (uint8_t& toggle : editor->logic_filter_toggles)
        toggle = 1;
    // All toggles together give 0x1f3, so bits 2 and 3 stay clear.
    EXPECT_EQ(editor->get_logic_filter_mask(), 0x3u | 0x20u | 0x10u | 0x40u | 0x80u | 0x100u);

    struct section_case
    {
        int32_t axis;
        int32_t mode;
        bool active;
    };
    // Both conditions are needed: a chosen axis (0 means none) and a mode that builds, erases or
    // paints. Selection and logic modes ignore the plane even with an axis set.
    const section_case sections[] = {{0, mode_build, false}, {2, mode_build, true}, {2, mode_erase, true},
                                     {2, mode_paint, true},  {2, mode_select, false}, {2, mode_logic, false}};
    for (const section_case& c : sections)
    {
        editor->section_plane_axis = c.axis;
        editor->mode = c.mode;
        EXPECT_EQ(editor->is_section_plane_active(), c.active) << c.axis << " " << c.mode;
    }
}

TEST_F(vehicle_editor_operations, pick_rays_are_clipped_at_the_section_plane)
{
    // The XZ plane through voxel y 4 (1 m) of a vehicle at the origin, seen from above: it
    // lies 0.1 m above, at 1.1 m, its normal turned away from the camera (down).
    editor->section_plane_axis = 2;
    editor->section_plane_voxel = {0, 4, 0};
    editor->camera.forward = {0.0f, -1.0f, 0.0f};
    mm_plane plane;
    editor->get_section_plane(plane);
    EXPECT_FLOAT_EQ(plane.normal.y, -1.0f);
    // The distance is the normal's dot product with a point on the plane: -1 × 1.1 = -1.1. The
    // sign therefore follows the normal, not the plane's height.
    EXPECT_NEAR(plane.distance, -1.1, 1e-6);

    struct ray_case
    {
        const char* what;
        double origin_y;
        mm_vec3 direction;
        bool reaches;
        double origin_after;
        float length_after;
    };
    // Only the half-space on the far side of the plane can be picked. A ray entering it gets a new
    // origin but keeps its full length of 50, while a ray leaving it keeps its origin and is cut
    // at the crossing, 1.1 m up from y 0.
    const ray_case rays[] = {
        {"from above, down: starts at the plane", 5.0, {0.0f, -1.0f, 0.0f}, true, 1.1, 50.0f},
        {"from above, up: refused", 5.0, {0.0f, 1.0f, 0.0f}, false, 5.0, 50.0f},
        {"from above, along the plane: unchanged", 5.0, {1.0f, 0.0f, 0.0f}, true, 5.0, 50.0f},
        {"from below, down: unchanged", 0.0, {0.0f, -1.0f, 0.0f}, true, 0.0, 50.0f},
        {"from below, up: ends at the plane", 0.0, {0.0f, 1.0f, 0.0f}, true, 0.0, 1.1f},
    };
    for (const ray_case& c : rays)
    {
        SCOPED_TRACE(c.what);
        mm_ray ray;
        ray.origin = {0.5, c.origin_y, 0.5};
        ray.direction = c.direction;
        float length = 50.0f;
        EXPECT_EQ(editor->clip_ray_to_section_plane(ray, length), c.reaches);
        // A refused ray's origin is left unchecked, so callers should rely on it only after a true
        // result.
        if (c.reaches)
        {
            EXPECT_NEAR(ray.origin.y, c.origin_after, 1e-6);
        }
        EXPECT_NEAR(length, c.length_after, 1e-5f);
        EXPECT_DOUBLE_EQ(ray.origin.x, 0.5);
    }

    // Each axis: the plane through its voxel of a vehicle standing away from the origin,
    // the normal away from the camera.
    struct plane_case
    {
        int32_t axis;
        mm_vec3_s32 voxel;
        mm_vec3 forward;
        mm_vec3 normal;
        double distance;
    };
    vehicle().transform.m[12] = 10.0;
    vehicle().transform.m[13] = 20.0;
    vehicle().transform.m[14] = 30.0;
    // The 0.1 m offset goes against the normal, toward the camera. On axis 1, voxel 4 is 1 m from
    // the vehicle's x of 10, giving 11 - 0.1 = 10.9. On axis 3 the plane lies at z = 30 - 1 + 0.1
    // = 29.1, and the normal of -z makes the distance -29.1.
    const plane_case planes[] = {
        {1, {4, 0, 0}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 11.0 - 0.1},
        {2, {0, -8, 0}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 18.0 - 0.1},
        {3, {0, 0, -4}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, -(29.0 + 0.1)},
    };
    for (const plane_case& c : planes)
    {
        editor->section_plane_axis = c.axis;
        editor->section_plane_voxel = c.voxel;
        editor->camera.forward = c.forward;
        editor->get_section_plane(plane);
        EXPECT_FLOAT_EQ(plane.normal.x, c.normal.x) << c.axis;
        EXPECT_FLOAT_EQ(plane.normal.y, c.normal.y) << c.axis;
        EXPECT_FLOAT_EQ(plane.normal.z, c.normal.z) << c.axis;
        EXPECT_NEAR(plane.distance, c.distance, 1e-6) << c.axis;
    }
    vehicle().transform = mm_mat4_f64{};

    // With no axis chosen, an upward ray from y 5, the kind refused earlier, passes at full
    // length.
    editor->section_plane_axis = 0;
    mm_ray ray;
    ray.origin = {0.0, 5.0, 0.0};
    ray.direction = {0.0f, 1.0f, 0.0f};
    float length = 50.0f;
    EXPECT_TRUE(editor->clip_ray_to_section_plane(ray, length));
    EXPECT_FLOAT_EQ(length, 50.0f);
}

TEST_F(vehicle_editor_operations, camera_eases_and_keeps_its_distance_and_focus_in_bounds)
{
    enter(area({20.0, 2.0, -4.0}, {2.0f, 2.0f, 2.0f}));
    data.persistent.editor_preferences.camera_mode = 0;
    struct distance_case
    {
        float target;
        float after_one_frame;
        float settled;
    };
    // Distances are negative because the camera sits behind its focus. Targets are held between
    // -50 and -1, and -10 lies inside that range and passes unchanged.
    const distance_case distances[] = {{-80.0f, -50.0f, -50.0f}, {-0.2f, -1.0f, -1.0f}, {-10.0f, -10.0f, -10.0f}};
    for (const distance_case& c : distances)
    {
        editor->camera_distance = -2.5f;
        editor->camera_distance_target = c.target;
        // One step covers 0.28 of the gap. For a target of -80 that is -2.5 - 77.5 × 0.28 = -24.2;
        // easing toward the clamped -50 would give -15.8 instead.
        editor->update_camera(world().platform, 1.5f);
        EXPECT_FLOAT_EQ(editor->camera_distance_target, c.after_one_frame) << c.target;
        // The current value moved toward the target as it stood before the clamp.
        EXPECT_NEAR(editor->camera_distance, std::min(-1.0f, -2.5f + (c.target + 2.5f) * 0.28f), 1e-5f) << c.target;
        for (int frame = 0; frame < 200; ++frame)
            editor->update_camera(world().platform, 1.5f);
        EXPECT_NEAR(editor->camera_distance, c.settled, 1e-4f) << c.target;
    }

    // The orbit camera's focus stays on the bench; the free one may fly one size out.
    struct focus_case
    {
        uint32_t camera_mode;
        double reach;
    };
    // The bench is 2 m wide, so the orbit focus may stray 1 m from its centre and the free one 1 +
    // 2 = 3 m. Around x = 20 that means limits of 21 and 23.
    for (const focus_case& c : {focus_case{0, 1.0}, focus_case{1, 3.0}})
    {
        // Mixed signs push against the upper limit on x and z and the lower one on y.
        editor->camera_focus_target = {1000.0, -1000.0, 1000.0};
        for (int frame = 0; frame < 100; ++frame)
        {
            data.persistent.editor_preferences.camera_mode = c.camera_mode;
            editor->update_camera(world().platform, 1.5f);
        }
        EXPECT_NEAR(editor->camera_focus.x, 20.0 + c.reach, 1e-9) << c.camera_mode;
        EXPECT_NEAR(editor->camera_focus.y, 2.0 - c.reach, 1e-9) << c.camera_mode;
        EXPECT_NEAR(editor->camera_focus_target.z, -4.0 + c.reach, 1e-9) << c.camera_mode;
    }
    // The free camera stands at its focus; the orbit camera behind it.
    EXPECT_DOUBLE_EQ(editor->camera.transform.m[12], editor->camera_focus.x);
    data.persistent.editor_preferences.camera_mode = 0;
    editor->update_camera(world().platform, 1.5f);
    // Elements 8 to 10 of the transform are the forward axis, so a negative distance along it
    // places the camera behind the focus.
    EXPECT_NEAR(editor->camera.transform.m[12],
                editor->camera_focus.x + editor->camera_distance * editor->camera.transform.m[8], 1e-9);
}

TEST_F(vehicle_editor_operations, removing_a_counted_component_lowers_its_count_and_the_cost)
{
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}), row_block(3));
    const component_definition* block = scene().components.find_by_name(mm_string("01_block"));
    ASSERT_NE(block, nullptr);
    const int32_t unit = int32_t(block->value);
    EXPECT_EQ(editor->vehicle_cost, 3 * unit);
    // The fourth removal finds a count of zero already: count and cost must stay at zero rather
    // than go negative, and the entry must still be found.
    for (int32_t expected : {2, 1, 0, 0})
    {
        editor->on_component_removed(*block);
        EXPECT_EQ(editor->component_costs.find(mm_string("01_block"))->count, expected);
        EXPECT_EQ(editor->vehicle_cost, expected * unit);
    }
}

}

namespace
{

TEST_F(vehicle_editor_operations, camera_turns_by_yaw_after_pitch_and_the_reset_frames_the_vehicle)
{
    enter(area({0.0, 0.0, 0.0}, {10.0f, 10.0f, 10.0f}), row_block(4));
    data.persistent.editor_preferences.camera_mode = 0;
    const float yaw = 0.6f, pitch = -0.3f;
    // Current and target values are set equal, so easing has nothing left to move and a single
    // update gives the exact pose.
    editor->camera_yaw = editor->camera_yaw_target = yaw;
    editor->camera_pitch = editor->camera_pitch_target = pitch;
    editor->camera_focus = editor->camera_focus_target = {0.5, 0.25, -0.5};
    editor->camera_distance = editor->camera_distance_target = -4.0f;
    editor->update_camera(world().platform, 1.5f);
    const double cy = std::cos(double(yaw)), sy = std::sin(double(yaw));
    const double cp = std::cos(double(pitch)), sp = std::sin(double(pitch));
    // Ry(yaw) × Rx(pitch), column by column.
    const double expected[3][3] = {{cy, 0.0, -sy}, {sy * sp, cp, cy * sp}, {sy * cp, -sp, cy * cp}};
    const mm_mat4_f64& t = editor->camera.transform;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(t.m[c * 4 + r], expected[c][r], 1e-6) << c << " " << r;
    // The third column is forward. A pitch of -0.3 tips it upward by 0.2955, so the camera ends up
    // below its focus, at y = 0.25 - 4 × 0.2955 = -0.93.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(t.m[12 + axis], (&editor->camera_focus.x)[axis] - 4.0 * expected[2][axis], 1e-6) << axis;

    // The orbit reset: the bounds' centre, the start angles, 2.4 times the corner's reach.
    editor->reset_camera();
    mm_aabb_f64 bounds{};
    vehicle().get_bounds(bounds);
    // The bounds are in the vehicle's own frame. Adding only the translation gives the world
    // centre as long as the vehicle is not rotated.
    const mm_vec3_f64 centre = {(bounds.min.x + bounds.max.x) * 0.5 + vehicle().transform.m[12],
                                (bounds.min.y + bounds.max.y) * 0.5 + vehicle().transform.m[13],
                                (bounds.min.z + bounds.max.z) * 0.5 + vehicle().transform.m[14]};
    EXPECT_NEAR(editor->camera_focus.x, centre.x, 1e-9);
    EXPECT_NEAR(editor->camera_focus_target.z, centre.z, 1e-9);
    EXPECT_FLOAT_EQ(editor->camera_yaw_target, c_game_state_vehicle_editor::camera_start_yaw);
    const double reach = std::sqrt(bounds.min.x * bounds.min.x + bounds.max.y * bounds.max.y +
                                   bounds.max.z * bounds.max.z);
    // Small vehicles still get 2.5 m of distance: a reach of 1 m gives -2.4, which becomes -2.5,
    // while a reach of 2 m gives -4.8.
    EXPECT_FLOAT_EQ(editor->camera_distance_target, std::min(float(-2.4 * reach), -2.5f));

    // The free camera's reset stands where the orbit camera would, focus and target alike.
    data.persistent.editor_preferences.camera_mode = 1;
    editor->reset_camera();
    // Read after the reset, since the free camera's position is derived from the distance the
    // reset leaves behind.
    const double d = double(editor->camera_distance);
    const double sy0 = std::sin(double(c_game_state_vehicle_editor::camera_start_yaw));
    const double cy0 = std::cos(double(c_game_state_vehicle_editor::camera_start_yaw));
    const double sp0 = std::sin(double(c_game_state_vehicle_editor::camera_start_pitch));
    const double cp0 = std::cos(double(c_game_state_vehicle_editor::camera_start_pitch));
    const mm_vec3_f64 forward = {sy0 * cp0, -sp0, cy0 * cp0};
    EXPECT_NEAR(editor->camera_focus.x, centre.x + d * forward.x, 1e-6);
    EXPECT_NEAR(editor->camera_focus.y, centre.y + d * forward.y, 1e-6);
    EXPECT_NEAR(editor->camera_focus.z, centre.z + d * forward.z, 1e-6);
    // Focus and target must agree, or the camera would drift away from the reset position on the
    // following updates.
    EXPECT_NEAR(editor->camera_focus_target.z, editor->camera_focus.z, 1e-12);
}

}
