/*
 * Drives a smoke plume one tick at a time and checks the life of its puffs: creation, rise,
 * ageing, shrinking and removal. The fixture joins the plume to a light, a clock, clouds without
 * wind and an ocean, and puts the source 2 above the water. Tests of emission let update() add the
 * puffs, while tests of ageing turn emission off and place puffs by hand, so that the list holds
 * just what they put there. Puffs keep their order of creation, which lets the tests tell old from
 * new by index.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/objects/lights/c_scene_object_lights.h"
#include "game/world/effects/c_smoke_plume.h"
#include "game/world/environment/weather/c_scene_clouds.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/clock/c_world_clock.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// A plume over the world's still sea, its wind the clouds'.
class smoke_plume_rig : public testing::Test
{
protected:
    smoke_plume_rig()
    {
        light.construct({0.0, 0.0, 0.0}, 1, mm_string("flare"), 5.0f);
        plume.light = &light;
        plume.max_puffs = 50;
        plume.colour[0] = 255;
        plume.colour[1] = 128;
        plume.colour[2] = 0;
        // Metres above (or below) the water at the source.
        sea_level = ocean.get_surface_height({20.0, 0.0, 30.0});
        plume.source_position = {20.0, sea_level + 2.0, 30.0};
        clouds.wind_x = 0.0f;
        clouds.wind_z = 0.0f;
    }

    void update(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            plume.update(clock, clouds, ocean);
    }

    c_world_clock clock;
    c_scene_clouds clouds;
    c_scene_ocean ocean;
    // Declared before the plume, which points to it, so the light is destroyed after the plume.
    c_scene_object_light_omni light;
    c_smoke_plume plume;
    double sea_level = 0.0;
};

TEST_F(smoke_plume_rig, a_new_puff_takes_the_linear_colour_a_small_size_a_rising_drift_and_a_lifetime)
{
    // A fixed seed makes the 200 random draws the same on each run; the checks themselves are
    // ranges that hold for any draw.
    mm_srand(17);
    for (int i = 0; i < 200; ++i)
    {
        c_smoke_plume::puff puff;
        plume.spawn_puff(puff, {1.0, 2.0, 3.0});
        // (128 / 255)^2.2 x 255 = 55.98.
        ASSERT_EQ(puff.colour, 0xff0037ffu);
        ASSERT_EQ(puff.colour_dark, 0xff000000u);
        for (float s : {puff.drawn_size.x, puff.drawn_size.y, puff.drawn_size.z})
        {
            ASSERT_GE(s, 0.03f);
            ASSERT_LE(s, 0.05f);
        }
        expect_near(puff.scale, {0.03f, 0.03f, 0.03f}, 0.0f);
        ASSERT_GE(puff.drift.y, 0.16f);
        ASSERT_LE(puff.drift.y, 0.22f);
        ASSERT_GE(puff.drift.x, -0.01f);
        ASSERT_LE(puff.drift.x, 0.1f);
        ASSERT_GE(puff.lifetime, 150.0f);
        ASSERT_LE(puff.lifetime, 300.0f);
        ASSERT_EQ(puff.age, 0.0f);
        expect_near(puff.position, {1.0, 2.0, 3.0});
        ASSERT_NEAR(puff.transform.m[0] * puff.transform.m[0] + puff.transform.m[1] * puff.transform.m[1] +
                        puff.transform.m[2] * puff.transform.m[2],
                    0.03 * 0.03, 1e-7)
            << "a turn scaled by 0.03";
    }
}

TEST_F(smoke_plume_rig, puffs_rise_from_the_source_while_its_light_flickers)
{
    update();
    ASSERT_EQ(plume.puffs.size(), 1u);
    const c_smoke_plume::puff& puff = plume.puffs.get(0);
    // The first update already moves the new puff. With a lifetime of 200 the factor is 2 / 200 +
    // 0.1 = 0.11, so a drift of 0.2 lifts it by 0.022.
    const float b = 2.0f / puff.lifetime + 0.1f;
    EXPECT_NEAR(puff.position.y, sea_level + 2.0 + double(puff.drift.y * b), 1e-6);
    expect_near(light.get_position(), plume.source_position);
    EXPECT_GE(light.intensity, 4.5f);
    EXPECT_LE(light.intensity, 7.5f);
    update(9);
    EXPECT_EQ(plume.puffs.size(), 10u);
    // Index 0 is the oldest puff and has risen for nine ticks more than index 9.
    EXPECT_GT(plume.puffs.get(0).position.y, plume.puffs.get(9).position.y);
}

TEST_F(smoke_plume_rig, a_source_under_water_adds_no_puffs_while_the_old_ones_rise_and_die)
{
    update(5);
    plume.source_position.y = sea_level - 1.0;
    // The update that finds the source under water still had it dry at its start.
    update();
    const uint32_t count = plume.puffs.size();
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(plume.underwater, 1);
    // Puffs are told apart by their random lifetimes.
    std::map<float, double> heights;
    uint32_t ticks = 0;
    // The tick limit ends the loop even if a puff never dies; the emptiness check after it then
    // fails.
    while (!plume.puffs.empty() && ticks < 2000)
    {
        // Heights are taken before the update, so each puff is compared with itself one tick
        // earlier. A puff added meanwhile would have no entry and at() would throw.
        for (const c_smoke_plume::puff& puff : plume.puffs)
            heights[puff.lifetime] = puff.position.y;
        update();
        ++ticks;
        ASSERT_LE(plume.puffs.size(), count);
        for (const c_smoke_plume::puff& puff : plume.puffs)
            ASSERT_GT(puff.position.y, heights.at(puff.lifetime));
    }
    EXPECT_TRUE(plume.puffs.empty()) << "every puff died";
    plume.source_position.y = sea_level + 1.0;
    // Two updates give one puff: the first still starts with the source marked as under water and
    // adds nothing, the second adds one.
    update(2);
    EXPECT_EQ(plume.puffs.size(), 1u) << "it smokes again once the source is dry";
}

TEST_F(smoke_plume_rig, a_counted_emitter_with_no_ticks_left_stops_after_one_update)
{
    // The count is tested after the puff is added, so even zero ticks left yields one puff before
    // emission stops.
    plume.counted = 1;
    plume.ticks_left = 0;
    update();
    EXPECT_EQ(plume.emitting, 0);
    EXPECT_EQ(plume.puffs.size(), 1u);
    update(3);
    EXPECT_EQ(plume.puffs.size(), 1u);

    // This plume is given no light, so update() also has to work without one.
    c_smoke_plume counted;
    counted.max_puffs = 50;
    counted.counted = 1;
    counted.ticks_left = 3;
    for (int i = 0; i < 6; ++i)
        counted.update(clock, clouds, ocean);
    EXPECT_EQ(counted.puffs.size(), 4u) << "three ticks left, then the one that finds none";
}

TEST_F(smoke_plume_rig, a_puff_that_never_grew_goes_on_the_first_tick_after_its_lifetime)
{
    plume.emitting = 0;
    for (float scale : {0.1f, 1.0f})
    {
        c_smoke_plume::puff* puff = plume.puffs.emplace_back();
        plume.spawn_puff(*puff, plume.source_position);
        puff->scale = {scale, scale, scale};
        // Half a tick short of the lifetime, so the next update carries both puffs past it.
        puff->age = puff->lifetime - 0.5f;
    }
    update();
    ASSERT_EQ(plume.puffs.size(), 1u) << "the small one went, the grown one shrinks";
    // The small puff was at index 0; its removal moves the grown one there, after a single
    // shrinking step from 1.0 to 0.98.
    expect_near(plume.puffs.get(0).scale, {0.98f, 0.98f, 0.98f}, 1e-6f);
}

TEST_F(smoke_plume_rig, puffs_over_the_maximum_are_aged_out_oldest_first)
{
    plume.emitting = 0;
    plume.max_puffs = 2;
    for (int i = 0; i < 4; ++i)
    {
        c_smoke_plume::puff* puff = plume.puffs.emplace_back();
        plume.spawn_puff(*puff, plume.source_position);
        puff->scale = {0.1f, 0.1f, 0.1f};
    }
    update();
    ASSERT_EQ(plume.puffs.size(), 4u);
    // Four puffs against a maximum of two leave two too many. The first two have their age set to
    // their full lifetime but stay in the list for this tick, while the others age by one as
    // usual.
    EXPECT_EQ(plume.puffs.get(0).age, plume.puffs.get(0).lifetime);
    EXPECT_EQ(plume.puffs.get(1).age, plume.puffs.get(1).lifetime);
    EXPECT_EQ(plume.puffs.get(2).age, 1.0f);
    // Once past their lifetime they shrink; these were small, so they go at once.
    update();
    ASSERT_EQ(plume.puffs.size(), 2u);
    EXPECT_EQ(plume.puffs.get(0).age, 2.0f);
    EXPECT_EQ(plume.puffs.get(1).age, 2.0f);
}

} // namespace
