#include "game/render/frame/c_render_frame_inputs.h"
#include "game/render/frame/renderer_frame_rules.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// The frame's rules that need no GL, each case a row: which side of a light's volume the
// camera is on, flares, animation phases and the colours the materials receive.
TEST(frame_rules, light_volume_sides)
{
    const float r = 10.0f;
    const float on_sphere = r * r * 1.1f;
    EXPECT_FALSE(omni_light_camera_inside(on_sphere, r)) << "exactly on the sphere is outside";
    EXPECT_TRUE(omni_light_camera_inside(std::nextafter(on_sphere, 0.0f), r));
    EXPECT_FALSE(omni_light_camera_inside(200.0f, r));

    struct tube_case
    {
        mm_vec3 local;
        bool inside;
    };
    // Length 2, radius 0.5: the caps end at |z| = 2.5.
    const tube_case tubes[] = {{{0.0f, 0.0f, 2.5f}, true},   {{0.0f, 0.0f, -2.5f}, true},
                               {{0.0f, 0.0f, 2.51f}, false}, {{0.5f, -0.5f, 0.0f}, true},
                               {{0.51f, 0.0f, 0.0f}, false}, {{0.0f, 0.6f, 1.0f}, false}};
    for (const tube_case& c : tubes)
        EXPECT_EQ(tube_light_camera_inside(c.local, 2.0f, 0.5f), c.inside) << c.local.x << " " << c.local.y << " "
                                                                            << c.local.z;

    // A cone of 90° along +z from the origin, range 10; the apex sits half a unit behind.
    const mm_vec3 origin{0.0f, 0.0f, 0.0f}, ahead{0.0f, 0.0f, 1.0f};
    const float quarter = float(std::numbers::pi / 2.0);
    EXPECT_TRUE(spot_light_camera_inside({0.0f, 0.0f, 5.0f}, origin, ahead, 10.0f, quarter));
    EXPECT_TRUE(spot_light_camera_inside({0.0f, 0.0f, 9.5f}, origin, ahead, 10.0f, quarter));
    EXPECT_FALSE(spot_light_camera_inside({0.0f, 0.0f, 9.6f}, origin, ahead, 10.0f, quarter)) << "beyond the range";
    EXPECT_FALSE(spot_light_camera_inside({3.0f, 0.0f, 1.0f}, origin, ahead, 10.0f, quarter)) << "beside the cone";
    EXPECT_FALSE(spot_light_camera_inside({0.0f, 0.0f, -1.0f}, origin, ahead, 10.0f, quarter)) << "behind it";
}

TEST(frame_rules, flares)
{
    // s = ln 21, k = s × 0.95 × 8000 / 4: the size grows with distance, then fades to nothing.
    struct size_case
    {
        float distance;
        float size;
    };
    const size_case sizes[] = {{10.0f, 0.37990741f}, {100.0f, 3.7398636f}, {1000.0f, 31.477583f}, {10000.0f, 0.0f}};
    for (const size_case& c : sizes)
    {
        float size = -1.0f;
        mm_vec3 color;
        ASSERT_TRUE(light_flare({1.0f, 0.5f, 0.25f}, 20.0f, 0.1f, 8000.0f, c.distance, size, color));
        EXPECT_NEAR(size, c.size, c.size * 1e-5f + 1e-6f) << c.distance;
        // The colour's direction at full strength, since s is above 1.
        EXPECT_NEAR(math_vec3_length(color), 1.0f, 1e-5f);
    }
    float size = 0.0f;
    mm_vec3 color;
    EXPECT_FALSE(light_flare({0.0f, 0.0f, 0.0f}, 20.0f, 0.1f, 8000.0f, 50.0f, size, color)) << "a black light";
    // A range of 0 would divide by zero: the flare is there but has no size, and no NaN.
    ASSERT_TRUE(light_flare({1.0f, 1.0f, 1.0f}, 0.0f, 0.1f, 8000.0f, 50.0f, size, color));
    EXPECT_EQ(size, 0.0f);

    // A spot light at the origin along +z with a 90° cone, range 10.
    const mm_vec3 at{0.0f, 0.0f, 0.0f}, along{0.0f, 0.0f, 1.0f}, white{1.0f, 1.0f, 1.0f};
    const float quarter = float(std::numbers::pi / 2.0);
    mm_mat4 world;
    float fade = 0.0f;
    EXPECT_FALSE(spot_light_flare({0.0f, 0.0f, -5.0f}, at, along, quarter, 10.0f, white, world, color, fade))
        << "the camera behind the light";
    EXPECT_FALSE(spot_light_flare({0.0f, 0.0f, 0.1f}, at, along, quarter, 10.0f, white, world, color, fade))
        << "a = 0.1 is still behind";
    ASSERT_TRUE(spot_light_flare({0.0f, 0.0f, 15.0f}, at, along, quarter, 10.0f, white, world, color, fade));
    // On the axis w = 1; f = 15 / 30.
    EXPECT_NEAR(fade, 0.5f, 1e-6f);
    const float c = std::sqrt(3.0f) + 0.0001f;
    EXPECT_NEAR(world.m[0] * world.m[0] + world.m[1] * world.m[1] + world.m[2] * world.m[2],
                (c * 10.0f * 0.5f) * (c * 10.0f * 0.5f), 1e-3f);
    EXPECT_NEAR(math_vec3_length(color), std::min(c, 2.0f) * std::sqrt(3.0f) / c, 1e-5f);

    // A flare-flagged light's volume flare: c x 0.01 in size at the fade of its distance.
    light_volume_flare({0.0f, 0.0f, 15.0f}, at, 10.0f, white, world, color, fade);
    EXPECT_NEAR(fade, 0.5f, 1e-6f);
    EXPECT_NEAR(world.m[0] * world.m[0] + world.m[1] * world.m[1] + world.m[2] * world.m[2],
                (c * 0.01f * 0.5f) * (c * 0.01f * 0.5f), 1e-9f);
    EXPECT_NEAR(math_vec3_length(color), std::min(c, 2.0f) * std::sqrt(3.0f) / c, 1e-5f);

    // A flare-flagged black light still gets its volume flare, in black.
    light_volume_flare({0.0f, 0.0f, 5.0f}, at, 10.0f, {0.0f, 0.0f, 0.0f}, world, color, fade);
    EXPECT_EQ(math_vec3_length(color), 0.0f);
    EXPECT_NEAR(fade, 1.0f - 5.0f / 30.0f, 1e-6f);
}

