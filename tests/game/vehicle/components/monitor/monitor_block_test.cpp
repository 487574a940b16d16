/*
 * Exercises the monitor block from ports, size and render targets through touches, power, hum and
 * camera picture to its saved state and link errors. Cases that need no wiring make a lone monitor
 * from its definition; the others spawn a vehicle on which a button and a camera are linked to it.
 * There, tick() carries switch, touches and charge into the monitor's state, and draw() turns that
 * state into a screen record. at_pixel() measures on the fixture's monitor pointer, so that
 * pointer has to be set before a touch position is computed.
 */
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/render/mm_resource_target.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Monitors of the generated definitions: the 3 x 2 monitor (three voxels across, two deep)
// on a spawned vehicle, wired to power beside a button, and a camera wired to its video.
class monitor_block : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "button_push", "camera_small", "monitor_3x2", "monitor_1"});
    }

    // Nothing is wired to the monitor's on/off input, so cases write input_active themselves, and
    // power comes from the infinite batteries setting or an added store.
    c_scene_vehicle_component_monitor* spawn_monitor()
    {
        vehicle = spawn(7, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group& source, c_scene_vehicle_body& body) {
            // From its own voxel the monitor covers x 0 to 2 and z -1 to 0; these six blocks lie
            // under exactly that area.
            for (int x = 0; x < 3; ++x)
                for (int z = -1; z <= 0; ++z)
                    place(body, "01_block", {x, 0, z});
            place(body, "monitor_3x2", {0, 1, 0});
            place(body, "01_block", {3, 0, 0});
            place(body, "button_push", {3, 1, 0});
            place(body, "01_block", {4, 0, 0});
            place(body, "camera_small", {4, 1, 0});
            source.links.push_back(electric_link({0, 1, 0}, {3, 1, 0}));
            source.links.push_back(vehicle_link{{4, 1, 0}, {0, 1, 0}, nullptr, nullptr, logic_node_type_video});
        });
        monitor = block_at<c_scene_vehicle_component_monitor>(*vehicle, {0, 1, 0});
        // A fatal ASSERT needs a function that returns void, so the null check here does not stop
        // the case; callers assert on the returned pointer.
        EXPECT_NE(monitor, nullptr);
        return monitor;
    }

    // A face point (block-local x and z) at pixel (px, py) of the monitor's screen.
    mm_vec3 at_pixel(float px, float py) const
    {
        const mm_vec3 centre = monitor->get_screen_center();
        const mm_vec2 half = monitor->get_screen_half_size();
        // Pixel rows count downwards while z grows upwards, hence the reversed term for z. On the
        // 96 x 64 screen pixel (48, 32) is the centre, and (0, 0) lies half a width towards -x and
        // half a height towards +z.
        return {centre.x + (px / float(monitor->width) - 0.5f) * 2.0f * half.x, centre.y,
                centre.z + (0.5f - py / float(monitor->height)) * 2.0f * half.y};
    }

    c_scene_vehicle_group* vehicle = nullptr;
    // Not owned: it points either into the spawned vehicle or at a case's local monitor, and in
    // the second case is valid only while that local lives.
    c_scene_vehicle_component_monitor* monitor = nullptr;
};

TEST_F(monitor_block, ports_bind_in_order_and_the_size_follows_the_voxels)
{
    auto made = make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2"));
    ASSERT_NE(made, nullptr);
    // The slot order is fixed by these checks: video, touch, then the switch, each bound to a node
    // of the definition.
    ASSERT_EQ(made->get_logic_slot_count(), 3u);
    EXPECT_EQ(made->get_logic_slot(0), &made->input_video);
    EXPECT_EQ(made->get_logic_slot(1), &made->output_touch);
    EXPECT_EQ(made->get_logic_slot(2), &made->input_active);
    for (const c_vehicle_logic_slot* port : {static_cast<c_vehicle_logic_slot*>(&made->input_video),
                                             static_cast<c_vehicle_logic_slot*>(&made->output_touch),
                                             static_cast<c_vehicle_logic_slot*>(&made->input_active)})
        EXPECT_NE(port->node, nullptr);
    ASSERT_EQ(made->get_electric_slot_count(), 1u);
    EXPECT_NE(made->electric_port.node, nullptr);
    // 32 pixels for each voxel: 3 × 32 = 96 across and 2 × 32 = 64 deep.
    EXPECT_EQ(made->width, 96u);
    EXPECT_EQ(made->height, 64u);
    // Only the range is checked, as the case does not set the phase itself.
    EXPECT_GE(made->phase, 0.0f);
    EXPECT_LE(made->phase, 1.0f);
}

