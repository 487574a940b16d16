#include "engine/render/c_resource_manager_deferred.h"
#include "game/render/submission/renderer_submit_scene.h"
#include "game/render/submission/scene_submission.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/vehicle/world/c_exhaust_link.h"
#include "game/vehicle/world/c_flash_light.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

// The walk of one view on a bare world: its frame values, gates, studio light and clip planes.

namespace
{

constexpr uint32_t walk_world = render_frame_flag_world_view | render_frame_flag_world_light;

class scene_walk : public testing::Test
{
protected:
    void SetUp() override
    {
        world = std::make_unique<c_scene>();
        world->physics.create_world(nullptr, nullptr);
        world->physics.apply_queued_events();
    }

    // A new set of lists for one view with `flags`, filled from a camera at `camera`.
    std::unique_ptr<c_render_draw_lists> walk(uint32_t flags, const mm_vec3_f64& camera, uint8_t underwater = 0)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        lists->render_flags = flags;
        walk_into(*lists, camera, underwater);
        return lists;
    }
    void walk_into(c_render_draw_lists& lists, const mm_vec3_f64& camera, uint8_t underwater = 0)
    {
        renderer_submit_scene(requests, *world, mm_mat3{}, camera, view, 8000.0f, underwater, 0, 0, 0, lists, 0, 0,
                              0, nullptr);
    }

    c_resource_manager_deferred requests;
    std::unique_ptr<c_scene> world;
    player_view_record view;
};

} // namespace

// Without the world only the studio light is lit, white and of range 20 even through night
// vision, without a halo (at the eye it would veil the whole view); the world's flashes, jets
// and rockets come with the world view.
TEST_F(scene_walk, the_world_flag_gates_the_effects_and_the_studio_light)
{
    mm_shared_data<c_flash_light> flash =
        world->particles.add_flash_light({10.0, 0.0, 0.0}, {2.0f, 4.0f, 6.0f}, 8.0f, 30);
    world->particles.add_exhaust_link({0.0, 0.0, 20.0}, {1.0f, 0.0f, 0.0f}, 2.0f);
    projectile_record& rocket = *world->projectiles.projectiles.emplace_back();
    rocket.kind = 10;
    rocket.position = {0.0, 5.0, 30.0};
    rocket.velocity = {0.0, 0.0, 60.0};

    for (uint32_t night : {0u, uint32_t(render_frame_flag_night_vision)})
    {
        SCOPED_TRACE(night);
        auto studio = walk(night, {100.0, 2.0, -40.0});
        ASSERT_EQ(studio->lights.size(), 1u);
        const c_render_light_record& light = (*studio->lights.at(0));
        EXPECT_FLOAT_EQ(light.range, 20.0f);
        EXPECT_FLOAT_EQ(light.color.x, 1.0f);
        EXPECT_FLOAT_EQ(light.color.z, 1.0f);
        EXPECT_FLOAT_EQ(light.start.x, 100.0f);
        EXPECT_FLOAT_EQ(light.start.z, -40.0f);
        EXPECT_EQ(light.halo, 0);
        EXPECT_TRUE(studio->textured_quads.empty());
    }

    auto seen = walk(walk_world, {0.0, 2.0, 0.0});
    // The flash and the rocket; no studio light.
    EXPECT_EQ(seen->lights.size(), 2u);
    EXPECT_EQ(seen->textured_quads.size(), 1u);
}

// The preview's studio light stands beside the local player's character.
TEST_F(scene_walk, the_preview_light_follows_the_local_character)
{
    mm_mat4_f64 at;
    math_mat4_f64_translation(at) = {50.0, 10.0, 60.0};
    dynamic_object_data record(7, at, dynamic_object_type_character);
    world->focus_object = &record;
    auto lists = walk(render_frame_flag_local_character | render_frame_flag_character_preview, {0.0, 0.0, 0.0});
    world->focus_object = nullptr;
    ASSERT_EQ(lists->lights.size(), 1u);
    EXPECT_FLOAT_EQ((*lists->lights.at(0)).start.x, 49.4f);
    EXPECT_FLOAT_EQ((*lists->lights.at(0)).start.y, 9.7f);
    EXPECT_FLOAT_EQ((*lists->lights.at(0)).start.z, 58.5f);
}

// The first plane keeps what is not entirely 120 m below both the sea and the camera; under
// water a second one ends the view 120 m ahead.
TEST(scene_clip_planes, planes_follow_the_camera)
{
    struct row
    {
        double camera_y;
        bool underwater;
        uint32_t count;
        double d;
    };
    const row rows[] = {{300.0, false, 1, -120.0}, {-50.0, false, 1, -170.0}, {-50.0, true, 2, -170.0}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.camera_y);
        scene_clip_plane planes[2];
        const uint32_t n = build_scene_clip_planes({0.0, r.camera_y, 0.0}, {0.0f, 0.0f, 1.0f}, r.underwater, planes);
        ASSERT_EQ(n, r.count);
        EXPECT_DOUBLE_EQ(planes[0].d, r.d);
    }

    scene_clip_plane planes[2];
    const uint32_t n = build_scene_clip_planes({0.0, -50.0, 0.0}, {0.0f, 0.0f, 1.0f}, true, planes);
    const mm_aabb_f64 deep{{0.0, -200.0, 0.0}, {1.0, -171.0, 1.0}};
    const mm_aabb_f64 shallow{{0.0, -171.0, 0.0}, {1.0, -169.0, 1.0}};
    const mm_aabb_f64 far_ahead{{0.0, -60.0, 121.0}, {1.0, -40.0, 130.0}};
    const mm_aabb_f64 near_ahead{{0.0, -60.0, 100.0}, {1.0, -40.0, 121.0}};
    EXPECT_FALSE(scene_clip_planes_keep(planes, n, deep));
    EXPECT_TRUE(scene_clip_planes_keep(planes, n, shallow));
    EXPECT_FALSE(scene_clip_planes_keep(planes, n, far_ahead));
    EXPECT_TRUE(scene_clip_planes_keep(planes, n, near_ahead));
    EXPECT_TRUE(scene_clip_planes_keep(planes, 1, far_ahead));
}

