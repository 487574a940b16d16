#include "game/render/frame/render_spot_light_fields.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/components/monitor/c_scene_vehicle_component_monitor.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include "game/world/scene/c_scene.h"

#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <memory>

// Vehicles of the generated blocks spawned into a bare world and walked: their chunk meshes,
// what their blocks draw near the camera, and their lamps.

namespace
{

constexpr uint32_t vehicles_view = render_frame_flag_world_view | render_frame_flag_world_light;

// A bare world whose vehicles the tests spawn into its own container and physics.
class scene_vehicles : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        world = std::make_unique<c_scene>();
        world->physics.create_world(nullptr, nullptr);
        world->physics.apply_queued_events();
        target_container = &world->vehicles;
        target_physics = &world->physics;
        load_definitions({"01_block", "small_light", "small_light_infrared", "spotlight", "monitor_3x2"});
        game_settings_get_game_mode_settings().infinite_batteries = true;
    }
    void TearDown() override
    {
        game_settings_get_game_mode_settings().infinite_batteries = false;
        spawned_vehicle_test::TearDown();
    }

    std::unique_ptr<c_scene> world;

    // A block with a lamp of `lamp_name` on top, at `at`, the lamp switched on.
    c_scene_vehicle_component_light* spawn_lamp(uint32_t id, const mm_vec3_f64& at, const char* lamp_name)
    {
        c_scene_vehicle_group* vehicle = spawn(id, at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "01_block", {0, 0, 0});
            place(body, lamp_name, {0, 1, 0});
        });
        EXPECT_NE(vehicle, nullptr);
        if (vehicle == nullptr)
            return nullptr;
        auto* lamp = block_at<c_scene_vehicle_component_light>(*vehicle, {0, 1, 0});
        if (lamp != nullptr)
            lamp->light_is_on = true;
        return lamp;
    }

    std::unique_ptr<c_render_draw_lists> walk(uint32_t flags)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->render_flags = flags;
        player_view_record view;
        renderer_submit_scene(resources, *world, mm_mat3{}, {0.0, 0.0, 0.0}, view, 8000.0f, 0, 0, 0, 0, *lists, 0, 0,
                              0, nullptr);
        return lists;
    }
};

} // namespace

// Within 750 m a body's blocks and its vehicle's own geometry are drawn besides the chunk
// meshes, its detail blocks within 150 m; at 751 m only the chunk meshes are drawn. The
// chunks carry the lamp's main mesh, with its glass pane, at every distance; its lens is the
// lamp's own, a detail.
TEST_F(scene_vehicles, block_meshes_end_at_750_m)
{
    struct row
    {
        double distance;
        uint32_t extra, glass;
    };
    const row rows[] = {{751.0, 0, 1}, {749.0, 1, 1}, {100.0, 1, 2}};
    uint32_t id = 1;
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.distance);
        c_scene_vehicle_component_light* lamp = spawn_lamp(id, {0.0, 0.0, r.distance}, "small_light");
        ASSERT_NE(lamp, nullptr);
        lamp->light_is_on = false;
        c_scene_vehicle_group& group = *world->vehicles.find_entry(id)->group;
        vehicle_extra_geometry* extra = new vehicle_extra_geometry;
        resources.create_object_geometry(extra->geometry);
        group.extra_geometry.push_back_owned(extra);
        auto lists = walk(vehicles_view);
        EXPECT_GT(lists->damageable_meshes.size(), 0u);
        EXPECT_EQ(lists->animated_vertex_meshes.size(), r.extra);
        EXPECT_EQ(lists->glass_meshes.size(), r.glass);
        EXPECT_TRUE(lists->lights.empty());
        resources.destroy_object(extra->geometry);
        remove_vehicle(id++);
    }

    // Without the vehicles' flag nothing of them is drawn.
    spawn_lamp(id, {0.0, 0.0, 20.0}, "small_light");
    EXPECT_TRUE(walk(render_frame_flag_world_light)->damageable_meshes.empty());
}