TEST(frame_rules, animation_phases)
{
    EXPECT_EQ(tree_time_phase(0), 0.0f);
    EXPECT_EQ(tree_time_phase(600), 0.0f);
    EXPECT_NEAR(tree_time_phase(150), std::numbers::pi / 2.0, 1e-6);
    for (uint32_t tick : {0u, 17u, 600u, 123457u})
    {
        EXPECT_EQ(fish_time_phase(tick, 0.0f), 0.0f) << tick;
        EXPECT_EQ(fish_time_phase(tick, -1.0f), 0.0f) << tick;
    }
    // Rate 2: once round every 60 ticks, scaled by the rate.
    EXPECT_NEAR(fish_time_phase(30, 2.0f), 30.0f / 30.0f * 2.0f * 6.2831855f, 1e-5f);
    EXPECT_NEAR(fish_time_phase(90, 2.0f), fish_time_phase(30, 2.0f), 1e-5f);
    EXPECT_EQ(fish_light_phase(120), 0.0f);
    EXPECT_NEAR(fish_light_phase(60), std::numbers::pi, 1e-6);
}

TEST(frame_rules, weather_colours_and_frame_inputs)
{
    c_render_draw_lists lists;
    lists.light_color = {0.3f, 0.4f, 0.5f};
    lists.light_intensity = 2.0f;
    lists.particle_light_offset = 0.1f;
    const mm_mat4_f64 place;
    const c_render_transform_record& flagged = lists.add_weather_particles_flagged(nullptr, 0, place);
    const c_render_transform_record& plain = lists.add_weather_particles(nullptr, 0, place, 0.5f);
    const c_render_frame_inputs world = renderer_frame_inputs(lists);
    const mm_vec3 dark = weather_particle_color(flagged, world.particle_color);
    EXPECT_EQ(dark.x, 0.15f);
    EXPECT_EQ(dark.y, 0.15f);
    EXPECT_EQ(dark.z, 0.15f);
    // Particle colour (0.4, 0.5, 0.6), half way to 0.8.
    const mm_vec3 grey = weather_particle_color(plain, world.particle_color);
    EXPECT_NEAR(grey.x, 0.6f, 1e-6f);
    EXPECT_NEAR(grey.y, 0.65f, 1e-6f);
    EXPECT_NEAR(grey.z, 0.7f, 1e-6f);
    EXPECT_NEAR(world.main_light_color.z, 1.0f, 1e-6f);

    // The editor look: its backdrop as the sky pair and a fixed studio light; with the world
    // shown it is the world's look again.
    lists.sky_color_zenith = {0.1f, 0.2f, 0.9f};
    lists.backdrop_color_zenith = {0.5f, 0.5f, 0.5f};
    lists.fog_density = 0.02f;
    lists.is_underwater = 1;
    lists.animation_tick = 90;
    lists.wave_tick = 30;
    lists.freeze_foam = 1;
    lists.is_editor_scene = 1;
    const c_render_frame_inputs editor = renderer_frame_inputs(lists);
    EXPECT_TRUE(editor.editor_look);
    EXPECT_EQ(editor.sky_zenith.x, 0.5f);
    EXPECT_EQ(editor.light_color.z, 1.0f);
    EXPECT_EQ(editor.light_color.x, 0.8f);
    EXPECT_EQ(editor.light_intensity, 0.75f);
    EXPECT_EQ(editor.fog_density, 0.001f);
    EXPECT_EQ(editor.is_underwater, 0);
    EXPECT_EQ(editor.animation_time, 1.5f);
    EXPECT_EQ(editor.wave_timer, 0.5f);
    EXPECT_FALSE(editor.foam_advance);
    lists.editor_shows_world = 1;
    const c_render_frame_inputs shown = renderer_frame_inputs(lists);
    EXPECT_FALSE(shown.editor_look);
    EXPECT_EQ(shown.sky_zenith.z, 0.9f);
    EXPECT_EQ(shown.light_intensity, 2.0f);
    EXPECT_EQ(shown.fog_density, 0.02f);
    EXPECT_EQ(shown.is_underwater, 1);
}