TEST_F(monitor_block, render_targets_follow_the_quality_and_are_released)
{
    // Qualities 1, 2 and 3 give 1, 2 and 4 samples, while quality 0 gets the same 2 as quality 2.
    struct
    {
        uint32_t quality;
        uint32_t supersampling;
    } rows[] = {{1, 1}, {2, 2}, {3, 4}, {0, 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.quality);
        auto made = make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2"));
        made->create_render_resources(resources, row.quality);
        EXPECT_EQ(made->supersampling, row.supersampling);
        EXPECT_FALSE(made->screen_target.empty());
        EXPECT_FALSE(made->resolve_target.empty());
        made->destroy_render_resources(resources);
        // Releasing has to empty the monitor's own handles too, or they would go on naming targets
        // that were given back.
        EXPECT_TRUE(made->screen_target.empty());
        EXPECT_TRUE(made->resolve_target.empty());
    }
}

TEST_F(monitor_block, touches_map_to_pixels_with_the_far_edges_on_the_screen)
{
    auto made = make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2"));
    monitor = made.get();
    // The rows fit a cut towards zero followed by a range that includes the far edge. So -0.5
    // becomes 0 and counts, -1.5 becomes -1 and does not; 96.25 becomes 96 and counts, although
    // the last pixel is 95, while 97.5 becomes 97 and is off.
    struct
    {
        float px, py;
        bool on;
        int32_t x, y;
    } rows[] = {
        {0.25f, 0.25f, true, 0, 0},     {95.5f, 63.5f, true, 95, 63},  {96.25f, 64.25f, true, 96, 64},
        {48.25f, 10.75f, true, 48, 10}, {-0.5f, 5.0f, true, 0, 5},     {97.5f, 5.0f, false, 0, 0},
        {5.0f, -1.5f, false, 0, 0},     {5.0f, 65.5f, false, 0, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.px << ", " << row.py);
        // Starts at -1, which no row expects, so a result that was never written cannot pass.
        int32_t x = -1;
        int32_t y = -1;
        EXPECT_EQ(made->point_to_pixel(at_pixel(row.px, row.py), x, y), row.on);
        // The test for accepting input has to agree with the pixel mapping on each row, edges
        // included.
        EXPECT_EQ(made->accepts_input_at(at_pixel(row.px, row.py)), row.on);
        if (row.on)
        {
            EXPECT_EQ(x, row.x);
            EXPECT_EQ(y, row.y);
        }
    }
    // Points that are not numbers are never on the screen.
    int32_t x = 0;
    int32_t y = 0;
    // Converting a NaN, or a float too large for the integer type, is undefined in C++, which is
    // why such points get checks of their own.
    EXPECT_FALSE(made->point_to_pixel({std::nanf(""), 0.0f, 0.0f}, x, y));
    EXPECT_FALSE(made->point_to_pixel({1e30f, 0.0f, -1e30f}, x, y));
}

TEST_F(monitor_block, two_fingers_are_held_a_third_is_dropped_and_releases_keep_the_other)
{
    auto made = make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2"));
    monitor = made.get();
    made->set_input_value(true, at_pixel(10.5f, 20.5f));
    made->set_input_value(true, at_pixel(30.5f, 40.5f));
    // With both slots taken, this press must change neither: touch_1 keeps x 10 and touch_2 keeps
    // y 40 and not 60.
    made->set_input_value(true, at_pixel(50.5f, 60.5f));
    EXPECT_TRUE(made->touch_1.pressed);
    EXPECT_EQ(made->touch_1.x, 10);
    EXPECT_TRUE(made->touch_2.pressed);
    EXPECT_EQ(made->touch_2.y, 40);
    EXPECT_TRUE(made->get_input_value({}));

    // A release where no finger is does nothing; releasing the first keeps the second.
    made->set_input_value(false, at_pixel(50.5f, 60.5f));
    made->set_input_value(false, at_pixel(10.5f, 20.5f));
    EXPECT_FALSE(made->touch_1.pressed);
    EXPECT_EQ(made->touch_1.x, 10) << "a released touch keeps its coordinates";
    EXPECT_TRUE(made->touch_2.pressed);
    // The free slot takes the next finger.
    made->set_input_value(true, at_pixel(70.5f, 1.5f));
    EXPECT_TRUE(made->touch_1.pressed);
    EXPECT_EQ(made->touch_1.x, 70);
    // Lifts both fingers at once without needing their positions, and leaves the monitor untouched
    // for the script error part below.
    made->clear_input();
    EXPECT_FALSE(made->touch_1.pressed || made->touch_2.pressed);
    EXPECT_FALSE(made->get_input_value({}));

    // A failed picture script refuses touches and shows its error under the name.
    made->script_error = true;
    made->script_error_text = mm_string("line 3: attempt to call a nil value");
    made->set_input_value(true, at_pixel(10.5f, 20.5f));
    EXPECT_FALSE(made->touch_1.pressed);
    EXPECT_FALSE(made->accepts_input_at(at_pixel(10.5f, 20.5f)));
    EXPECT_FALSE(made->can_interact(0));
    mm_string tooltip;
    made->get_tooltip(tooltip, {}, 1);
    const std::string text = tooltip.c_str();
    EXPECT_NE(text.find("\nline 3: attempt to call a nil value"), std::string::npos) << text;
}

