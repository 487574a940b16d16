#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/session/view/build_render_frame.h"
#include "game/session/states/c_game_state_renderer.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/view/monitor_screens.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "engine/render/c_resource_manager_deferred_events.h"
#include "engine/render/mm_resource_manager.h"

#include "support/component_records.h"
#include "support/session_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// Monitors in a frame: which one gets the camera's picture, and what real Lua scripts draw
// on them, with a camera block spawned in a bare world.

namespace
{

// One id serves the spawned vehicle, the camera named in the records and the script chains.
constexpr uint32_t monitors_vehicle_id = 7;
// Lives at namespace scope because the clock lambda that reads it captures nothing.
std::atomic<uint32_t> monitor_feed_now{0};

// The renderer at the boundary: hands the scene submission the monitors the test placed.
class placing_renderer : public c_game_state_renderer
{
public:
    // Adds the monitors on odd calls and none on even ones. A frame with a camera feed submits the
    // scene twice, so calls 1 and 2 are one frame and 3 and 4 the next, and the monitors are
    // listed once per frame. The count runs on between builds, so a test of several frames needs
    // an even number of calls in each.
    void submit_scene(c_resource_manager_deferred&, c_scene&, const mm_mat3&, const mm_vec3_f64&,
                      const player_view_record&, float, const render_view_water&, c_render_draw_lists& lists, bool,
                      void*) override
    {
        ++views;
        if (views % 2 == 1)
            for (const monitor_screen_record& record : placed)
                lists.monitor_screens.push_back(record);
    }
    std::vector<monitor_screen_record> placed;
    int views = 0;
};

class monitor_screens : public session_vehicle_test
{
protected:
    void SetUp() override
    {
        session_vehicle_test::SetUp();
        load_definitions({"01_block", "camera_small", "monitor_3x2"});
        vehicle = spawn(monitors_vehicle_id, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "01_block", {0, 0, 0});
            place(body, "camera_small", {0, 1, 0});
        });
        ASSERT_NE(vehicle, nullptr);
        camera = block_at<c_scene_vehicle_component_camera>(*vehicle, {0, 1, 0});
        ASSERT_NE(camera, nullptr);
        // The records below copy the camera's feed ids, so the camera has to be registered before
        // a monitor is placed.
        ASSERT_NE(camera->feed_registered, 0);
        logic->renderer = &renderer;
        requests.create_object_geometry(target);
        requests.create_object_geometry(drawing);
        // The eye sits at the origin with no rotation and looks along +z, which is why the tests
        // use z = 10 for in front and z = -10 for behind.
        math_mat3_identity(logic->camera_rotation);
        logic->camera_position = {0.0, 0.0, 0.0};
    }
    void TearDown() override
    {
        // A frame still held by the logic goes first, before the targets it may refer to are
        // destroyed.
        delete take_render_frame(*logic);
        requests.destroy_object(target);
        requests.destroy_object(drawing);
        // Destroying only queues a request; this runs what is queued while `gpu` still exists.
        requests.execute_all(gpu);
        session_vehicle_test::TearDown();
    }

    // A 3 x 2 monitor at `at` facing +z, fed by the camera with `power`.
    monitor_screen_record& place_monitor(const mm_vec3_f64& at, float power)
    {
        // The returned reference points into `placed`, so the next call may invalidate it when the
        // vector grows.
        monitors.push_back(make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2")));
        monitor_screen_record record;
        record.monitor = monitors.back().get();
        // 96 / 64 = 1.5, the same ratio as 0.375 / 0.25 below. The feed's aspect override and the
        // map's height are checked against it.
        record.width = 96;
        record.height = 64;
        record.screen_target = target;
        record.resolve_target = drawing;
        math_mat4_f64_translation(record.transform) = at;
        record.half_width = 0.375f;
        record.half_height = 0.25f;
        // The sign of `power` picks the case: below 0 names no camera (id 0), 0 names the camera
        // without power, and above 0 names it powered.
        record.camera_vehicle_id = power >= 0.0f ? monitors_vehicle_id : 0;
        record.camera_body_id = camera->feed_body_id;
        record.camera_voxel[0] = camera->feed_voxel.x;
        record.camera_voxel[1] = camera->feed_voxel.y;
        record.camera_voxel[2] = camera->feed_voxel.z;
        record.camera_power = power;
        renderer.placed.push_back(record);
        return renderer.placed.back();
    }

    // A frame built and taken back, its requests run.
    std::unique_ptr<c_render_frame> build()
    {
        build_render_frame(*logic, 1.0f, requests, nullptr);
        std::unique_ptr<c_render_frame> frame(take_render_frame(*logic));
        // Runs before the frame is handed back, so resource requests do not pile up from one build
        // to the next.
        frame->execute_resource_requests(gpu, requests);
        return frame;
    }

    // A script started on the monitor's video input, as a script node would chain it.
    c_microprocessor_lua_script& connect_script(c_scene_vehicle_component_monitor& monitor, const char* source)
    {
        scripts.push_back(std::make_unique<c_microprocessor_lua_script>());
        c_microprocessor_lua_script& script = *scripts.back();
        EXPECT_TRUE(script.start(mm_string(source)));
        // The monitor keeps a raw pointer, so the script has to stay alive in `scripts` for as
        // long as frames are built.
        monitor.input_video.value.append_script(monitors_vehicle_id, &script);
        return script;
    }

    c_scene_vehicle_group* vehicle = nullptr;
    c_scene_vehicle_component_camera* camera = nullptr;
    placing_renderer renderer;
    mm_resource_manager gpu;
    c_resource_manager_deferred requests;
    // The camera's picture and the scripts' drawing.
    c_resource_handle target;
    c_resource_handle drawing;
    // Held by pointer so that growing the vectors does not move objects whose addresses records
    // and script chains already hold.
    std::vector<std::unique_ptr<c_scene_vehicle_component_monitor>> monitors;
    std::vector<std::unique_ptr<c_microprocessor_lua_script>> scripts;
};

} // namespace

