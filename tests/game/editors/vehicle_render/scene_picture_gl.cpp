#include "game/editors/vehicle_render/vehicle_editor_scene_pass.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "support/judged_picture.h"
#include "tests/game/editors/vehicle_render/editor_frame_picture_fixture.h"
#include "tests/support/gizmo_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

// The editor's scene in build mode through the renderer's frame: an L of blocks on a 5 m
// workbench, the symmetry plane across x, and one block about to be placed with its ghost.
class vehicle_editor_scene_picture : public editor_frame_picture_fixture
{
protected:
    void SetUp() override
    {
        editor_frame_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, "editor scene");
    }

    // The scene pass alone through the renderer's frame.
    std::vector<uint8_t> render()
    {
        return editor_frame_picture_fixture::render([&](c_render_draw_lists& lists) {
            renderer_render_frame(pipeline, platform, lists, &shared, pipeline.main_targets, editor->camera,
                                  editor->camera, editor->camera);
        });
    }
};

TEST_F(vehicle_editor_scene_picture, build_mode_shows_the_workbench_vehicle_symmetry_grid_preview_and_ghost)
{
    c_game_state_vehicle_editor& e = *editor;
    e.mode = mode_build;
    e.workbench_size = {20.0f, 20.0f, 20.0f};
    math_mat4_f64_translation(e.workbench_origin) = {0.25, 2.25, 0.0};
    e.symmetry_plane_active = 1;
    e.symmetry_voxel = {0, 0, 0};
    const component_definition* block =
        component_definition_library::find_variant(&scene->components, mm_string("01_block"), 0);
    ASSERT_NE(block, nullptr);
    e.selected_definition = block;
    e.paint_color = {255, 255, 255, 255};
    e.placement_list.push_back({{{2, 3, 0}, e.vehicle->bodies.get(0)}, block});
    e.placement.position = {2.0f, 3.0f, 0.0f};
    // Above and in front of the vehicle, looking down at it.
    const mm_vec3_f64 eye = {-5.0, 4.5, -6.5};
    const mm_vec3_f64 look_at = {0.4, 0.3, 0.0};
    e.camera = gizmo_test::camera_looking(eye, {look_at.x - eye.x, look_at.y - eye.y, look_at.z - eye.z});
    e.camera.field_of_view = 0.5f;
    e.camera.update(float(width) / float(height));

    const std::vector<uint8_t> picture = render();
    expect_judged_picture(picture, width, height, "editors/vehicle_editor_build_scene.png");
}

} // namespace

namespace
{

// The editor's scene of a block with what a test puts on it, seen from above and behind.
class vehicle_editor_part_picture : public vehicle_editor_scene_picture
{
protected:
    void SetUp() override
    {
        editor_frame_picture_fixture::SetUp();
        if (HasFatalFailure())
            return;
        build({{0, 1, 0}}, "editor part");
        c_game_state_vehicle_editor& e = *editor;
        e.mode = mode_build;
        e.workbench_size = {20.0f, 20.0f, 20.0f};
        math_mat4_f64_translation(e.workbench_origin) = {0.25, 2.25, 3.0};
        const mm_vec3_f64 eye = {1.6, 1.9, 2.2};
        const mm_vec3_f64 look_at = {0.0, 0.5, 0.0};
        e.camera = gizmo_test::camera_looking(eye, {look_at.x - eye.x, look_at.y - eye.y, look_at.z - eye.z});
        e.camera.field_of_view = 0.6f;
        e.camera.update(float(width) / float(height));
    }

    // The body's meshes made again after its components changed.
    void rebuild()
    {
        editor->vehicle->rebuild_render_meshes(deferred, 0);
        for (int pass = 0; pass < 2; ++pass)
        {
            deferred.execute_all(manager);
            manager.create_pending(files);
            manager.flush_and_release(files);
        }
    }

    // Where two pictures differ clearly: what one draws that the other does not.
    static std::vector<bool> drawn_over(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& ground)
    {
        std::vector<bool> mask(size_t(width) * height, false);
        for (size_t i = 0; i < mask.size(); ++i)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(picture[i * 4 + c]) - int(ground[i * 4 + c])) > 16)
                    mask[i] = true;
        return mask;
    }
};

// A placed part is drawn as its preview shows it, with its own mesh: a seat on the block
// covers the pixels the seat's preview covers there, not a box's.
TEST_F(vehicle_editor_part_picture, a_placed_seat_covers_what_its_preview_covers)
{
    c_game_state_vehicle_editor& e = *editor;
    const std::vector<uint8_t> ground = render();

    const component_definition* seat = component_definition_library::find_variant(&scene->components, mm_string("seat"), 0);
    ASSERT_NE(seat, nullptr);
    e.selected_definition = seat;
    e.paint_color = {255, 255, 255, 255};
    e.placement_list.push_back({{{0, 2, 0}, body}, seat});
    e.placement.position = {0.0f, 2.0f, 0.0f};
    const std::vector<bool> preview = drawn_over(render(), ground);
    e.placement_list.clear();
    e.selected_definition = nullptr;

    test_place_block(scene->components, *body, "seat", {0, 2, 0});
    rebuild();
    const std::vector<bool> placed = drawn_over(render(), ground);

    uint32_t both = 0, either = 0;
    for (size_t i = 0; i < placed.size(); ++i)
    {
        both += placed[i] && preview[i] ? 1u : 0u;
        either += placed[i] || preview[i] ? 1u : 0u;
    }
    ASSERT_GT(either, 2000u) << "the seat is in the view";
    EXPECT_GT(double(both) / double(either), 0.85) << both << " of " << either;
}

} // namespace

