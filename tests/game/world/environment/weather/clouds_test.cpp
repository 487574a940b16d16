#include "game/world/environment/clock/c_world_clock.h"
#include "game/world/environment/weather/c_scene_clouds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using clouds_test_tornados = mm_queue<c_scene_weather::tornado>;

// A state whose fourth draw (the height, after the mesh, z and x) is the given value.
uint32_t clouds_test_seed_for_height_draw(uint32_t wanted)
{
    for (uint32_t seed = 0;; ++seed)
    {
        mm_random r;
        r.state = seed;
        r.next();
        r.next();
        r.next();
        if (r.next() == wanted)
            return seed;
    }
}

TEST(clouds, base_sizes_and_lifetimes_grow_with_the_height_a_cloud_is_spawned_at)
{
    struct
    {
        uint32_t draw;
        double height;
        float lo;
        float hi;
    } cases[] = {{32767, 1000.0, 63.1f, 147.0f}, {0, 300.0, 7.2f, 14.0f}};
    for (const auto& c : cases)
    {
        c_scene_clouds clouds;
        clouds.random.state = clouds_test_seed_for_height_draw(c.draw);
        c_scene_clouds::cloud record;
        clouds.spawn(record);
        EXPECT_DOUBLE_EQ(record.position.y, c.height);
        for (float size : {record.base_size.x, record.base_size.y, record.base_size.z, record.lifetime / 1000.0f})
        {
            EXPECT_GE(size, c.lo - 0.05f) << c.height;
            EXPECT_LE(size, c.hi + 0.05f) << c.height;
        }
        EXPECT_EQ(record.age, 0.0f);
        EXPECT_EQ(record.scale.x, 0.0f);
    }

    // Over many spawns every cloud lies within the radius and its sizes within its height's range.
    c_scene_clouds clouds;
    clouds.random.state = 99;
    clouds.focus = {5000.0, 0.0, -2000.0};
    for (int i = 0; i < 500; ++i)
    {
        c_scene_clouds::cloud record;
        clouds.spawn(record);
        ASSERT_LE(std::fabs(record.position.x - 5000.0), 3000.0);
        ASSERT_LE(std::fabs(record.position.z + 2000.0), 3000.0);
        ASSERT_GE(record.position.y, 300.0);
        ASSERT_LE(record.position.y, 1000.0);
        const float k = float(record.position.y) / 100.0f;
        ASSERT_GE(record.base_size.y, std::pow(k, 1.8f) - 1e-3f);
        ASSERT_LE(record.base_size.y, std::pow(std::min(8.0f, k), 2.4f) + 1e-3f);
        ASSERT_LT(record.mesh_index, 7u);
        ASSERT_FLOAT_EQ(float(record.transform.m[12]), float(record.position.x));
        ASSERT_TRUE(std::isfinite(record.heading));
    }
}

TEST(clouds, a_cloud_beyond_the_radius_fades_out_and_goes)
{
    c_scene_clouds clouds;
    c_world_clock clock;
    clouds_test_tornados none;
    clouds.random.state = 7;
    clouds.target_count = 1;
    clouds.wind_x = 0.0f;
    clouds.wind_z = 0.0f;
    clouds.update(clock, none, {0.0, 0.0, 0.0});
    ASSERT_EQ(clouds.clouds.size(), 1u);
    c_scene_clouds::cloud& cloud = clouds.clouds.get(0);
    cloud.position = {3001.0, 500.0, 0.0};
    const float life = cloud.lifetime;
    clouds.update(clock, none, {0.0, 0.0, 0.0});
    ASSERT_EQ(clouds.clouds.size(), 1u);
    EXPECT_GE(cloud.age, 0.9f * life);

    // From its next update it is drawn at its fading size, shrinking until its age passes
    // its lifetime, and then it goes.
    const uint32_t fade_ticks = uint32_t(std::ceil(0.1f * life)) + 2;
    clouds.update(clock, none, {0.0, 0.0, 0.0});
    float last_scale = cloud.scale.x;
    uint32_t ticks = 0;
    while (clouds.clouds.size() == 1 && ticks < fade_ticks)
    {
        const float age = clouds.clouds.get(0).age;
        clouds.update(clock, none, {0.0, 0.0, 0.0});
        ++ticks;
        if (clouds.clouds.size() == 1)
        {
            EXPECT_LE(clouds.clouds.get(0).scale.x, last_scale + 1e-3f);
            last_scale = clouds.clouds.get(0).scale.x;
        }
        else
        {
            EXPECT_GT(age + 1.0f, life) << "it went when its age passed the lifetime";
        }
    }
    EXPECT_EQ(clouds.clouds.size(), 0u);
    EXPECT_LE(ticks, fade_ticks);
    // The next update makes a new one.
    clouds.update(clock, none, {0.0, 0.0, 0.0});
    EXPECT_EQ(clouds.clouds.size(), 1u);
}