// Chunks cast shadows unless the view draws merged meshes.
TEST_F(scene_vehicles, merged_meshes_cast_no_chunk_shadows)
{
    spawn_lamp(1, {0.0, 0.0, 2000.0}, "small_light")->light_is_on = false;
    auto chunks = walk(vehicles_view);
    EXPECT_GT(chunks->shadow_casters.size(), 0u);
    auto merged = walk(vehicles_view | render_frame_flag_debug_vehicles);
    EXPECT_GT(merged->damageable_meshes.size(), 0u);
    EXPECT_TRUE(merged->shadow_casters.empty());
}

// A lit lamp adds a point light, ten times brighter with night vision; an infrared one only
// shows in night vision.
TEST_F(scene_vehicles, lamps_light_by_their_kind_and_the_view)
{
    c_scene_vehicle_component_light* lamp = spawn_lamp(1, {0.0, 0.0, 20.0}, "small_light");
    ASSERT_NE(lamp, nullptr);
    auto plain = walk(vehicles_view);
    ASSERT_EQ(plain->lights.size(), 1u);
    auto night = walk(vehicles_view | render_frame_flag_night_vision);
    ASSERT_EQ(night->lights.size(), 1u);
    EXPECT_FLOAT_EQ(night->lights.at(0)->color.x, plain->lights.at(0)->color.x * 10.0f);
    EXPECT_FLOAT_EQ(plain->lights.at(0)->range, lamp->definition->light_range);

    lamp->ir = true;
    EXPECT_TRUE(walk(vehicles_view)->lights.empty());
    EXPECT_EQ(walk(vehicles_view | render_frame_flag_night_vision)->lights.size(), 1u);
}

// A spot lamp with its shadow target gives a spot light whose box holds its apex.
TEST_F(scene_vehicles, a_spot_lamp_gives_a_spot_light_around_its_apex)
{
    c_scene_vehicle_component_light* lamp = spawn_lamp(1, {0.0, 0.0, 20.0}, "spotlight");
    ASSERT_NE(lamp, nullptr);
    lamp->create_render_resources(resources, 3);
    auto lists = walk(vehicles_view);
    ASSERT_EQ(lists->spot_lights.size(), 1u);
    const c_render_spot_light_record& spot = *lists->spot_lights.at(0);
    const mm_vec3_f64& apex = math_mat4_f64_translation(lamp->world_transform);
    EXPECT_LE(spot.bounds.min.x, apex.x);
    EXPECT_GE(spot.bounds.max.x, apex.x);
    EXPECT_LE(spot.bounds.min.y, apex.y);
    EXPECT_GE(spot.bounds.max.y, apex.y);
    EXPECT_LE(spot.bounds.min.z, apex.z);
    EXPECT_GE(spot.bounds.max.z, apex.z);
    // The frame reads it as a lit cone with a volume, its shadow map and its place.
    EXPECT_TRUE(spot_light_has_volume(spot));
    EXPECT_EQ(spot_light_range(spot), lamp->definition->light_range);
    EXPECT_NE(spot_light_shadow_map(spot), nullptr);
    EXPECT_EQ(spot_light_cone_transform(spot).m[10], lamp->definition->light_range);
    const mm_vec3 placed = lists->to_render(apex);
    EXPECT_EQ(spot_light_transform(spot).m[12], placed.x);
    EXPECT_EQ(spot_light_transform(spot).m[13], placed.y);
    EXPECT_EQ(spot_light_transform(spot).m[14], placed.z);
    lamp->destroy_render_resources(resources);
}

