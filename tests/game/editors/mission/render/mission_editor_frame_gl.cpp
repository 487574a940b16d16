/*
 * Renders the mission editor's complete frame into a real GL window and compares the result with a
 * stored picture. The fixture does not call the editor's create; it loads just the parts this
 * frame needs, then builds the pipeline and its targets and attaches them to the renderer service.
 * Resource work is queued on the deferred manager and reaches GL only when frame() runs it. The
 * test fills a location with components, points the camera at them and renders twice, judging the
 * second picture.
 */
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/editors/mission/c_game_state_mission_editor.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/profiler/gpu_profiler_timing.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/resources/c_render_shared_resources.h"
#include "game/render/resources/c_scene_renderer_service.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/states/c_game_state_switch.h"
#include "game/world/addons/addon_component_type.h"
#include "game/world/addons/c_playlist.h"
#include "game/world/scene/c_scene.h"

#include "../drawn_editor_fixture.h"
#include "support/gizmo_camera.h"
#include "support/gl/gbuffer_material_fixture.h"
#include "support/gl/target_picture.h"
#include "support/judged_picture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// The window, the render targets, the read-back and the stored picture all depend on this size, so
// changing it needs a new picture.
constexpr int width = 640;
constexpr int height = 360;

// The mission editor's whole render step into the test window, through the renderer's
// service over a real pipeline: island12 opened as a location with a few components.
class mission_editor_window_frame : public gbuffer_material_fixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base only leaves the base's own function, so the failure has to
        // be asked for here before anything uses the GL context.
        gbuffer_material_fixture::SetUp();
        if (HasFatalFailure())
            return;
        resize_window(width, height);
        // The settings are shared by the whole process. The old flags are kept and put back in
        // TearDown, so that other tests do not run with this season.
        saved_seasons = game_settings_get().season_flags;
        game_settings_get().season_flags = 1;
        application.graphics.reset_to_defaults(mm_video_mode{});
        renderer_create_materials(pipeline, platform, application, manager, application.graphics);
        shared.load(deferred, files);

        editor = std::make_unique<c_game_state_mission_editor>(deferred, manager, *scene);
        c_game_state_mission_editor& e = *editor;
        e.preview_world.setup(platform, deferred, scene->components);
        deferred.load_mesh(files, mm_string("meshes/unit_cube_centred.mesh"), e.unit_cube_mesh);
        // The scene below contains only a crate, so type 2 is the one object type whose mesh is
        // loaded.
        e.load_object_type_mesh(files, 2);
        e.preview_world.load_tile(platform, deferred, mm_string("data/tiles/island12.xml"));
        // The sea is advanced by a fixed number of ticks, so it is in the same state in every run
        // when the picture is taken.
        for (uint32_t tick = 1; tick <= 3; ++tick)
            e.preview_world.ocean.update(deferred, tick);
        // Runs the loads queued so far, so that the meshes and the tile are in place before the
        // targets are made.
        frame();
        frame();
        // Comes after the resize, because the targets belong to the new window size. The service
        // is attached last, once the pipeline has its materials and targets.
        renderer_create_render_targets(pipeline, platform, manager, 0, application.graphics, 5000);
        manager.create_pending(files);
        service.attach(&pipeline, &shared);
    }

    void TearDown() override
    {
        // The editor is null if SetUp stopped early. As create never ran, the references are
        // released one by one here and not through destroy_ui.
        if (editor != nullptr)
        {
            editor->preview_world.clear_tile(deferred);
            deferred.release_mesh(editor->preview_world.sky_mesh);
            deferred.release_mesh(editor->unit_cube_mesh);
            for (mm_shared_data<c_resource_mesh>& mesh : editor->object_type_meshes)
                deferred.release_mesh(mesh);
            // The location is a member of the fixture and not the editor's to own, so the pointer
            // is dropped before the editor goes.
            editor->current_location = nullptr;
            editor.reset();
        }
        profiler_sections_release_queries(pipeline);
        shared.release(deferred);
        scene.reset();
        // The releases above only queue their work. It has to run after the last of them and
        // before the base's TearDown, while the GL context is still there.
        deferred.execute_all(manager);
        game_settings_get().season_flags = saved_seasons;
        resize_window(64, 64);
        gbuffer_material_fixture::TearDown();
    }

    // Takes queued requests through to GL: the deferred queue is handed to the manager, the
    // manager creates what is pending, then flushes and releases. Creation must follow the queue,
    // or new requests would wait for another call.
    void frame()
    {
        deferred.execute_all(manager);
        manager.create_pending(files);
        manager.flush_and_release(files);
    }

    void resize_window(int w, int h)
    {
        GLFWwindow* window = glfwGetCurrentContext();
        glfwSetWindowSize(window, w, h);
        int framebuffer[2] = {};
        // A window system may apply a new size late, so events are polled until the framebuffer
        // has it, at most 50 times. On a display with scaling the framebuffer can differ from the
        // window size, and the assertions below then fail.
        for (int i = 0; i < 50 && (framebuffer[0] != w || framebuffer[1] != h); ++i)
        {
            glfwPollEvents();
            glfwGetFramebufferSize(window, &framebuffer[0], &framebuffer[1]);
        }
        ASSERT_EQ(framebuffer[0], w);
        ASSERT_EQ(framebuffer[1], h);
        // The window's buffers take the new size at the next swap.
        glfwSwapBuffers(window);
        // The platform's fields are set by hand to match the window. The cast keeps the division
        // from being done in integers, where 640 / 360 would give 1 instead of 1.78.
        platform.window_width = platform.framebuffer_width = w;
        platform.window_height = platform.framebuffer_height = h;
        platform.aspect = float(w) / float(h);
    }

    // Numbers the components from 1 upwards, which lets one refer to another by id. The test goes
    // on using earlier references after further calls, so the location must not move its
    // components.
    c_playlist_location_component& add(uint32_t kind, const mm_vec3_f64& at, const mm_aabb_f64& box)
    {
        return add_location_component(location, kind, ++last_id, at, box);
    }

    // One render step, the window read back with its top row first.
    std::vector<uint8_t> render()
    {
        editor->render(platform, application, game_state_switch, &service, game_to_logic);
        EXPECT_EQ(gl_test_take_error(), 0u);
        // The render step may leave another framebuffer bound for reading, so the window's own is
        // bound first. It stays bound afterwards, and the depth read in the test relies on that.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return test_read_target_picture(width, height);
    }

    uint8_t saved_seasons = 0;
    mm_platform platform;
    c_application_data application;
    c_render_pipeline pipeline;
    c_resource_manager_deferred deferred;
    c_render_shared_resources shared;
    c_scene_renderer_service service;
    std::unique_ptr<c_scene> scene = std::make_unique<c_scene>();
    std::unique_ptr<c_game_state_mission_editor> editor;
    c_game_state_switch game_state_switch;
    c_event_game_to_logic_queue game_to_logic;
    c_playlist_location location;
    uint32_t last_id = 0;
};

