/*
 * Renders a vehicle editor's frame through OpenGL and returns its pixels, so that tests can
 * compare pictures. A test calls build() once to load resources and place blocks, then render()
 * with the drawing code to run, as often as it needs; both work on the same editor, output target
 * and shared resources. TearDown() releases these in dependency order before the base fixture
 * shuts down.
 */
#pragma once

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
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/scene/c_scene.h"

#include "support/gl/gbuffer_material_fixture.h"
#include "support/gl/target_picture.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A vehicle editor with its meshes and the renderer's materials and targets, drawing a
// frame of `width` x `height` into its own target: the blocks given to `build` stand in one
// body of the editor's vehicle.
class editor_frame_picture_fixture : public gbuffer_material_fixture
{
protected:
    // The window, output target, aspect ratio and pixel readback share this one size, so they
    // cannot disagree.
    static constexpr uint32_t width = 640, height = 360;

    // Order matters here: component definitions must be loaded before blocks are placed by name,
    // and blocks placed before the render meshes are rebuilt from them.
    void build(std::initializer_list<mm_vec3_s32> blocks, const char* target_name)
    {
        // A fixed seed gives code drawing on this generator the same sequence in each run, which
        // keeps pictures repeatable.
        mm_srand(1);
        application.graphics.reset_to_defaults(mm_video_mode{});
        platform.window_width = int32_t(width);
        platform.window_height = int32_t(height);
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        shared.load(deferred, files);
        scene->components.load_all(files, deferred, game, scene->audio.bank);

        editor = std::make_unique<c_game_state_vehicle_editor>(deferred, manager, *scene, preferences);
        for (uint32_t i = 0; i < c_game_state_vehicle_editor::mesh_count; ++i)
            deferred.load_mesh(files, mm_string(c_game_state_vehicle_editor::mesh_paths[i]), editor->meshes[i]);
        editor->material_solid.init(manager);
        editor->vehicle = std::make_unique<c_scene_vehicle_group>();
        body = editor->vehicle->add_body(1);
        for (const mm_vec3_s32& v : blocks)
            test_place_block(scene->components, *body, "01_block", v);
        editor->vehicle->rebuild_render_meshes(deferred, 0);

        // Requests collected by the deferred manager are carried out here, before the targets are
        // created.
        deferred.execute_all(manager);
        manager.create_pending(files);
        manager.flush_and_release(files);
        output.target = manager.create_target(width, height, 4, 3, target_name);
        manager.create_pending(files);
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, 5000);
        manager.create_pending(files);
    }

    void TearDown() override
    {
        // The editor is null when a test ends without having called build().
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
        // The editor was constructed on this scene, so it has to go first.
        scene.reset();
        // Runs the releases queued above while the base fixture is still up.
        deferred.execute_all(manager);
        gbuffer_material_fixture::TearDown();
    }

    // The frame `draw` renders from the filled draw lists into the target, rows top first.
    std::vector<uint8_t> render(const std::function<void(c_render_draw_lists&)>& draw)
    {
        vehicle_editor_fill_draw_lists(*editor, float(width) / float(height), &shared);
        c_render_draw_lists& lists = *editor->draw_lists;
        lists.output_target.object = &output;
        lists.freeze_foam = 1;
        // The counter and flag are static and outlive a frame; resetting them makes each render
        // start from the same state, whatever was drawn before.
        c_material_motion_blur::pass_counter = 0;
        c_material_motion_blur::draws_next = true;
        draw(lists);
        // A GL error fails the test without stopping it, so the picture is still read.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // The readback receives only a size, so the framebuffer to read must be bound beforehand.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, output.target->gl_framebuffer);
        // Drops the borrowed pointer to the fixture's output, as the lists stay with the editor
        // after this call.
        lists.output_target.object = nullptr;
        return test_read_target_picture(int(width), int(height));
    }

    mm_platform platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_resource_manager_deferred deferred;
    c_render_shared_resources shared;
    c_resource_object_target output;
    c_game_data game;
    // Held by pointer so that TearDown() can destroy it before the base fixture's teardown, rather
    // than with the other members.
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    c_editor_preferences preferences;
    std::unique_ptr<c_game_state_vehicle_editor> editor;
    // Not owned: it points into the editor's vehicle, so it is usable from build() until the
    // editor is reset.
    c_scene_vehicle_body* body = nullptr;
};