// A second walk on the same set with another camera places its records about the new origin.
TEST_F(scene_walk, a_second_walk_moves_later_records_to_the_new_origin)
{
    c_render_draw_lists lists;
    walk_into(lists, {1499.0, 0.0, 0.0});
    walk_into(lists, {2600.0, 0.0, 0.0});
    ASSERT_EQ(lists.lights.size(), 2u);
    EXPECT_FLOAT_EQ((*lists.lights.at(0)).start.x, 499.0f);
    EXPECT_FLOAT_EQ((*lists.lights.at(1)).start.x, -400.0f);
    EXPECT_DOUBLE_EQ(lists.origin.x, -3000.0);
}

// The frame's switches and values reach the set; the lightning dims the world, not the preview.
TEST_F(scene_walk, frame_values_take_the_light_factor)
{
    world->weather_blend.light_colour = {0.5f, 0.25f, 1.0f};
    world->weather_blend.light_strength = 2.0f;
    world->weather_blend.fog_density = 0.03f;
    world->weather_blend.sky_first_colour = {1.0f, 2.0f, 0.5f};
    world->weather_blend.sky_second_colour = {0.25f, 0.125f, 3.0f};
    world->lightning.active = 1;
    world->lightning.glow = 0.25f;
    // The ambient word packs red low, alpha 255 high; each byte is factor x component / 5 x 255.
    const auto ambient = [](const mm_vec3& c, float factor) {
        const auto byte = [factor](float v) { return uint32_t(std::clamp(int(factor * v / 5.0f * 255.0f), 0, 255)); };
        return byte(c.x) | byte(c.y) << 8 | byte(c.z) << 16 | 0xff000000u;
    };
    // The backdrop's two colours in linear light.
    const auto linear = [](float r, float g, float b) {
        return mm_vec3{std::pow(r, 2.2f), std::pow(g, 2.2f), std::pow(b, 2.2f)};
    };
    const mm_vec3 horizon = linear(0.4627451f, 0.7372549f, 0.7215686f);
    const mm_vec3 zenith = linear(0.0f, 0.2705882f, 0.6f);
    struct row
    {
        uint32_t flags;
        float factor;
        float offset;
    };
    const row rows[] = {{walk_world, 0.75f, 0.25f},
                        {walk_world | render_frame_flag_night_vision, 7.5f, 0.25f},
                        {0, 1.0f, 0.0f},
                        {render_frame_flag_night_vision, 10.0f, 0.0f}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.flags);
        auto lists = walk(r.flags, {0.0, 0.0, 0.0}, 1);
        EXPECT_FLOAT_EQ(lists->light_color.x, 0.5f * r.factor);
        EXPECT_FLOAT_EQ(lists->light_intensity, 2.0f * r.factor);
        EXPECT_FLOAT_EQ(lists->particle_light_offset, r.offset);
        EXPECT_FLOAT_EQ(lists->fog_density, 0.03f);
        EXPECT_FLOAT_EQ(lists->laser_fog_density, 0.03f);
        EXPECT_EQ(lists->is_underwater, 1);
        EXPECT_FLOAT_EQ(lists->sky_color_horizon.y, 2.0f * r.factor);
        EXPECT_FLOAT_EQ(lists->sky_color_zenith.z, 3.0f * r.factor);
        // A world view takes its ambient from the sky at the light factor; any other view
        // from the backdrop, horizon low and zenith high, at full strength.
        const bool world_light = (r.flags & render_frame_flag_world_light) != 0;
        EXPECT_EQ(lists->ambient_color_low,
                  world_light ? ambient(world->weather_blend.sky_first_colour, r.factor) : ambient(horizon, 1.0f));
        EXPECT_EQ(lists->ambient_color_high,
                  world_light ? ambient(world->weather_blend.sky_second_colour, r.factor) : ambient(zenith, 1.0f));
        EXPECT_NEAR(lists->backdrop_color_horizon.x, horizon.x, 1e-6f);
        EXPECT_NEAR(lists->backdrop_color_zenith.z, zenith.z, 1e-6f);
    }
    world->lightning.active = 0;
}

// The sun camera looks along the lists' third column: from the sun the sky places, down by day.
TEST_F(scene_walk, the_sun_light_travels_from_the_sun_the_sky_shows)
{
    for (const float hour : {8.0f, 11.0f, 12.0f, 16.0f})
    {
        SCOPED_TRACE(hour);
        world->weather_blend.update_sun_and_moon(hour / 24.0f, 0, &world->sky);
        auto lists = walk(walk_world, {0.0, 0.0, 0.0});
        const mm_vec3& forward = math_mat3_column(lists->sun_rotation, 2);
        mm_vec3_f64 to_sun = world->sky.sun_position;
        math_vec3_f64_normalize(to_sun);
        EXPECT_NEAR(forward.x * to_sun.x + forward.y * to_sun.y + forward.z * to_sun.z, -1.0, 1e-5);
        EXPECT_LT(forward.y, -0.3f);
        const mm_vec3& side = math_mat3_column(lists->sun_rotation, 0);
        EXPECT_FLOAT_EQ(side.x, world->weather_blend.sun_rotation.m[0]);
    }
}
