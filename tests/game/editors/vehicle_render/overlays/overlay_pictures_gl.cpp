#include "game/editors/vehicle_render/overlays/vehicle_editor_overlay_pass.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "support/judged_picture.h"
#include "tests/game/editors/vehicle_render/editor_frame_picture_fixture.h"
#include "tests/support/gizmo_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

// The editor's whole frame (scene, then overlays) into a target: a row of three blocks on a
// 5 m workbench, seen from above and in front.
class vehicle_editor_overlay_picture : public editor_frame_picture_fixture
{
protected:
    void SetUp() override
    {
        editor_frame_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, "editor overlays");
        c_game_state_vehicle_editor& e = *editor;
        e.workbench_size = {20.0f, 20.0f, 20.0f};
        e.vehicle_centre_offset = {0.0, 0.0, 0.0};
        block = component_definition_library::find_variant(&scene->components, mm_string("01_block"), 0);
        ASSERT_NE(block, nullptr);
        e.selected_definition = block;
        const mm_vec3_f64 eye = {-1.5, 2.5, -3.5};
        const mm_vec3_f64 look_at = {0.25, 0.0, 0.0};
        e.camera = gizmo_test::camera_looking(eye, {look_at.x - eye.x, look_at.y - eye.y, look_at.z - eye.z});
        e.camera.field_of_view = 0.8f;
        e.camera.update(float(width) / float(height));
        saved_unlock = game_settings_get_game_mode_settings().unlock_all_components;
        game_settings_get_game_mode_settings().unlock_all_components = true;
    }

    void TearDown() override
    {
        game_settings_get_game_mode_settings().unlock_all_components = saved_unlock;
        editor_frame_picture_fixture::TearDown();
    }

    // The whole frame: the scene, then the overlays.
    std::vector<uint8_t> render()
    {
        return editor_frame_picture_fixture::render([&](c_render_draw_lists& lists) {
            vehicle_editor_render_overlays(*editor, platform, pipeline, lists, &shared);
        });
    }

    // The pixel where a world point shows.
    mm_color8 pixel_at(const std::vector<uint8_t>& picture, const mm_vec3_f64& point) const
    {
        const mm_vec2 p = editor->camera.project_point(point);
        const int x = std::clamp(int((p.x + 1.0f) * 0.5f * float(width)), 0, int(width) - 1);
        const int y = std::clamp(int((1.0f - (p.y + 1.0f) * 0.5f) * float(height)), 0, int(height) - 1);
        const size_t i = (size_t(y) * width + size_t(x)) * 4;
        return {picture[i], picture[i + 1], picture[i + 2], picture[i + 3]};
    }

    static bool reddish(mm_color8 c) { return c.r > c.g + 40 && c.r > c.b + 40; }
    static bool cyanish(mm_color8 c) { return c.g > c.r + 40 && c.b > c.r + 40; }

    void preview(const mm_vec3_s32& voxel, const component_definition* definition)
    {
        editor->placement_list.push_back({{voxel, body}, definition});
        editor->placement.position = {float(voxel.x), float(voxel.y), float(voxel.z)};
    }

    // A block added to the vehicle, its meshes built again and uploaded.
    void place_built(const char* name, const mm_vec3_s32& voxel)
    {
        test_place_block(scene->components, *body, name, voxel);
        editor->vehicle->rebuild_render_meshes(deferred, 0);
        deferred.execute_all(manager);
        manager.create_pending(files);
    }

    const component_definition* block = nullptr;
    bool saved_unlock = true;
};