// Calls choose_camera_feed directly, with one entry per case, so a null result means that this
// very monitor was turned down. At z = -10 it is behind the eye and too far off; at z = -2 it is
// just as much behind but inside the 3 m range, so it still counts.
TEST_F(monitor_screens, the_feed_goes_to_a_visible_powered_monitor_that_waited_longest)
{
    struct feed_case
    {
        const char* name;
        mm_vec3_f64 at;
        float power;
        bool candidate;
    };
    const feed_case cases[] = {
        {"in front, facing away from the eye", {0.0, 0.0, 10.0}, 1.0f, true},
        {"behind and 10 m away", {0.0, 0.0, -10.0}, 1.0f, false},
        {"behind but within 3 m", {0.0, 0.0, -2.0}, 1.0f, true},
        {"in front, the camera unpowered", {0.0, 0.0, 10.0}, 0.0f, false},
        {"in front, no camera named", {0.0, 0.0, 10.0}, -1.0f, false},
    };
    for (const feed_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Leaves the current case's record alone in the list; the monitors of earlier cases stay
        // alive but unused.
        renderer.placed.clear();
        place_monitor(c.at, c.power);
        mm_queue<monitor_screen_record> entries;
        entries.push_back(renderer.placed.back());
        EXPECT_EQ(choose_camera_feed(*logic, entries) != nullptr, c.candidate);
    }
}

TEST_F(monitor_screens, two_visible_monitors_take_the_feed_in_turn)
{
    // From the clock's first reading, which is 0 like the time of a monitor never fed, on in
    // frames 16 ms apart, as the main thread asks for them.
    monitor_feed_now = 0;
    // fetch_add returns the value before the addition, so successive readings are 0, 16, 32 and so
    // on.
    logic->feed_clock = [] { return monitor_feed_now.fetch_add(16); };
    place_monitor({-1.0, 0.0, 10.0}, 1.0f);
    place_monitor({1.0, 0.0, 10.0}, 1.0f);
    // Behind the eye and 10 m away, this one is no candidate, so the third digit of each group
    // below stays 0.
    place_monitor({0.0, 0.0, -10.0}, 1.0f);
    std::string fed;
    for (int i = 0; i < 4; ++i)
    {
        std::unique_ptr<c_render_frame> frame = build();
        ASSERT_EQ(frame->monitor_screens.size(), 3u);
        ASSERT_NE(frame->feed_draw_lists, nullptr);
        EXPECT_EQ(frame->feed_draw_lists->has_aspect_override, 1);
        // The feed is rendered for the monitor's 96 x 64 shape, not for the window's.
        EXPECT_FLOAT_EQ(frame->feed_draw_lists->aspect_override, 1.5f);
        EXPECT_NE(frame->feed_draw_lists->render_flags & render_frame_flag_secondary_view, 0u);
        EXPECT_EQ(frame->feed_draw_lists->output_target.object, target.object) << "the picture";
        for (const c_monitor_screen* screen : frame->monitor_screens)
        {
            // One digit per monitor in placing order, with a space after each frame.
            fed += screen->shows_feed != 0 ? '1' : '0';
            EXPECT_EQ(screen->screen_target.object, drawing.object) << "the scripts draw apart from the picture";
        }
        fed += ' ';
        // The flag must be down again once the build is over, or the camera block would stay
        // hidden in the main view.
        EXPECT_FALSE(camera->hidden_for_own_view);
    }
    // In frame 1 neither has been fed, so the first one placed wins. In frame 2 the second has
    // waited longer, in frame 3 the first again, and so the turns alternate.
    EXPECT_EQ(fed, "100 010 100 010 ");
}

