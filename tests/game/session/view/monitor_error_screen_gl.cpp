/*
 * Starts a script whose onDraw raises an error, lets build_monitor_screens turn it into a draw
 * list, then replays that list through c_screen_renderer into a 32 x 16 target and compares single
 * pixels. The vehicle list and the script chain must carry the same id.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_target.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/logic/lua/c_screen_renderer.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/view/c_render_frame.h"
#include "game/session/view/monitor_screens.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/world/scene/c_scene.h"

#include "support/gl/render_fixture.h"

#include <gtest/gtest.h>

#include <array>

// A monitor whose script failed shows the blue error screen: its screen's draw list, replayed
// into a target with the screen's own pixel camera and read back.
class monitor_error_screen : public render_fixture
{
};

TEST_F(monitor_error_screen, replays_blue_with_the_white_label_box)
{
    constexpr uint32_t width = 32;
    constexpr uint32_t height = 16;
    c_scene world;
    c_game_state_logic logic(&world);
    c_scene_vehicle_component_monitor monitor;
    c_microprocessor_lua_script script;
    ASSERT_TRUE(script.start(mm_string("function onDraw() error('boom') end")));
    // The 5 is the id pushed into `vehicles` below, tying the script to a vehicle handed to the
    // build.
    monitor.input_video.value.append_script(5, &script);

    c_resource_manager_deferred requests;
    c_resource_handle screen_target;
    requests.create_object_geometry(screen_target);
    monitor_screen_record record;
    record.monitor = &monitor;
    record.width = width;
    record.height = height;
    record.resolve_target = screen_target;
    c_render_frame frame;
    frame.draw_lists.monitor_screens.push_back(record);
    mm_queue<uint32_t> vehicles;
    vehicles.push_back(5);
    build_monitor_screens(logic, frame, vehicles, nullptr);
    ASSERT_EQ(frame.monitor_screens.size(), 1u);
    const c_monitor_screen& screen = *frame.monitor_screens.get(0);

    mm_resource_target* target = manager.create_target(width, height, 4, 1, "monitor");
    c_screen_renderer renderer;
    renderer.create(manager);
    renderer.camera.view_projection = screen.camera.view_projection;
    manager.create_pending(files);
    ASSERT_TRUE(renderer.solid_program->usable());
    // Opaque black matches neither expected colour, so both the blue and the white must come from
    // the replayed list.
    target->bind_and_clear(mm_color8{0, 0, 0, 255}, true);
    renderer.draw(screen.draw_list);

    using rgba = std::array<uint8_t, 4>;
    // Pixel (x, y) of the monitor, y down.
    const auto at = [&](int x, int y) { return pixel(x, int(height) - 1 - y); };
    // Rows are read from the bottom up, so y = 0 becomes row 16 - 1 - 0 = 15.
    EXPECT_EQ(at(0, 0), (rgba{1, 0, 173, 255}));
    EXPECT_EQ(at(30, 14), (rgba{1, 0, 173, 255}));
    EXPECT_EQ(at(3, 3), (rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(27, 8), (rgba{255, 255, 255, 255}));
    // With (27, 8) white, this puts the box's right edge between x = 27 and 29; the next probe
    // bounds it below row 8.
    EXPECT_EQ(at(29, 5), (rgba{1, 0, 173, 255}));
    EXPECT_EQ(at(15, 10), (rgba{1, 0, 173, 255}));

    renderer.release(manager);
    mm_resource_manager gpu;
    // The handle's create request is still queued here, so create and destroy run together on
    // `gpu`.
    requests.destroy_object(screen_target);
    requests.execute_all(gpu);
}