// Two pieces of a fill: one inside the middle block marked red on its camera-side faces,
// one above the last block free and unmarked; the hovered end block's face toward the free
// voxel beside it lit cyan where a block attaches.
TEST_F(vehicle_editor_overlay_picture, build_mode_marks_blocked_cells_and_the_attach_face)
{
    c_game_state_vehicle_editor& e = *editor;
    e.mode = mode_build;
    preview({1, 0, 0}, block);
    preview({2, 1, 0}, block);
    e.hovered_component = body->find_component_at_voxel({0, 0, 0});
    e.cursor_front_voxel = {-1, 0, 0};

    const std::vector<uint8_t> picture = render();
    // The blocked cell's top and front faces, toward the camera.
    EXPECT_TRUE(reddish(pixel_at(picture, {0.25, 0.125, -0.02})));
    EXPECT_TRUE(reddish(pixel_at(picture, {0.25, 0.05, -0.125})));
    // The free piece carries no mark.
    EXPECT_FALSE(reddish(pixel_at(picture, {0.5, 0.25, -0.05})));
    // The face between the hovered block and the voxel the piece would take.
    EXPECT_TRUE(cyanish(pixel_at(picture, {-0.125, 0.0, -0.05})));
    expect_judged_picture(picture, width, height, "editors/vehicle_editor_build_overlays.png");

    // Locked: only the red shell, even where it would fit.
    e.placement_list.clear();
    e.hovered_component = nullptr;
    preview({1, 1, 0}, block);
    auto* locked = const_cast<component_definition*>(block);
    const uint8_t was_unlocked = locked->unlocked;
    locked->unlocked = 0;
    game_settings_get_game_mode_settings().unlock_all_components = false;
    const std::vector<uint8_t> shell = render();
    locked->unlocked = was_unlocked;
    EXPECT_TRUE(reddish(pixel_at(shell, {0.25, 0.375, -0.05})));
}

// A block on a wedge's slant attaches nowhere: the face of the slant it cannot join is marked
// red from any side, here from below, through the wedge.
TEST_F(vehicle_editor_overlay_picture, an_unjoinable_face_is_marked_from_behind_too)
{
    c_game_state_vehicle_editor& e = *editor;
    test_place_block(scene->components, *body, "02_wedge", {1, 0, 2});
    e.vehicle->rebuild_render_meshes(deferred, 0);
    for (int pass = 0; pass < 2; ++pass)
    {
        deferred.execute_all(manager);
        manager.create_pending(files);
        manager.flush_and_release(files);
    }
    e.mode = mode_build;
    preview({1, 1, 2}, block);
    e.cursor_body_index = 0;
    e.cursor_front_voxel = {1, 1, 2};
    const mm_vec3_f64 face = {0.25, 0.125, 0.5};
    const mm_vec3_f64 eye = {0.3, -1.2, -0.4};
    e.camera = gizmo_test::camera_looking(eye, {face.x - eye.x, face.y - eye.y, face.z - eye.z});
    e.camera.field_of_view = 0.8f;
    e.camera.update(float(width) / float(height));
    EXPECT_TRUE(reddish(pixel_at(render(), face)));
}

// Erase mode with symmetry across x through the middle block: the listed end block and its
// image at the other end are shelled, once each; the middle block stays unmarked.
TEST_F(vehicle_editor_overlay_picture, erase_mode_shells_a_listed_block_and_its_mirror_image_once)
{
    c_game_state_vehicle_editor& e = *editor;
    e.mode = mode_erase;
    e.symmetry_plane_active = 1;
    e.symmetry_voxel = {1, 0, 0};
    e.symmetry_position = {0.25f, 0.0f, 0.0f};
    c_scene_vehicle_component_base* first = body->find_component_at_voxel({0, 0, 0});
    c_scene_vehicle_component_base* last = body->find_component_at_voxel({2, 0, 0});
    ASSERT_EQ(e.find_mirrored_component({{0, 0, 0}, body}), last);
    e.erase_list.push_back(first);

    const std::vector<uint8_t> once = render();
    EXPECT_TRUE(reddish(pixel_at(once, {0.0, 0.125, -0.05})));
    EXPECT_TRUE(reddish(pixel_at(once, {0.5, 0.125, -0.05})));
    EXPECT_FALSE(reddish(pixel_at(once, {0.25, 0.125, -0.05})));
    expect_judged_picture(once, width, height, "editors/vehicle_editor_erase_overlays.png");

    // With the image listed too, it is not drawn a second time: its shell keeps its shade.
    e.erase_list.push_back(last);
    const std::vector<uint8_t> both = render();
    const mm_color8 a = pixel_at(once, {0.5, 0.125, -0.05});
    const mm_color8 b = pixel_at(both, {0.5, 0.125, -0.05});
    EXPECT_LE(std::abs(int(a.g) - int(b.g)), 3);
    EXPECT_LE(std::abs(int(a.r) - int(b.r)), 3);
}