TEST(clouds, lowering_the_target_turns_surplus_clouds_that_were_growing_in_into_their_fade_out)
{
    c_scene_clouds clouds;
    c_world_clock clock;
    clouds_test_tornados none;
    clouds.random.state = 42;
    clouds.target_count = 6;
    clouds.update(clock, none, {0.0, 0.0, 0.0});
    ASSERT_EQ(clouds.clouds.size(), 6u);
    // All near the focus and just spawned, but cloud 5 is already past its growing in.
    float ages[6];
    for (uint32_t i = 0; i < 6; ++i)
    {
        c_scene_clouds::cloud& c = clouds.clouds.get(i);
        c.position = {0.0, 500.0, 0.0};
        c.age = i == 5 ? 0.5f * c.lifetime : 1.0f + float(i);
        ages[i] = c.age;
    }

    clouds.target_count = 2;
    clouds.update(clock, none, {0.0, 0.0, 0.0});
    ASSERT_EQ(clouds.clouds.size(), 6u);
    for (uint32_t i = 0; i <= 2; ++i)
        EXPECT_FLOAT_EQ(clouds.clouds.get(i).age, ages[i] + 1.0f) << "cloud " << i << " lives on";
    for (uint32_t i = 3; i <= 4; ++i)
    {
        const c_scene_clouds::cloud& c = clouds.clouds.get(i);
        const float tenth = 0.1f * c.lifetime;
        // Mirrored into the fade-out at the size it had grown to, then a tick on.
        EXPECT_NEAR(c.age, (1.0f - ages[i] / tenth) * tenth + 0.9f * c.lifetime + 1.0f, 0.05f) << "cloud " << i;
        EXPECT_GE(c.age, 0.9f * c.lifetime);
    }
    // Past its growing in, a surplus cloud ages (2 - 5) mod 10 = 3 steps at once: the
    // difference is taken as an unsigned 32-bit number.
    EXPECT_FLOAT_EQ(clouds.clouds.get(5).age, ages[5] + 3.0f);
}

TEST(clouds, a_tornado_swirls_the_clouds_round_it_except_one_on_its_axis)
{
    c_scene_clouds clouds;
    c_world_clock clock;
    clouds_test_tornados tornados;
    c_scene_weather::tornado* twister = tornados.emplace_back();
    twister->top_pos = {1000.0, 800.0, 1000.0};
    twister->active_factor = 1.0f;
    clouds.random.state = 3;
    clouds.target_count = 2;
    clouds.wind_x = 0.0f;
    clouds.wind_z = 0.0f;
    clouds.update(clock, tornados, {1000.0, 0.0, 1000.0});
    clouds.clouds.get(0).position = {1100.0, 500.0, 1000.0};
    clouds.clouds.get(0).heading = 0.0f;
    clouds.clouds.get(1).position = {1000.0, 500.0, 1000.0};
    clouds.update(clock, tornados, {1000.0, 0.0, 1000.0});

    // 100 m east: reach 0.1, swirl (0.01, 5) m per tick, heading turned toward it.
    const c_scene_clouds::cloud& east = clouds.clouds.get(0);
    EXPECT_NEAR(east.position.x, 1100.01, 1e-4);
    EXPECT_NEAR(east.position.z, 1005.0, 1e-4);
    EXPECT_NEAR(east.heading, std::atan2(0.01f, 5.0f) * 5.0f * 0.1f * 0.1f, 1e-6f);
    const c_scene_clouds::cloud& centre = clouds.clouds.get(1);
    EXPECT_EQ(centre.position.x, 1000.0);
    EXPECT_EQ(centre.position.z, 1000.0);
    EXPECT_TRUE(std::isfinite(centre.heading));
    EXPECT_TRUE(std::isfinite(float(centre.transform.m[0])));
}

} // namespace