// The missing key 'a<b' yields nil, and indexing that raises an error whose text quotes the key.
// The first frame runs into the error; the second has to show the same blue screen from the stored
// status, without calling onDraw.
TEST_F(monitor_screens, a_script_failing_in_on_draw_leaves_the_blue_screen_and_an_escaped_tooltip)
{
    place_monitor({0.0, 0.0, 10.0}, 1.0f);
    c_scene_vehicle_component_monitor& monitor = *monitors.back();
    c_microprocessor_lua_script& script =
        connect_script(monitor, "draws = 0\nfunction onDraw() draws = draws + 1\nlocal t = {}\nlocal v = t['a<b'].c end");
    for (int i = 0; i < 2; ++i)
    {
        std::unique_ptr<c_render_frame> frame = build();
        ASSERT_EQ(frame->monitor_screens.size(), 1u);
        const c_screen_draw_list& list = frame->monitor_screens.get(0)->draw_list;
        ASSERT_FALSE(list.batches.empty());
        // The clear has to be the first batch, since it would wipe whatever came before it.
        const c_screen_draw_batch& clear = *list.batches.get(0);
        EXPECT_EQ(clear.kind, screen_draw_batch_clear);
        EXPECT_EQ(clear.color.r, 1);
        EXPECT_EQ(clear.color.g, 0);
        EXPECT_EQ(clear.color.b, 173);
        EXPECT_EQ(monitor.script_error, c_scene_vehicle_component_monitor::monitor_error_draw);
    }
    EXPECT_EQ(script.status, lua_script_status_draw_error);
    lua_getglobal(script.state, "draws");
    EXPECT_EQ(lua_tointeger(script.state, -1), 1) << "a failed script is not asked to draw again";
    lua_pop(script.state, 1);
    const std::string tooltip = monitor.script_error_text.c_str();
    // rfind with position 0 matches at the start only, so this tests for a prefix.
    EXPECT_EQ(tooltip.rfind("<3>draw error<1>\n", 0), 0u) << tooltip;
    // Tooltips use '<' to open tags such as <3>, so a '<' from the script's own text is doubled to
    // be shown as a character.
    EXPECT_NE(tooltip.find("a<<b"), std::string::npos) << tooltip;
    EXPECT_EQ(tooltip.find("a<b"), std::string::npos) << tooltip;
}

TEST_F(monitor_screens, a_looped_video_signal_shows_the_feedback_screen_and_runs_no_script)
{
    place_monitor({0.0, 0.0, 10.0}, 1.0f);
    c_scene_vehicle_component_monitor& monitor = *monitors.back();
    c_microprocessor_lua_script& script = connect_script(monitor, "drawn = false\nfunction onDraw() drawn = true end");
    // Set after the script is connected, so the loop alone explains why it does not run.
    monitor.input_video.value.feedback_loop = 1;
    std::unique_ptr<c_render_frame> frame = build();
    EXPECT_EQ(monitor.script_error, c_scene_vehicle_component_monitor::monitor_error_feedback_loop);
    EXPECT_EQ(std::string(monitor.script_error_text.c_str()), "<3>signal error<1>\nvideo feedback loop detected");
    // Starting the script set `drawn` to false, and only onDraw sets it to true.
    lua_getglobal(script.state, "drawn");
    EXPECT_FALSE(lua_toboolean(script.state, -1));
    lua_pop(script.state, 1);

    // Mended, the screen is the script's again and the error is gone.
    monitor.input_video.value.feedback_loop = 0;
    // The new frame is complete before the assignment deletes the old one.
    frame = build();
    EXPECT_EQ(monitor.script_error, 0u);
    EXPECT_TRUE(monitor.script_error_text.empty());
}

// A zoom of 2 gives 2000 m, so one unit is 1000 m of width. Zoom 0 would give 0 and is raised to
// 100 m; zoom 80 would give 80000 and is cut to 50000.
TEST_F(monitor_screens, draw_map_shows_from_100_m_to_50_km)
{
    place_monitor({0.0, 0.0, 10.0}, 1.0f);
    c_scene_vehicle_component_monitor& monitor = *monitors.back();
    struct zoom_case
    {
        const char* zoom;
        float width;
    };
    const zoom_case cases[] = {{"0", 100.0f}, {"80", 50000.0f}, {"2", 2000.0f}};
    for (const zoom_case& c : cases)
    {
        SCOPED_TRACE(c.zoom);
        // Empties the chain first, or the previous case's script would still be on this monitor's
        // input.
        monitor.input_video.value.clear();
        const std::string source = std::string("function onDraw() screen.drawMap(100, 200, ") + c.zoom + ") end";
        connect_script(monitor, source.c_str());
        std::unique_ptr<c_render_frame> frame = build();
        ASSERT_EQ(frame->monitor_screens.size(), 1u);
        const c_map_render_data& map = frame->monitor_screens.get(0)->map_data;
        EXPECT_FLOAT_EQ(map.width, c.width);
        // The height follows the screen's ratio: at zoom 2 it is 2000 / 1.5, about 1333 m.
        EXPECT_FLOAT_EQ(map.height, c.width / 1.5f);
        // Zoom changes the extent and not the camera, so these three values are the same in each
        // case.
        EXPECT_DOUBLE_EQ(map.camera.transform.m[12], 100.0);
        EXPECT_DOUBLE_EQ(map.camera.transform.m[13], 200.0);
        EXPECT_DOUBLE_EQ(map.camera.transform.m[14], 200.0);
        EXPECT_EQ(map.map_flags[0], 0);
        EXPECT_EQ(map.terrain_colours[c_map_render_data::terrain_ocean].r, 5) << "the script's ocean colour";
    }
}
