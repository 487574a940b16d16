/*
 * Runs camera blocks on a spawned vehicle in a physics scene and checks steering, stabilising,
 * laser range, power draw, video feed, drawing and saving. A test spawns a camera by definition
 * name, writes its input slots directly, calls tick and reads the outputs. Slabs placed above the
 * lens give the laser a surface at a known distance. Most of these tests turn on infinite
 * batteries, as a camera without supply treats its inputs as 0 and sends no signal. The port,
 * saving and error tests make a bare component and need no vehicle.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/component_records.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Cameras of the generated definitions on a spawned vehicle 20 m up, the camera on a block
// at (0, 1, 0) looking up its +Y at rest, its electric node wired to a button beside it.
class camera_block : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "button_push", "camera_small", "camera_gimbal", "camera_gimbal_speed",
                          "camera_gimbal_laser", "camera_pivot"});
    }

    // Vehicles spawned in one test stand 10 m apart along x.
    c_scene_vehicle_component_camera* spawn_camera(const char* name)
    {
        // Counted up first, so the first vehicle has id 1 and stands at x = 10.
        ++spawned;
        const mm_vec3_f64 at{10.0 * spawned, 20.0, 0.0};
        vehicle = spawn(spawned, at, [&](c_scene_vehicle_group& source, c_scene_vehicle_body& body) {
            place(body, "01_block", {0, 0, 0});
            place(body, name, {0, 1, 0});
            // The button stands past the camera's two cells along x.
            place(body, "01_block", {1, 0, 0});
            place(body, "01_block", {2, 0, 0});
            place(body, "button_push", {2, 1, 0});
            source.links.push_back(electric_link({0, 1, 0}, {2, 1, 0}));
        });
        // Replaces the camera of an earlier spawn, so the helpers below work on the newest one.
        camera = block_at<c_scene_vehicle_component_camera>(*vehicle, {0, 1, 0});
        EXPECT_NE(camera, nullptr);
        return camera;
    }

    // The lens and the view direction of the camera as it stands.
    void lens_and_view(mm_vec3_f64& lens, mm_vec3_f64& view) const
    {
        const c_scene_vehicle_body& body = *vehicle->bodies.get(0);
        const mm_mat4_f64 frame =
            camera->get_head_frame(camera->get_block_world(body.center_of_mass, body.physics_object->transform), false);
        // The lens lies 0.1 m off the head's origin, along its -Z.
        lens = math_mat4_f64_transform_point(frame, {0.0, 0.0, -0.1});
        // Elements 4 to 6 are the frame's second axis, the head's +Y in world space, which is the
        // way it looks.
        view = {frame.m[4], frame.m[5], frame.m[6]};
    }

    // A static slab whose underside is `height` metres above the lens, straight up.
    void slab_above(double height)
    {
        mm_vec3_f64 lens;
        mm_vec3_f64 view;
        lens_and_view(lens, view);
        // The box is given by its centre and half sizes: for a height of 30 the centre is 30.5 m
        // up and, with half a metre below it, the underside is at 30.
        scene.create_box({lens.x, lens.y + height + 0.5, lens.z}, {5.0f, 0.5f, 5.0f}, 0.0f, 0, 0, false, false);
        // Brings the new box into the scene before the next tick casts against it.
        scene.apply_queued_events();
    }

    uint32_t spawned = 0;
    c_scene_vehicle_group* vehicle = nullptr;
    c_scene_vehicle_component_camera* camera = nullptr;
};

TEST_F(camera_block, ports_bind_in_their_order_from_the_generated_definitions)
{
    auto made = make_component<c_scene_vehicle_component_camera>(*definition("camera_gimbal_speed"));
    ASSERT_NE(made, nullptr);
    // The position in this table is the slot index, and comparing addresses proves that each index
    // leads to that very member.
    const c_vehicle_logic_slot* order[] = {&made->output_video,    &made->input_ir,        &made->input_laser,
                                           &made->input_stabilized, &made->input_tracking, &made->input_fov,
                                           &made->input_rot_y,     &made->input_rot_x,     &made->input_wavelength,
                                           &made->input_composite, &made->output_distance, &made->output_composite};
    ASSERT_EQ(made->get_logic_slot_count(), 12u);
    for (uint32_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(made->get_logic_slot(i), order[i]) << i;
        // A slot can exist without a node in the definition, as the absolute head shows below, so
        // the node is checked on its own.
        EXPECT_NE(order[i]->node, nullptr) << i;
    }
    ASSERT_EQ(made->get_electric_slot_count(), 1u);
    EXPECT_EQ(made->get_electric_slot(0), &made->electric_port);
    EXPECT_EQ(made->electric_port.owner, made.get());
    EXPECT_TRUE(made->has_properties());

    // The absolute-mode head has no composite output node; a fixed camera has no panel.
    auto absolute = make_component<c_scene_vehicle_component_camera>(*definition("camera_gimbal"));
    EXPECT_EQ(absolute->output_composite.node, nullptr);
    EXPECT_FALSE(make_component<c_scene_vehicle_component_camera>(*definition("camera_small"))->has_properties());
}

TEST_F(camera_block, a_speed_mode_head_ignores_the_dead_zone_and_turns_a_hundredth_a_tick)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal_speed"), nullptr);
    // An input of 0.05 lies inside the dead zone, so five ticks leave the angle at exactly 0.
    camera->input_rot_y.value = 0.05f;
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(camera->rot_y_internal, 0.0f);

    camera->input_rot_y.value = 1.0f;
    camera->input_rot_x.value = -1.0f;
    // Full input turns 0.01 rad a tick, so ten ticks give 0.1, with the sign of the input.
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_NEAR(camera->rot_y_internal, 0.1f, 1e-6f);
    EXPECT_NEAR(camera->rot_x_internal, -0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(camera->output_video.value.signal_strength, 1.0f);
}

TEST_F(camera_block, an_absolute_head_takes_its_angles_and_returns_to_rest_without_power)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal"), nullptr);
    // The two axes have different scales: 0.5 gives 1.068 rad about x, while -0.25 about y gives a
    // quarter turn, -0.25 * 2 pi = -1.571.
    camera->input_rot_x.value = 0.5f;
    camera->input_rot_y.value = -0.25f;
    tick();
    EXPECT_FLOAT_EQ(camera->rot_x_internal, 1.0681416f);
    EXPECT_FLOAT_EQ(camera->rot_y_internal, -1.5707964f);

    // No supply: the inputs count as 0.
    game_settings_get_game_mode_settings().infinite_batteries = false;
    // One tick is enough to return to rest, because this mode sets the angle from the input and
    // does not step toward it.
    tick();
    EXPECT_EQ(camera->rot_x_internal, 0.0f);
    EXPECT_EQ(camera->rot_y_internal, 0.0f);
    EXPECT_EQ(camera->output_video.value.signal_strength, 0.0f);
}

TEST_F(camera_block, the_laser_reads_its_range_in_the_open_and_the_distance_to_a_surface)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    // The range in metres that each definition should report when nothing is in the way.
    struct
    {
        const char* name;
        float range;
    } rows[] = {{"camera_gimbal", 500.0f}, {"camera_gimbal_laser", 4000.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_NE(spawn_camera(row.name), nullptr);
        camera->input_laser.value = true;
        tick();
        // A miss reads as the full range and not as 0, so laser_hit is what tells it from a
        // surface at that distance.
        EXPECT_EQ(camera->output_distance.value, row.range);
        EXPECT_FALSE(camera->laser_hit);
    }

    // The last one faces a slab 30 m up.
    slab_above(30.0);
    // The slab was added after the last tick, so a new one is needed to measure it.
    tick();
    EXPECT_TRUE(camera->laser_hit);
    EXPECT_NEAR(camera->output_distance.value, 30.0f, 1e-3f);
    mm_vec3_f64 lens;
    mm_vec3_f64 view;
    lens_and_view(lens, view);
    // The hit point sits 0.1 m in front of the surface.
    EXPECT_NEAR(camera->hit_point.y, lens.y + 29.9, 1e-3);
}

TEST_F(camera_block, with_the_laser_off_the_distance_is_zero_but_the_hit_point_and_target_follow)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal_speed"), nullptr);
    // The laser input is left off, yet the camera still looks for a surface along its view.
    slab_above(12.0);
    mm_vec3_f64 lens;
    mm_vec3_f64 view;
    lens_and_view(lens, view);
    tick();
    EXPECT_EQ(camera->output_distance.value, 0.0f);
    EXPECT_FALSE(camera->laser_hit);
    // Without the laser the point lies on the surface itself, not 0.1 m before it.
    EXPECT_NEAR(camera->hit_point.y, lens.y + 12.0, 1e-3);
    // The composite output reports no hit but the point.
    EXPECT_EQ(camera->output_composite.value().bools & 1u, 0u);
    // Value 1 of the composite is the y of the hit point, narrowed to float.
    EXPECT_NEAR(camera->output_composite.value().values[1], float(lens.y + 12.0), 1e-3f);
    tick();
    // The tracking target is compared after a second tick, with the slab and the head unmoved.
    EXPECT_NEAR(camera->tracking_target.y, lens.y + 12.0, 1e-3);
}

TEST_F(camera_block, steering_while_stabilised_wins_and_recaptures_the_held_direction)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal_speed"), nullptr);
    // Pitched over to look along +z, which stabilising then holds.
    camera->rot_x_internal = 1.5707964f;
    // Runs with stabilising still off, so that the direction is captured before it has to be held.
    tick();
    EXPECT_NEAR(camera->stabilized_direction.z, 1.0, 1e-6);
    camera->input_stabilized.value = true;
    tick();
    EXPECT_TRUE(camera->stabilize_active);
    // Turning the hold on must not move a head that already looks the right way.
    EXPECT_NEAR(camera->rot_x_internal, 1.5707964f, 1e-5f);
    EXPECT_NEAR(camera->rot_y_internal, 0.0f, 1e-5f);

    // Steering turns the head although a direction is held; the held direction follows the
    // view of each steered tick (taken before the tick's turn).
    camera->input_rot_y.value = 1.0f;
    // Twenty steered ticks of 0.01 rad make 0.2.
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_NEAR(camera->rot_y_internal, 0.2f, 1e-5f);
    camera->input_rot_y.value = 0.0f;
    for (int i = 0; i < 20; ++i)
        tick();
    // The last steered tick captured the view at 0.19 and then turned to 0.20, so the hold brings
    // the head back by that one step.
    EXPECT_NEAR(camera->rot_y_internal, 0.19f, 1e-4f);
    EXPECT_NEAR(camera->rot_x_internal, 1.5707964f, 1e-4f);

    // Turned away, the head comes back toward the held direction 0.01 rad a tick.
    camera->rot_y_internal += 0.5f;
    tick();
    // One step back from 0.69 is 0.68.
    EXPECT_NEAR(camera->rot_y_internal, 0.68f, 1e-4f);
}

TEST_F(camera_block, a_moving_head_draws_the_move_charge_on_top_of_the_idle_charge)
{
    ASSERT_NE(spawn_camera("camera_gimbal_speed"), nullptr);
    // Infinite batteries are not turned on here, because the test measures what leaves this
    // half-filled store.
    c_vehicle_electric_slot* store = add_store(camera->electric_port, 0.5f);
    ASSERT_NE(store, nullptr);
    // One tick passes before the supply factor is read and the draw is measured.
    tick();
    const float factor = camera->electric_port.get_supply_factor(false);
    // Keeps the test meaningful: at a factor of 0.1 the idle draw is 0.00001, still ten times the
    // tolerance below.
    ASSERT_GT(factor, 0.1f);
    // Gives the charge that one tick takes out of the store.
    const auto drawn_in_tick = [&] {
        const float before = store->charge;
        tick();
        return before - store->charge;
    };
    EXPECT_NEAR(drawn_in_tick(), 0.0001f * factor, 1e-6f);
    camera->input_rot_y.value = 1.0f;
    // The move charge is added to the idle one: 0.001 + 0.0001 = 0.0011, both scaled by the supply
    // factor.
    EXPECT_NEAR(drawn_in_tick(), 0.0011f * factor, 1e-6f);
    // A partly supplied camera sends a weaker picture, with a strength equal to the supply factor.
    EXPECT_NEAR(camera->output_video.value.signal_strength, factor, 1e-4f);
}

TEST_F(camera_block, a_long_range_hit_is_a_beacon_on_the_wavelength_channel)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal_laser"), nullptr);
    slab_above(100.0);
    camera->input_laser.value = true;
    // Channel 3 is expected from 2.5, which neither cutting off the fraction nor rounding halves
    // to even would give.
    camera->input_wavelength.value = 2.5f;
    camera->ir_laser = true;
    tick();
    // Asserted because the next line takes the first beacon.
    ASSERT_EQ(world.sources.beacon_sources.size(), 1u);
    const vehicle_world_beacon_source& beacon = world.sources.beacon_sources.get(0);
    EXPECT_EQ(beacon.channel, 3);
    EXPECT_EQ(beacon.infrared, 1);
    EXPECT_NEAR(beacon.position.y, camera->hit_point.y, 1e-9);
    // The container empties the list each tick; NaN gives the lowest channel.
    camera->input_wavelength.value = std::nanf("");
    tick();
    ASSERT_EQ(world.sources.beacon_sources.size(), 1u);
    // The lowest 32-bit int, written as a difference because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(world.sources.beacon_sources.get(0).channel, -2147483647 - 1);
}

TEST_F(camera_block, a_damaged_camera_blanks_its_composite_and_power_but_keeps_its_distance)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal_speed"), nullptr);
    slab_above(20.0);
    camera->input_laser.value = true;
    tick();
    ASSERT_TRUE(camera->laser_hit);
    // Makes sure that there is something to blank, or the zero checks after the damage would prove
    // nothing.
    ASSERT_NE(camera->output_composite.value().bools, 0u);
    // Kept from the working camera to show that the damaged one leaves this output as it was.
    const float distance = camera->output_distance.value;
    camera->damage = 2;
    tick();
    EXPECT_EQ(camera->output_composite.value().bools, 0u);
    // The position goes to 0 along with the flags, so no old hit point stays in the composite.
    EXPECT_EQ(camera->output_composite.value().values[1], 0.0f);
    EXPECT_EQ(camera->output_video.value.signal_strength, 0.0f);
    EXPECT_EQ(camera->output_distance.value, distance);
}

TEST_F(camera_block, the_feed_names_the_camera_and_the_view_follows_zoom_and_head)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal"), nullptr);
    // Half zoom lies midway between 1.22 and 0.5 rad, which is 0.86.
    camera->input_fov.value = 0.5f;
    tick();
    const c_vehicle_logic_data_video& video = camera->output_video.value;
    // The feed carries the vehicle id, body id and voxel of the camera as its address; this is the
    // first spawn, so the id is 1.
    EXPECT_EQ(video.camera_vehicle_id, 1u);
    EXPECT_EQ(video.camera_body_id, vehicle->bodies.get(0)->unique_id);
    EXPECT_EQ(video.camera_voxel[1], 1);

    const c_scene_vehicle_body& body = *vehicle->bodies.get(0);
    mm_camera_perspective view = camera->make_view(body.center_of_mass, body.physics_object->transform);
    EXPECT_FLOAT_EQ(view.field_of_view, 1.22f + (0.5f - 1.22f) * 0.5f);
    EXPECT_EQ(view.near_plane, 0.1f);
    EXPECT_EQ(view.far_plane, 20100.0f);
    // At rest the view looks up the head's +Y: world up.
    EXPECT_NEAR(view.transform.m[9], 1.0, 1e-9);
    // Set without a tick: make_view reads the angle as it stands, and the view axis moves from
    // world y to world z.
    camera->rot_x_internal = 1.5707964f;
    view = camera->make_view(body.center_of_mass, body.physics_object->transform);
    EXPECT_NEAR(view.transform.m[10], 1.0, 1e-6);
}

TEST_F(camera_block, drawing_turns_the_head_and_draws_the_laser)
{
    game_settings_get_game_mode_settings().infinite_batteries = true;
    ASSERT_NE(spawn_camera("camera_gimbal"), nullptr);
    slab_above(8.0);
    camera->input_laser.value = true;
    tick();
    ASSERT_TRUE(camera->laser_hit);
    c_mesh_render_list list;
    vehicle_component_draw_args draw_args;
    // Hides the fixture's world inside this test; both matrix arguments of draw get this one.
    const mm_mat4_f64 world;
    camera->draw(list, world, world, false, draw_args);
    EXPECT_FALSE(list.meshes.empty());
    ASSERT_EQ(list.lights.size(), 1u);
    ASSERT_EQ(list.lasers.size(), 1u);
    // The beam is as long as the measured laser distance, so it ends at the surface.
    EXPECT_FLOAT_EQ(list.lasers.get(0).length, camera->laser_distance);
    // The dot: a red light from the hit point, 20 b r by 2 b r with b r between 0.5 and 1.
    const light_record& dot = list.lights.get(0);
    EXPECT_EQ(dot.start.x, camera->hit_point.x);
    EXPECT_EQ(dot.start.y, camera->hit_point.y);
    // The light runs back to the previous hit point, which joins the dots of two ticks into one
    // streak.
    EXPECT_EQ(dot.end.y, camera->previous_hit_point.y);
    // Brightness varies between draws, so red is checked as a range, 20 * 0.5 = 10 up to 20 * 1 =
    // 20, and the other colours as a tenth of it.
    EXPECT_GE(dot.color.x, 10.0f);
    EXPECT_LE(dot.color.x, 20.0f);
    EXPECT_FLOAT_EQ(dot.color.y, dot.color.x / 10.0f);
    EXPECT_FLOAT_EQ(dot.color.z, dot.color.x / 10.0f);
    EXPECT_EQ(dot.range, 5.0f);
    EXPECT_EQ(dot.flag, 1);
    EXPECT_EQ(dot.night_vision_only, camera->ir_laser ? 1 : 0);

    // The monitor drawing hides the head in the camera's own view; the laser stays.
    c_mesh_render_list own_view;
    camera->hidden_for_own_view = true;
    camera->draw(own_view, world, world, false, draw_args);
    EXPECT_TRUE(own_view.meshes.empty());
    EXPECT_EQ(own_view.lasers.size(), 1u);
}

TEST_F(camera_block, saved_keys_round_trip_and_cut_records_fail)
{
    auto written = make_component<c_scene_vehicle_component_camera>(*definition("camera_gimbal_speed"));
    ASSERT_NE(written, nullptr);
    // The values set here differ from 0 and false, so a key that is not saved or not read shows up
    // as a difference.
    written->ir_laser = true;
    written->rot_x_internal = 0.75f;
    written->rot_y_internal = -1.5f;
    written->pivot = {0.25f, -0.5f};
    written->output_distance.value = 42.0f;
    written->input_fov.value = 0.5f;
    written->input_laser.value = true;
    written->output_composite.edit_value().values[2] = 3.0f;
    written->electric_port.emp = 7;

    // The XML form is checked first and the record form at the end, both from the same component.
    const std::string xml = component_xml(*written, test_all_flags);
    EXPECT_NE(xml.find("ir_laser=\"true\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<pivot "), std::string::npos) << xml;
    auto from_xml = make_component<c_scene_vehicle_component_camera>(*definition("camera_gimbal_speed"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->rot_y_internal, -1.5f);
    EXPECT_EQ(from_xml->pivot.y, -0.5f);
    EXPECT_EQ(from_xml->output_distance.value, 42.0f);
    // Makes a new camera on each call, so no read starts with values left by another.
    const auto fresh = [&] {
        return make_component<c_scene_vehicle_component_camera>(*definition("camera_gimbal_speed"));
    };
    // Covers the binary record, both whole and cut short.
    expect_record_round_trip(*written, fresh);
}

} // namespace

namespace
{

TEST_F(camera_block, required_links_are_the_electric_and_video_ports)
{
    auto made = make_component<c_scene_vehicle_component_camera>(*definition("camera_gimbal"));
    ASSERT_NE(made, nullptr);
    // A new component has nothing connected, so both required links are reported, one per line
    // with electric first.
    EXPECT_TRUE(made->has_error());
    EXPECT_EQ(std::string(made->get_error_text().c_str()), "Electric not connected\nVideo not connected");
    // Connecting a node by its type takes away that line and leaves the other.
    made->set_node_connected(0, 0, 0, logic_node_type_video, true);
    EXPECT_EQ(std::string(made->get_error_text().c_str()), "Electric not connected");
    made->set_node_connected(0, 0, 0, logic_node_type_electric, true);
    // The error goes once both are connected; the remaining ports of the head may stay open.
    EXPECT_FALSE(made->has_error());
}

} // namespace

namespace
{

TEST_F(camera_block, head_angles_that_are_not_numbers_read_as_rest)
{
    auto read = make_component<c_scene_vehicle_component_camera>(*definition("camera_gimbal_speed"));
    ASSERT_NE(read, nullptr);
    // Holds both kinds of non-finite number, NaN and infinity, and a pivot with one bad and one
    // good part.
    const char* xml = "<c rot_x_internal=\"nan\" rot_y_internal=\"inf\"><pivot x=\"nan\" y=\"0.5\"/></c>";
    // Bad numbers do not make the read fail; they are replaced by 0.
    ASSERT_TRUE(read_component_xml(*read, xml, test_all_flags));
    EXPECT_EQ(read->rot_x_internal, 0.0f);
    EXPECT_EQ(read->rot_y_internal, 0.0f);
    EXPECT_EQ(read->pivot.x, 0.0f);
    // Each part is checked by itself, so the good y stays although x was replaced.
    EXPECT_EQ(read->pivot.y, 0.5f);
}

} // namespace