TEST_F(monitor_block, the_touch_output_reports_while_on_and_clears_when_switched_off)
{
    // The vehicle carries no battery, so without this setting the monitor would have no power to
    // report touches.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_monitor(), nullptr);
    monitor->input_active.value = true;
    monitor->set_input_value(true, at_pixel(96.25f, 64.25f));
    monitor->set_input_value(true, at_pixel(12.5f, 7.5f));
    tick();
    // Kept as a reference, so the same name shows the new output after the second tick.
    const c_vehicle_logic_data_composite& out = monitor->output_touch.value();
    // The first finger is on the far edge, so its 96 and 64 equal the screen size, and the first
    // four values hold that pair twice. Values 4 and 5 are the second finger, 12.5 and 7.5 cut to
    // 12 and 7.
    EXPECT_EQ(out.values[0], 96.0f);
    EXPECT_EQ(out.values[1], 64.0f);
    EXPECT_EQ(out.values[2], 96.0f);
    EXPECT_EQ(out.values[3], 64.0f);
    EXPECT_EQ(out.values[4], 12.0f);
    EXPECT_EQ(out.values[5], 7.0f);
    // 3 is 1 + 2: one bit for each of the two fingers held.
    EXPECT_EQ(out.bools, 3u);

    // Neither finger has been released, so the switch alone has to clear the whole output.
    monitor->input_active.value = false;
    tick();
    EXPECT_EQ(out.bools, 0u);
    for (float value : out.values)
        EXPECT_EQ(value, 0.0f);
}

TEST_F(monitor_block, the_hum_starts_and_stops_with_power_and_is_heard_in_the_noise_phase)
{
    ASSERT_NE(spawn_monitor(), nullptr);
    ASSERT_NE(monitor->hum.get().definition, nullptr);
    // This store is the monitor's supply here, so the charge that a tick takes can be measured and
    // later removed.
    c_vehicle_electric_slot* store = add_store(monitor->electric_port, 0.5f);
    ASSERT_NE(store, nullptr);
    monitor->input_active.value = true;
    // While sources are refused, the hum must still start and queue its sound; only the noise
    // source has to stay away.
    world.sources.refuse_sound_sources = true;
    tick();
    EXPECT_NE(monitor->hum.get().state, looped_state_idle);
    EXPECT_FALSE(pool.pending.empty());
    EXPECT_EQ(world.sources.sound_sources.size(), 0u) << "outside the noise phase";
    world.sources.refuse_sound_sources = false;
    const float before = store->charge;
    tick();
    // "electric_magnitude" 1 × 0.0001 at the supply level.
    EXPECT_NEAR(before - store->charge, 0.0001f * monitor->electric_port.get_supply_factor(false), 1e-7f);
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    EXPECT_FLOAT_EQ(world.sources.sound_sources.get(0).radius, monitor->hum.get().definition->range_outer);

    // Without charge the screen goes dark and the hum winds down.
    store->charge = 0.0f;
    for (int i = 0; i < 3; ++i)
        tick();
    // Either the end state or idle is accepted, so the check does not depend on how long the hum
    // takes to fade.
    EXPECT_NE(monitor->hum.get().state, looped_state_loop);
    EXPECT_NE(monitor->hum.get().state, looped_state_start);
    c_mesh_render_list list;
    monitor->draw(list, {}, {}, false, vehicle_component_draw_args{});
    EXPECT_TRUE(list.screens.empty());
}

