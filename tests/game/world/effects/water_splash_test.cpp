/*
 * Creates splashes in a list and follows their droplets and bubbles through counts, lifetimes,
 * bounds and drawn quads. A splash gets its droplets at creation and its bubbles through later
 * calls; updating the list ages both, refits the box and frees splashes that are released and
 * empty. Tests of motion pass a null resource manager, while those of drawing and release use a
 * deferred one and read its queue length to see what was sent.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/effects/effect_geometry.h"
#include "tests/support/geometry_vertices.h"
#include "tests/support/vec_expect.h"

#include <gtest/gtest.h>

TEST(water_splash, droplets_at_creation_follow_the_strength_up_to_the_cap)
{
    struct splash_droplet_case
    {
        float strength;
        uint32_t droplets;
    };
    // Twenty droplets per unit of strength, cut down and capped at 128: 3 gives 60, while 10 would
    // give 200 and gets 128. Zero and negative strengths give none, yet the splash is still
    // created.
    const splash_droplet_case cases[] = {{10.0f, 128}, {50.0f, 128}, {0.5f, 10}, {3.0f, 60}, {0.0f, 0}, {-2.0f, 0}};
    for (const splash_droplet_case& c : cases)
    {
        SCOPED_TRACE(c.strength);
        c_water_splash_list list;
        c_water_splash* splash = water_splash_create(nullptr, {1.0, 2.0, 3.0}, list, c.strength);
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->droplets.size(), c.droplets);
        for (const foam_particle& d : splash->droplets)
        {
            expect_near(d.position, {1.0, 2.0, 3.0});
            ASSERT_GT(d.velocity.y, 0.0f);
            ASSERT_GE(d.life, 15u);
            ASSERT_LE(d.life, 29u);
        }
    }
}

// They rise or float at first and live 2 to 4 seconds.
TEST(water_splash, bubbles_never_sink_at_first_and_respect_the_room)
{
    mm_srand(11);
    c_water_splash_list list;
    c_water_splash* splash = water_splash_create(nullptr, {}, list, 1.0f);
    splash->add_bubbles(30.0f, 0.5f, {0.0, -4.0, 0.0});
    ASSERT_EQ(splash->bubbles.size(), 20u);
    for (const vehicle_body_bubble& b : splash->bubbles)
    {
        EXPECT_GE(b.velocity.y, 0.0f);
        EXPECT_LE(b.velocity.y, 0.008f);
        EXPECT_LE(std::abs(b.velocity.x), 0.004f);
        EXPECT_GE(b.life, 120);
        EXPECT_LE(b.life, 239);
        // The bubbles were centred on y = -4, so adding 4 gives the distance from the centre,
        // which the spread of 0.5 limits.
        EXPECT_LE(std::abs(b.position.y + 4.0), 0.5);
    }

    // A 2 m segment at strength 3: floor(max(10, 30) × 2) = 60.
    splash->add_bubbles_along(3.0f, {0.0, -1.0, 0.0}, {2.0, -1.0, 0.0}, 0.0f);
    EXPECT_EQ(splash->bubbles.size(), 80u);
    // The first 20 bubbles come from the call above; those from 20 on belong to the segment. With
    // a spread of 0 they must lie between its ends.
    for (uint32_t i = 20; i < 80; ++i)
    {
        EXPECT_GE(splash->bubbles.get(i).position.x, 0.0);
        EXPECT_LE(splash->bubbles.get(i).position.x, 2.0);
    }
    // By the same formula this asks for max(10, 100) × 1000 = 100000 bubbles; the list fills up to
    // bubble_room and the rest are left out.
    splash->add_bubbles_along(10.0f, {0.0, -1.0, 0.0}, {1000.0, -1.0, 0.0}, 0.1f);
    EXPECT_EQ(splash->bubbles.size(), c_water_splash::bubble_room);
    // Adding to a full list changes nothing.
    splash->add_bubbles(5.0f, 0.1f, {});
    EXPECT_EQ(splash->bubbles.size(), c_water_splash::bubble_room);
}

// A splash let go leaves once empty; one still held stays; the rest keep their order.
TEST(water_splash, the_list_frees_let_go_splashes_once_empty_and_keeps_its_order)
{
    c_resource_manager_deferred resources;
    c_water_splash_list list;
    c_water_splash* first = water_splash_create(&resources, {0.0, 0.0, 0.0}, list, 1.0f);
    c_water_splash* held = water_splash_create(&resources, {1.0, 0.0, 0.0}, list, 1.0f);
    // Strength 0 gives no droplets, so only the bubbles added below keep this splash alive after
    // its release.
    c_water_splash* last = water_splash_create(&resources, {2.0, 0.0, 0.0}, list, 0.0f);
    first->released = true;
    last->released = true;
    last->add_bubbles(1.0f, 0.0f, {});
    // 40 ticks outlast the longest droplet life of 29 but not the shortest bubble life of 120, so
    // `first` is freed and `last` is not. The 300 ticks further down outlast the longest bubble
    // life, 239.
    for (int tick = 0; tick < 40; ++tick)
        list.update(&resources);
    ASSERT_EQ(list.size(), 2u) << "the droplets are gone, the bubbles not yet";
    EXPECT_EQ(list.get(0), held);
    EXPECT_EQ(list.get(1), last);
    for (int tick = 0; tick < 300; ++tick)
        list.update(&resources);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.get(0), held);
    // Removes `held` as well, though it was never marked released; the pointer must not be used
    // after this.
    list.release_all(&resources);
    EXPECT_EQ(list.size(), 0u);
}

TEST(water_splash, the_box_follows_droplets_and_bubbles_widened_by_the_margin)
{
    c_water_splash_list list;
    // Set before the splash is created, because the first box already uses it: 10 ± 0.5 on x.
    list.bounds_margin = 0.5;
    c_water_splash* splash = water_splash_create(nullptr, {10.0, 0.0, 0.0}, list, 4.0f);
    expect_near(splash->bounds.min, {9.5, -0.5, -0.5});
    expect_near(splash->bounds.max, {10.5, 0.5, 0.5});
    splash->add_bubbles(1.0f, 0.0f, {10.0, -3.0, 0.0});
    // Five ticks are fewer than the shortest droplet life of 15, so no particle drops out before
    // the box is compared.
    for (int tick = 0; tick < 5; ++tick)
        list.update(nullptr);
    // Starts inside out, so the first point grown into it sets both corners.
    mm_aabb_f64 expected{{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}};
    auto grow = [&](const mm_vec3_f64& p) {
        expected.min = {std::min(expected.min.x, p.x), std::min(expected.min.y, p.y), std::min(expected.min.z, p.z)};
        expected.max = {std::max(expected.max.x, p.x), std::max(expected.max.y, p.y), std::max(expected.max.z, p.z)};
    };
    for (const foam_particle& d : splash->droplets)
        grow(d.position);
    for (const vehicle_body_bubble& b : splash->bubbles)
        grow(b.position);
    EXPECT_GT(expected.max.y, 0.1) << "the droplets have risen";
    expect_near(splash->bounds.min, {expected.min.x - 0.5, expected.min.y - 0.5, expected.min.z - 0.5});
    expect_near(splash->bounds.max, {expected.max.x + 0.5, expected.max.y + 0.5, expected.max.z + 0.5});
}

TEST(water_splash, a_frame_sends_each_geometry_only_when_it_holds_quads)
{
    c_resource_manager_deferred resources;
    c_water_splash_list list;
    c_water_splash* splash = water_splash_create(&resources, {}, list, 0.0f);
    ASSERT_FALSE(splash->droplet_geometry.empty());
    ASSERT_FALSE(splash->bubble_geometry.empty());
    // Creating the geometries queues commands of its own, so later counts are compared with this
    // one.
    const uint32_t made = resources.queued_count();
    const mm_vec3 up{0.0f, 1.0f, 0.0f};
    const mm_vec3 right{1.0f, 0.0f, 0.0f};
    splash->build_quads(resources, up, right, {});
    EXPECT_EQ(resources.queued_count(), made);

    vehicle_body_bubble bubble;
    bubble.life = 20;
    // Added directly rather than through add_bubbles, so its life and position are known and not
    // random.
    splash->bubbles.push_back(bubble);
    splash->build_quads(resources, up, right, {});
    // One more command, for the bubbles; the droplet geometry has no quads and sends nothing.
    EXPECT_EQ(resources.queued_count(), made + 1);
    EXPECT_EQ(splash->bubble_quad_count, 1u);
    EXPECT_EQ(splash->droplet_quad_count, 0u);

    // Life 20: size 2, corners 0.002 from the centre.
    position_geometry_data data(4, 0);
    ASSERT_EQ(splash->write_bubble_quads(data, up, right), 1u);
    // The corners lie along the axes, making a diamond: the first is 0.002 against `right`, the
    // second 0.002 along `up`.
    expect_near(geometry_vertex_position(data, 0), {-0.002f, 0.0f, 0.0f});
    expect_near(geometry_vertex_position(data, 1), {0.0f, 0.002f, 0.0f});
    list.release_all(&resources);
}