// A camera's laser lights the point it hits: a red light of range 5 there, moving from the
// previous hit; an infrared laser's only in night vision.
TEST_F(scene_vehicles, a_camera_laser_lights_its_hit_point)
{
    load_definitions({"camera_gimbal"});
    c_scene_vehicle_group* vehicle =
        spawn(1, {0.0, 20.0, 30.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            place(body, "01_block", {0, 0, 0});
            place(body, "camera_gimbal", {0, 1, 0});
        });
    ASSERT_NE(vehicle, nullptr);
    auto* camera = block_at<c_scene_vehicle_component_camera>(*vehicle, {0, 1, 0});
    ASSERT_NE(camera, nullptr);
    // A slab above the lens, which looks up at rest.
    world->physics.create_box({0.0, 30.5, 30.0}, {5.0f, 0.5f, 5.0f}, 0.0f, 0, 0, false, false);
    world->physics.apply_queued_events();
    args.scene = &world->physics;
    camera->input_laser.value = true;
    tick();
    ASSERT_TRUE(camera->laser_hit);

    auto lists = walk(vehicles_view);
    ASSERT_EQ(lists->lights.size(), 1u);
    const c_render_light_record& dot = *lists->lights.at(0);
    EXPECT_FLOAT_EQ(dot.range, 5.0f);
    EXPECT_GE(dot.color.x, 10.0f);
    EXPECT_FLOAT_EQ(dot.color.y, dot.color.x / 10.0f);
    EXPECT_FLOAT_EQ(dot.color.z, dot.color.x / 10.0f);
    const mm_vec3 hit = lists->to_render(camera->hit_point);
    EXPECT_FLOAT_EQ(dot.start.x, hit.x);
    EXPECT_FLOAT_EQ(dot.start.y, hit.y);
    EXPECT_FLOAT_EQ(dot.start.z, hit.z);
    EXPECT_NEAR(camera->hit_point.y, 29.9, 0.01);

    camera->ir_laser = true;
    EXPECT_TRUE(walk(vehicles_view)->lights.empty());
    EXPECT_EQ(walk(vehicles_view | render_frame_flag_night_vision)->lights.size(), 1u);
}

// A switched-on monitor gives its screen: the camera's picture target under the scripts'
// drawing target, its half sizes as the unit quad's scale (the quad spans -1..1), and the
// picture shown only while a powered camera feeds it.
TEST_F(scene_vehicles, a_monitor_gives_its_screen_with_its_picture_and_drawing_targets)
{
    c_scene_vehicle_group* vehicle = spawn(1, {0.0, 0.0, 20.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
        place(body, "01_block", {0, 0, 0});
        place(body, "monitor_3x2", {0, 1, 0});
    });
    ASSERT_NE(vehicle, nullptr);
    auto* monitor = block_at<c_scene_vehicle_component_monitor>(*vehicle, {0, 1, 0});
    ASSERT_NE(monitor, nullptr);
    monitor->create_render_resources(resources, 2);
    monitor->on = true;

    auto lists = walk(vehicles_view);
    ASSERT_EQ(lists->monitors.size(), 1u);
    const c_render_triple_transform_record& screen = *lists->monitors.at(0);
    EXPECT_EQ(screen.video_target.object, monitor->screen_target.object);
    EXPECT_EQ(screen.overlay_target.object, monitor->resolve_target.object);
    const mm_vec2 half = monitor->get_screen_half_size();
    EXPECT_FLOAT_EQ(screen.third_transform.m[0], half.x);
    EXPECT_FLOAT_EQ(screen.third_transform.m[5], half.y);
    EXPECT_FLOAT_EQ(screen.third_transform.m[10], 1.0f);
    EXPECT_FLOAT_EQ(screen.alpha, 1.0f) << "infinite batteries";
    EXPECT_EQ(screen.video_flag, 0) << "no camera named";

    c_vehicle_logic_data_video& video = monitor->input_video.value;
    video.camera_vehicle_id = 7;
    for (const auto& [signal, shown] : {std::pair{0.6f, 1}, std::pair{0.0f, 0}})
    {
        video.signal_strength = signal;
        auto fed = walk(vehicles_view);
        ASSERT_EQ(fed->monitors.size(), 1u);
        EXPECT_EQ(fed->monitors.at(0)->video_flag, shown) << "camera signal " << signal;
    }

    monitor->on = false;
    EXPECT_TRUE(walk(vehicles_view)->monitors.empty());
    monitor->destroy_render_resources(resources);
}