TEST_F(mission_editor_window_frame, an_open_location_shows_its_tile_sea_dashed_zones_and_markers)
{
    c_game_state_mission_editor& e = *editor;
    // Without the tile there would be nothing worth comparing, so the test stops here and not at a
    // confusing picture difference.
    ASSERT_TRUE(e.preview_world.tile_loaded);
    ASSERT_GT(e.preview_world.tile_definition.meshes.size(), 0u);

    // A box zone, a round zone, a crate standing on the sea floor and two linked graph
    // nodes, round a point by the shore; the crate is selected.
    const mm_vec3_f64 focus = {-60.0, 2.0, 40.0};
    add(addon_component_type_zone, {focus.x - 6.0, focus.y, focus.z}, {{-3.0, -1.0, -3.0}, {3.0, 2.0, 3.0}});
    c_playlist_location_component& ring =
        add(addon_component_type_zone, {focus.x + 6.0, focus.y, focus.z}, {{-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}});
    ring.zone_type = 2;
    // The radius of 4 is well beyond the component's box, which reaches only 1 from its centre, so
    // a ring sized from the box would be visibly too small.
    ring.zone_radius = 4.0f;
    const mm_aabb_f64 unit{{-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5}};
    const mm_aabb_f64 node_box{{-2.0, -2.0, -2.0}, {2.0, 2.0, 2.0}};
    c_playlist_location_component& crate =
        add(addon_component_type_object, {focus.x, focus.y + 1.0, focus.z - 5.0}, unit);
    crate.is_sea_floor_object = true;
    c_playlist_location_component& node =
        add(addon_component_type_graph_node, {focus.x - 3.0, focus.y + 4.0, focus.z + 6.0}, node_box);
    const c_playlist_location_component& other =
        add(addon_component_type_graph_node, {focus.x + 3.0, focus.y + 4.0, focus.z + 6.0}, node_box);
    // The link is stored on one node only, as the id of the other.
    node.graph_links.push_back(other.id);
    e.current_location = &location;
    e.current_view = 26;
    e.selected_component = &crate;
    e.placement_point = focus;
    e.camera_target.current = focus;

    // The eye lies at (-78, 18, 16), 34 m from the focus. The helper takes a direction, so it is
    // given focus minus eye, (18, -16, 24).
    const mm_vec3_f64 eye = {focus.x - 18.0, focus.y + 16.0, focus.z - 24.0};
    e.camera = gizmo_test::camera_looking(eye, {focus.x - eye.x, focus.y - eye.y, focus.z - eye.z});
    // Set after the assignment above, which replaces the whole camera and would overwrite them.
    e.camera.near_plane = 0.025f;
    e.camera.far_plane = c_game_state_mission_editor::camera_far_plane;
    e.camera.field_of_view = c_game_state_mission_editor::camera_field_of_view;

    // The first render lets the step queue whatever resources it asks for, and frame() then
    // creates them. Its picture is dropped; only the second one is judged.
    render();
    frame();
    const std::vector<uint8_t> picture = render();
    // The scene reached the window: the corners are not the clear grey.
    const uint8_t* top_left = &picture[0];
    EXPECT_FALSE(top_left[0] == 100 && top_left[1] == 100 && top_left[2] == 100);
    // The window's depth holds the scene's, which the markers were tested against.
    float depth = 1.0f;
    // Reads the one pixel at the window's centre. Depth starts at 1, the cleared value, so the
    // check also fails if the read writes nothing.
    glReadPixels(width / 2, height / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_LT(depth, 1.0f);
    // The flag must be down again when the step returns, since it would otherwise carry over into
    // the next frame.
    EXPECT_FALSE(e.marker_dim_pass);
    expect_judged_picture(picture, width, height, "editors/mission_editor_location_frame.png", 12, 3);
}

} // namespace
