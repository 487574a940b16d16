#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_mesh.h"
#include "game/editors/vehicle/c_game_state_vehicle_editor.h"
#include "game/editors/vehicle_render/vehicle_editor_scene_pass.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/materials/c_material_motion_blur.h"
#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/services/c_application_data.h"
#include "game/services/c_game_data.h"
#include "game/services/settings/c_persistent_data.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/gl/target_picture.h"
#include "support/judged_picture.h"
#include "tests/support/gizmo_camera.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

constexpr uint32_t picture_width = 640, picture_height = 360;

// The editor's scene in build mode through the renderer's frame: an L of blocks on a 5 m
// workbench, the symmetry plane across x, and one block about to be placed with its ghost.
class vehicle_editor_scene_picture : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        mm_srand(1);
        application.graphics.reset_to_defaults(mm_video_mode{});
        platform.window_width = int32_t(picture_width);
        platform.window_height = int32_t(picture_height);
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        shared.load(deferred, files);
        scene->components.load_all(files, deferred, game, scene->audio.bank);

        editor = std::make_unique<c_game_state_vehicle_editor>(deferred, manager, *scene, preferences);
        for (uint32_t i = 0; i < c_game_state_vehicle_editor::mesh_count; ++i)
            deferred.load_mesh(files, mm_string(c_game_state_vehicle_editor::mesh_paths[i]), editor->meshes[i]);
        editor->vehicle = std::make_unique<c_scene_vehicle_group>();
        c_scene_vehicle_body* body = editor->vehicle->add_body(1);
        for (const mm_vec3_s32& v : {mm_vec3_s32{0, 0, 0}, mm_vec3_s32{1, 0, 0}, mm_vec3_s32{2, 0, 0},
                                     mm_vec3_s32{2, 1, 0}, mm_vec3_s32{2, 2, 0}})
            test_place_block(scene->components, *body, "01_block", v);
        editor->vehicle->rebuild_render_meshes(deferred, 0);

        deferred.execute_all(manager);
        manager.create_pending(files);
        manager.flush_and_release(files);
        output.target = manager.create_target(picture_width, picture_height, 4, 3, "editor scene");
        manager.create_pending(files);
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, 5000);
        manager.create_pending(files);
    }

    void TearDown() override
    {
        if (editor != nullptr)
        {
            for (mm_shared_data<c_resource_mesh>& mesh : editor->meshes)
                if (mesh.get() != nullptr)
                    deferred.release_mesh(mesh);
            editor->draw_lists.reset();
            editor.reset();
        }
        profiler_sections_release_queries(pipeline);
        shared.release(deferred);
        scene.reset();
        deferred.execute_all(manager);
        gbuffer_material_fixture::TearDown();
    }

    // The frame's output, rows top first.
    std::vector<uint8_t> render()
    {
        vehicle_editor_fill_draw_lists(*editor, float(picture_width) / float(picture_height), &shared);
        c_render_draw_lists& lists = *editor->draw_lists;
        lists.output_target.object = &output;
        lists.freeze_foam = 1;
        c_material_motion_blur::pass_counter = 0;
        c_material_motion_blur::draws_next = true;
        renderer_render_frame(pipeline, platform, lists, &shared, pipeline.main_targets, editor->camera,
                              editor->camera, editor->camera);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, output.target->gl_framebuffer);
        lists.output_target.object = nullptr;
        return test_read_target_picture(int(picture_width), int(picture_height));
    }

    mm_platform platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_resource_manager_deferred deferred;
    c_render_shared_resources shared;
    c_resource_object_target output;
    c_game_data game;
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    c_editor_preferences preferences;
    std::unique_ptr<c_game_state_vehicle_editor> editor;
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
    e.camera.update(float(picture_width) / float(picture_height));

    const std::vector<uint8_t> picture = render();
    expect_judged_picture(picture, picture_width, picture_height, "editors/vehicle_editor_build_scene.png");
}

} // namespace