namespace
{

// The editor's backdrop has no sea, so its frame makes no copy of the scene for the sea's
// program to read: with bloom and antialiasing off nothing else writes that target, and what
// it held before the frame is still there after it.
TEST_F(vehicle_editor_part_picture, the_frame_copies_the_scene_for_no_sea)
{
    application.graphics.flags &= ~c_persistent_data_graphics::flag_bloom;
    application.graphics.antialiasing_mode = 0;
    renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, 10000);
    manager.create_pending(files);
    mm_resource_target* copy = pipeline.main_targets.scene_color_b;
    ASSERT_NE(copy, nullptr);
    ASSERT_FALSE(pipeline.main_targets.has_bloom);
    const mm_color8 marker{12, 34, 56, 78};
    copy->bind_and_clear(marker, false);
    render();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy->gl_framebuffer);
    uint8_t held[4] = {};
    glReadPixels(int(copy->width / 2), int(copy->height / 2), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, held);
    EXPECT_EQ(held[0], marker.r);
    EXPECT_EQ(held[1], marker.g);
    EXPECT_EQ(held[2], marker.b);
}

} // namespace

namespace
{

// Read by the occlusion, the light volumes, the sea and the foam, none of which the editor
// draws at the lowest settings: its frame makes no depth pyramid, and what that target holds
// does not reach the picture.
TEST_F(vehicle_editor_part_picture, at_the_lowest_settings_the_frame_makes_no_depth_pyramid)
{
    c_persistent_data_graphics& g = application.graphics;
    g.flags = 0;
    g.antialiasing_mode = 0;
    g.ssao_quality = 0;
    g.shadow_quality = 0;
    g.shadow_resolution = 0;
    g.light_volume_quality = 0;
    renderer_create_render_targets(pipeline, platform, manager, 0, g, 10000);
    manager.create_pending(files);
    const c_render_target_set& t = pipeline.main_targets;
    ASSERT_NE(t.depth_pyramid, nullptr);
    ASSERT_FALSE(t.has_ssao || t.has_light_volumes || t.has_ocean_foam);
    auto fill_pyramid = [&](float value) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.depth_pyramid->gl_framebuffer);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(value, value, value, value);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // The tonemap's noise follows the random generator: both frames start it alike.
    fill_pyramid(3.0f);
    mm_srand(7);
    const std::vector<uint8_t> first = render();
    fill_pyramid(900.0f);
    mm_srand(7);
    const std::vector<uint8_t> second = render();
    EXPECT_TRUE(first == second) << "the pyramid's contents reached the picture";
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.depth_pyramid->gl_framebuffer);
    float held = 0.0f;
    glReadPixels(int(t.depth_pyramid->width / 2), int(t.depth_pyramid->height / 2), 1, 1, GL_RED, GL_FLOAT, &held);
    EXPECT_EQ(held, 900.0f);
}

} // namespace

namespace
{

// A placed simple wheel is drawn as the world draws it, its dark tyre where it turns: the
// faces of its open cells draw nothing over it.
TEST_F(vehicle_editor_part_picture, a_placed_wheel_shows_its_tyre)
{
    test_place_block(scene->components, *body, "wheel_small", {0, 2, 0});
    rebuild();
    const std::vector<uint8_t> picture = render();
    uint32_t rubber = 0;
    for (size_t i = 0; i < picture.size(); i += 4)
        rubber += picture[i] < 70 && picture[i + 1] < 70 && picture[i + 2] < 70 ? 1u : 0u;
    EXPECT_GT(rubber, 400u);
}

} // namespace

namespace
{

// The palette's red on a placed block reads red in the editor's lit frame, at the default
// settings, on each of its faces the view shows: its green and blue against its red as the
// palette has them, however bright the face is lit.
TEST_F(vehicle_editor_part_picture, a_face_painted_the_palettes_red_shows_red)
{
    constexpr mm_color8 red{255, 0, 43, 255};
    c_scene_vehicle_component_base* block = test_place_block(scene->components, *body, "01_block", {1, 1, 0});
    ASSERT_NE(block, nullptr);
    rebuild();
    // The block's own pixels: where painting it takes the green out; the glow and shade it
    // casts around it change far less.
    const std::vector<uint8_t> white = render();
    block->surface_colors.fill(block->surface_colors.size(), red);
    rebuild();
    const std::vector<uint8_t> picture = render();
    std::vector<double> blue, green;
    for (size_t i = 0; i < picture.size(); i += 4)
        if (int(white[i + 1]) - int(picture[i + 1]) > 100)
        {
            green.push_back(double(picture[i + 1]) / std::max(1, int(picture[i])));
            blue.push_back(double(picture[i + 2]) / std::max(1, int(picture[i])));
        }
    ASSERT_GT(blue.size(), 2000u) << "the block is in the view";
    // The worst of the faces' pixels, leaving out the tenth at their edges, which blend
    // with what stands beside them.
    std::sort(blue.begin(), blue.end());
    std::sort(green.begin(), green.end());
    const size_t worst = blue.size() * 9 / 10;
    EXPECT_NEAR(blue[worst], double(red.b) / red.r, 0.06);
    EXPECT_LT(green[worst], 0.05);
    if (HasFailure())
        keep_failed_picture("editor_painted_red.png", picture, width, height);
}

} // namespace