// The section plane's mark shows in the modes that cut the vehicle and in no other; the
// centre of mass shows over the block it lies in.
TEST_F(vehicle_editor_overlay_picture, the_section_plane_marks_only_cutting_modes_and_the_centre_of_mass_shows_through)
{
    c_game_state_vehicle_editor& e = *editor;
    e.section_plane_axis = 1;
    e.section_widget_shown = 1;
    math_mat4_f64_translation(e.section_plane_transform) = {-0.75, 0.25, -0.25};
    const mm_vec3_f64 plane_point = {-0.75, 0.25, -0.25};
    struct mode_case
    {
        int32_t mode;
        bool marked;
    };
    for (const mode_case& c : {mode_case{mode_build, true}, mode_case{mode_erase, true}, mode_case{mode_paint, true},
                               mode_case{mode_logic, false}, mode_case{mode_move, false},
                               mode_case{mode_selection, false}})
    {
        e.mode = c.mode;
        const std::vector<uint8_t> picture = render();
        EXPECT_EQ(reddish(pixel_at(picture, plane_point)), c.marked) << c.mode;
    }

    // The faint cube under the centre of mass, inside the middle block, over everything.
    e.section_plane_axis = 0;
    e.mode = mode_select;
    bool show = true;
    e.show_centre_of_mass = &show;
    mm_vec3_f64 centre{};
    e.vehicle->get_center_of_mass(centre);
    const mm_color8 c = pixel_at(render(), {centre.x, centre.y - 0.09, centre.z});
    EXPECT_GT(int(c.r), int(c.g) + 30);
    EXPECT_GT(int(c.b), int(c.g) + 30);
    e.show_centre_of_mass = nullptr;
}

// A two-piece fill with symmetry across x through the middle block: the markers of a blocked
// image stand on that image's ghost, not on the piece it mirrors.
TEST_F(vehicle_editor_overlay_picture, a_mirrored_fill_puts_its_marks_on_its_ghosts)
{
    c_game_state_vehicle_editor& e = *editor;
    place_built("01_block", {2, 1, 0});
    e.mode = mode_build;
    e.symmetry_plane_active = 1;
    e.symmetry_voxel = {1, 0, 0};
    e.symmetry_position = {0.25f, 0.0f, 0.0f};
    preview({0, 1, 0}, block);
    preview({0, 0, -1}, block);
    e.drag_place_start = {{0, 1, 0}, body};

    const std::vector<uint8_t> picture = render();
    EXPECT_TRUE(reddish(pixel_at(picture, {0.5, 0.375, -0.05})));
    EXPECT_FALSE(reddish(pixel_at(picture, {0.0, 0.375, -0.05})));
    EXPECT_FALSE(reddish(pixel_at(picture, {0.5, 0.05, -0.375})));
}