TEST_F(monitor_block, a_wired_camera_reaches_the_screen_record)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_monitor(), nullptr);
    auto* camera = block_at<c_scene_vehicle_component_camera>(*vehicle, {4, 1, 0});
    ASSERT_NE(camera, nullptr);
    c_mesh_render_list list;
    // Drawing before the switch is on must add nothing; the same list is used again below, where
    // it has to hold exactly one record.
    monitor->draw(list, {}, {}, false, vehicle_component_draw_args{});
    EXPECT_TRUE(list.screens.empty()) << "off";

    monitor->input_active.value = true;
    tick();
    tick();
    monitor->draw(list, {}, {}, false, vehicle_component_draw_args{});
    ASSERT_EQ(list.screens.size(), 1u);
    const monitor_screen_record& screen = list.screens.get(0);
    EXPECT_EQ(screen.monitor, monitor);
    EXPECT_EQ(screen.width, 96u);
    EXPECT_EQ(screen.height, 64u);
    // 7 is the id passed to spawn(). With the body id and voxel (4, 1) it names the camera by its
    // place on the vehicle and not by a pointer.
    EXPECT_EQ(screen.camera_vehicle_id, 7u);
    EXPECT_EQ(screen.camera_body_id, vehicle->bodies.get(0)->unique_id);
    EXPECT_EQ(screen.camera_voxel[0], 4);
    EXPECT_EQ(screen.camera_voxel[1], 1);
    EXPECT_EQ(screen.camera_power, 1.0f);
    EXPECT_EQ(screen.power, 1.0f);
    EXPECT_EQ(screen.phase, monitor->phase);
    // Half sizes: 3 and 2 voxels less the border; the screen lies on the block's +Y face,
    // its third axis turned a quarter about x.
    EXPECT_FLOAT_EQ(screen.half_width, 0.375f - 0.02f);
    EXPECT_FLOAT_EQ(screen.half_height, 0.25f - 0.02f);
    // The third axis sits in elements 8 to 10. After the quarter turn it points along -y, so its y
    // part is -1 and its z part 0.
    EXPECT_NEAR(screen.transform.m[10], 0.0, 1e-9);
    EXPECT_NEAR(screen.transform.m[9], -1.0, 1e-9);
    // Voxels are 0.25 wide. The middle of x 0 to 2 is voxel 1, at 0.25; the middle of z -1 to 0 is
    // -0.5 voxels, at -0.125. The face is half a voxel up, 0.125, and the screen lies 0.01 below
    // it.
    EXPECT_NEAR(screen.transform.m[12], 0.25, 1e-6);
    EXPECT_NEAR(screen.transform.m[14], -0.125, 1e-6);
    EXPECT_NEAR(screen.transform.m[13], 0.125 - 0.01, 1e-6);
    // The bounds span the full three voxels, 3 × 0.25 = 0.75, border included, unlike the screen's
    // own width of 2 × 0.355 = 0.71.
    EXPECT_NEAR(screen.bounds_max.x - screen.bounds_min.x, 0.75, 1e-9);
}

TEST_F(monitor_block, saved_state_round_trips_and_cut_records_fail)
{
    auto written = make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2"));
    ASSERT_NE(written, nullptr);
    // Switch, touch output and port each get a value that is not zero, so a field lost in saving
    // differs from a fresh monitor.
    written->input_active.value = true;
    written->output_touch.edit_value().values[0] = 96.0f;
    written->electric_port.emp = 9;
    const std::string xml = component_xml(*written, test_all_flags);
    EXPECT_NE(xml.find("<active"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<composite"), std::string::npos) << xml;
    auto from_xml = make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_TRUE(from_xml->input_active.value);
    // The helper receives a factory, so it can read into a new monitor as often as it needs and no
    // read starts from the state an earlier one left.
    const auto fresh = [&] { return make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2")); };
    expect_record_round_trip(*written, fresh);
}

} // namespace

namespace
{

TEST_F(monitor_block, required_links_list_power_video_and_switch_in_order)
{
    auto made = make_component<c_scene_vehicle_component_monitor>(*definition("monitor_3x2"));
    ASSERT_NE(made, nullptr);
    // A new monitor has no links, so all three messages appear, joined by newlines with none at
    // the end. The touch output is not among them and may stay unconnected.
    EXPECT_EQ(std::string(made->get_error_text().c_str()),
              "Electric not connected\nMissing Video Input\nMissing On/Off");
    // Connecting the first and the last leaves the middle message alone, which also shows that no
    // stray newline stays behind.
    made->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    made->set_node_connected(0, 0, 0, logic_node_type_on_off, true);
    EXPECT_EQ(std::string(made->get_error_text().c_str()), "Missing Video Input");
    // One missing link is enough to keep the block in error.
    EXPECT_TRUE(made->has_error());
}

} // namespace
