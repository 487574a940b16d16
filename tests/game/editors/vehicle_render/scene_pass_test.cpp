#include "game/editors/vehicle_render/vehicle_editor_world_view.h"

#include "tests/game/editors/vehicle_render/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using vehicle_editor_scene_pass = vehicle_editor_scene_test;

TEST_F(vehicle_editor_scene_pass, a_new_set_each_frame_flagged_as_the_editor_scene)
{
    c_render_draw_lists& first = fill();
    EXPECT_EQ(first.render_flags & 0x7u, uint32_t(render_frame_flag_world_view));
    EXPECT_EQ(first.is_editor_scene, 1);
    EXPECT_EQ(first.editor_shows_world, 0);
}

TEST_F(vehicle_editor_scene_pass, the_microcontroller_mode_builds_no_lists)
{
    editor->mode = mode_microcontroller;
    vehicle_editor_fill_draw_lists(*editor, 1.0f, nullptr);
    EXPECT_EQ(editor->draw_lists, nullptr);
    // Back on the workbench a set is built; the sub-editor's frames leave it alone.
    editor->mode = mode_build;
    const c_render_draw_lists* built = &fill();
    editor->mode = mode_microcontroller;
    vehicle_editor_fill_draw_lists(*editor, 1.0f, nullptr);
    EXPECT_EQ(editor->draw_lists.get(), built);
}

TEST_F(vehicle_editor_scene_pass, world_view_decides_tile_ocean_and_underwater)
{
    // Below the sea's surface (an ocean never started answers 0).
    place_camera({3.0, -5.0, 3.0});
    editor->world_view = 0;
    c_render_draw_lists& off = fill();
    EXPECT_EQ(off.ocean_tiles.size(), 0u);
    EXPECT_EQ(off.is_underwater, 0);
    EXPECT_EQ(off.editor_shows_world, 0);

    editor->world_view = 1;
    c_render_draw_lists& on = fill();
    EXPECT_EQ(on.ocean_tiles.size(), 41u * 41u);
    EXPECT_EQ(on.is_underwater, 1);
    EXPECT_EQ(on.editor_shows_world, 1);
    // The patch under the camera's rounded position is the finest.
    uint32_t finest = 0;
    for (const auto& patch : on.ocean_tiles)
        finest += patch.word == 0 ? 1 : 0;
    EXPECT_GT(finest, 0u);
}

// The 41 x 41 patches 208 m apart are centred on the camera's x and z, each rounded to a
// patch, and grow coarser with their distance from the camera, its height counted: a camera
// high above the sea sees even the patch below it coarser.
TEST_F(vehicle_editor_scene_pass, the_ocean_grid_follows_the_cameras_x_and_z)
{
    for (const double height : {30.0, 600.0, 2600.0})
    {
        SCOPED_TRACE(height);
        place_camera({1000.0, height, -4200.0});
        editor->world_view = 1;
        c_render_draw_lists& lists = fill();
        ASSERT_EQ(lists.ocean_tiles.size(), 41u * 41u);
        double min_x = 1e30, max_x = -1e30, min_z = 1e30, max_z = -1e30;
        uint32_t finest = 5;
        for (const auto& patch : lists.ocean_tiles)
        {
            // The bounds are kept shifted by the lists' origin.
            const double x = (patch.bounds.min.x + patch.bounds.max.x) * 0.5 - lists.origin.x;
            const double z = (patch.bounds.min.z + patch.bounds.max.z) * 0.5 - lists.origin.z;
            EXPECT_DOUBLE_EQ(patch.bounds.max.x - patch.bounds.min.x, 208.0);
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_z = std::min(min_z, z), max_z = std::max(max_z, z);
            const double dx = x - 1000.0, dz = z + 4200.0;
            const double d2 = dx * dx + height * height + dz * dz;
            const uint32_t level =
                d2 > 16e6 ? 5 : d2 > 12.25e6 ? 4 : d2 > 6.25e6 ? 3 : d2 > 1e6 ? 2 : d2 > 0.25e6 ? 1 : 0;
            EXPECT_EQ(patch.word, level) << x << " " << z;
            finest = std::min(finest, patch.word);
        }
        EXPECT_EQ(finest, height < 500.0 ? 0u : height < 1000.0 ? 1u : 3u);
        // 1000 m rounds to 5 patches (1040 m), -4200 m to -20 (-4160 m).
        EXPECT_DOUBLE_EQ(min_x, 1040.0 - 20 * 208.0);
        EXPECT_DOUBLE_EQ(max_x, 1040.0 + 20 * 208.0);
        EXPECT_DOUBLE_EQ(min_z, -4160.0 - 20 * 208.0);
        EXPECT_DOUBLE_EQ(max_z, -4160.0 + 20 * 208.0);
    }
}

TEST_F(vehicle_editor_scene_pass, section_plane_only_in_build_erase_and_paint)
{
    editor->section_plane_axis = 1;
    editor->mode = mode_select;
    const render_section_plane off = fill().section_plane;
    EXPECT_EQ(off.active, 0);
    EXPECT_EQ(off.distance, 0.0);
    EXPECT_EQ(off.normal.x, 1.0f);
    EXPECT_EQ(off.normal.y, 0.0f);
    EXPECT_EQ(off.normal.z, 0.0f);

    // Far from the origin, so that the render origin is not zero.
    place_camera({2600.0, 30.0, -1700.0});
    editor->mode = mode_build;
    c_render_draw_lists& on = fill();
    mm_plane plane;
    editor->get_section_plane(plane);
    const mm_vec3_f64& o = on.origin;
    ASSERT_NE(o.x, 0.0);
    EXPECT_EQ(on.section_plane.active, 1);
    EXPECT_DOUBLE_EQ(on.section_plane.distance,
                     plane.distance + plane.normal.x * o.x + plane.normal.y * o.y + plane.normal.z * o.z);
    EXPECT_EQ(on.section_plane.normal.x, plane.normal.x);
}

TEST(vehicle_editor_world_view_turn, a_quarter_turned_bench_turns_the_tile_back_about_its_position)
{
    mm_mat4_f64 bench;
    math_mat4_f64_set_rotation_y(bench, 1.5707963267948966);
    math_mat4_f64_translation(bench) = {100.0, 5.0, -40.0};
    mm_mat4_f64 object;
    math_mat4_f64_translation(object) = {110.0, 7.0, -40.0};
    const mm_mat4_f64 turned = vehicle_editor_world_view_turn(bench, object);
    // The object 10 m along +x of the bench's position: R⁻¹ (+x) for a bench turned +90° about y.
    const mm_vec3_f64 expected = math_mat4_f64_transform_point(
        math_mat4_f64_inverse(bench), mm_vec3_f64{110.0, 7.0, -40.0});
    const mm_vec3_f64& t = math_mat4_f64_translation(turned);
    EXPECT_NEAR(t.x, 100.0 + expected.x, 1e-5);
    EXPECT_NEAR(t.y, 5.0 + expected.y, 1e-5);
    EXPECT_NEAR(t.z, -40.0 + expected.z, 1e-5);
    // Its axes turned the other way: the bench's x axis maps back onto world x.
    const mm_vec3_f64 bench_x = math_mat4_f64_rotate_vec3(bench, {1.0, 0.0, 0.0});
    const mm_vec3_f64 back = math_mat4_f64_rotate_vec3(turned, bench_x);
    EXPECT_NEAR(back.x, 1.0, 1e-6);
    EXPECT_NEAR(back.z, 0.0, 1e-6);
}

} // namespace