// A motor at the row's end with its shaft along +x, hovered on its shaft face, and a wheel's
// preview in front of it: the face between them plain green where the wheel's axle takes the
// shaft, and with the wheel turned about, plain red where the wheel blocks it, each alone over
// the face's attach mark and the shaft's own; the axle in the torque colour on the wheel's far
// face, open.
TEST_F(vehicle_editor_overlay_picture, shaft_and_axle_ends_show_what_they_meet)
{
    c_game_state_vehicle_editor& e = *editor;
    c_scene_vehicle_component_base* motor = test_place_block(scene->components, *body, "motor_small", {3, 0, 0});
    ASSERT_NE(motor, nullptr);
    e.hovered_component = motor;
    e.cursor_body_index = 0;
    e.cursor_front_voxel = {4, 0, 0};
    e.vehicle->rebuild_render_meshes(deferred, 0);
    deferred.execute_all(manager);
    manager.create_pending(files);
    e.mode = mode_build;
    const component_definition* wheel =
        component_definition_library::find_variant(&scene->components, mm_string("wheel_small"), 0);
    ASSERT_NE(wheel, nullptr);
    preview({4, 0, 0}, wheel);
    const auto turn_to = [&](const mm_mat3_s32& r) {
        math_mat3_s32_identity(e.placement.base);
        e.placement.rotation = r;
        e.placement.matrix = math_mat3_from_mat3_s32(r);
    };
    const auto greenish = [](mm_color8 c) { return c.g > 230 && c.r < 30 && c.b < 30; };
    const auto red = [](mm_color8 c) { return c.r > 230 && c.g < 30 && c.b < 30; };
    const auto orange = [](mm_color8 c) { return c.r > c.b + 100 && c.g > c.b + 60 && c.r > c.g + 30; };
    // The face the shaft and the axle meet on, a little above its middle.
    const mm_vec3_f64 between{0.875, 0.03, -0.03};

    turn_to(mm_mat3_s32{});
    const std::vector<uint8_t> joined = render();
    const mm_color8 verdict = pixel_at(joined, between);
    EXPECT_TRUE(greenish(verdict)) << int(verdict.r) << " " << int(verdict.g) << " " << int(verdict.b);
    EXPECT_FALSE(orange(pixel_at(joined, {1.125, 0.03, 0.03}))) << "the wheel has no end on its far side";

    turn_to(mm_mat3_s32{{-1, 0, 0, 0, 1, 0, 0, 0, -1}});
    const std::vector<uint8_t> blocked = render();
    const mm_color8 refused = pixel_at(blocked, between);
    EXPECT_TRUE(red(refused)) << int(refused.r) << " " << int(refused.g) << " " << int(refused.b);
    EXPECT_TRUE(orange(pixel_at(blocked, {1.125, 0.03, 0.03})));
}

// A block over a wedge's slant attaches nowhere: its bottom face, which the slant refuses, is
// marked red where it meets the slant, seen from above through the piece.
TEST_F(vehicle_editor_overlay_picture, a_face_that_cannot_join_shows_red_on_the_surface_it_meets)
{
    c_game_state_vehicle_editor& e = *editor;
    place_built("02_wedge", {1, 1, 0});
    e.mode = mode_build;
    preview({1, 2, 0}, block);
    // The pointer on the slant: the free voxel above it is where the block would attach.
    e.cursor_body_index = 0;
    e.cursor_front_voxel = {1, 2, 0};
    const std::vector<uint8_t> marked = render();
    EXPECT_TRUE(reddish(pixel_at(marked, {0.25, 0.375, 0.0})));
    // Past the face's edge nothing is marked.
    EXPECT_FALSE(reddish(pixel_at(marked, {0.25, 0.375, -0.2})));
    e.placement_list.clear();
    EXPECT_FALSE(reddish(pixel_at(render(), {0.25, 0.375, 0.0}))) << "the mark is the preview's";
}

} // namespace

namespace
{

// With the world round the workbench shown, the frame draws the sea patches that reach its
// view: the patch under the blocks, not the 1,681 all round the camera.
TEST_F(vehicle_editor_overlay_picture, the_world_view_draws_only_the_sea_patches_in_view)
{
    editor->mode = mode_build;
    editor->world_view = 1;
    render();
    const c_render_draw_lists& lists = *editor->draw_lists;
    constexpr uint32_t side = 41;
    ASSERT_EQ(lists.ocean_tiles.size(), side * side);
    uint32_t visible = 0;
    for (const c_render_single_transform_mesh_record& tile : lists.ocean_tiles)
        visible += tile.visible != 0 ? 1u : 0u;
    // Patches go across x, then z, from the far corner; the camera stands in the middle one
    // and looks down toward +x and +z, away from the first.
    EXPECT_NE(lists.ocean_tiles.at(side * (side / 2) + side / 2)->visible, 0) << "the patch under the blocks";
    EXPECT_EQ(lists.ocean_tiles.at(0)->visible, 0) << "a patch 4 km behind the camera";
    EXPECT_LT(visible, side * side / 8);
}

} // namespace
