#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "tests/support/host_flag.h"
#include "tests/support/sea_animal_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(sea_animal_swim, a_shark_settles_at_a_steady_submersion)
{
    const host_flag host(true);
    sea_animal_world world;
    auto shark = world.make(0, 1.0f, {50, -0.5, 50});
    world.run(*shark, 600);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        world.run(*shark);
        low = std::min(low, shark->submersion);
        high = std::max(high, shark->submersion);
    }
    EXPECT_GT(low, 0.0f);
    EXPECT_LT(high - low, 0.05f);
    EXPECT_EQ(1u, shark->alive);
    world.remove(*shark);
}

TEST(sea_animal_swim, out_of_the_water_it_beaches_and_a_hard_fall_back_splashes_once)
{
    const host_flag host(true);
    sea_animal_world world;
    auto shark = world.make(0, 1.0f, {50, -1, 50});
    world.run(*shark, 5);
    shark->set_position(&world.physics, 50.0, 40.0, 50.0);
    world.physics.apply_queued_events();
    world.run(*shark, 3);
    EXPECT_EQ(0.0f, shark->submersion);
    EXPECT_EQ(3u, shark->animation_current);
    // No thrust in the air: only gravity acts.
    const mm_vec3 drift = shark->body->linear_velocity;
    world.run(*shark, 10);
    EXPECT_NEAR(drift.x, shark->body->linear_velocity.x, 1e-4f);
    EXPECT_NEAR(drift.z, shark->body->linear_velocity.z, 1e-4f);

    uint32_t ticks = 0;
    while (shark->submersion <= 0.0f && ticks < 600)
    {
        world.run(*shark);
        ++ticks;
    }
    ASSERT_GT(ticks, 30u);
    EXPECT_EQ(1u, world.splashes.size());
    EXPECT_NE(nullptr, shark->splash);
    world.run(*shark, 20);
    EXPECT_EQ(1u, world.splashes.size());
    world.remove(*shark);
}

TEST(sea_animal_swim, a_dead_shark_floats_and_shows_its_last_state)
{
    const host_flag host(true);
    sea_animal_world world;
    auto shark = world.make(0, 1.0f, {50, -1, 50});
    shark->alive = 0;
    world.run(*shark, 900);
    EXPECT_EQ(6u, shark->animation_current);
    EXPECT_EQ(1.0f, shark->animation_blend);
    EXPECT_GT(shark->submersion, 0.0f);
    EXPECT_GT(math_mat4_f64_translation(shark->body->transform).y, -3.0);
    // It never steers: no probes are cast.
    EXPECT_EQ(0u, shark->probes.size());
    world.remove(*shark);
}

TEST(sea_animal_swim, probes_hitting_on_the_side_turn_it_away_and_never_up_near_the_surface)
{
    c_scene_object_animal shark;
    shark.construct(nullptr, mm_mat4_f64{}, 0, 1.0f);
    shark.swim_direction = {0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 10; ++i)
        shark.probes.push_back({0.75f, i % 2 == 0 ? -0.75f : -0.25f, 1, {}, {}});
    const mm_vec3 f{1, 0, 0}, u{0, 1, 0}, s{0, 0, -1};
    ASSERT_EQ(1.0f, shark.probe_hit_ratio());

    // All hits low and on the +S side. Deep: up 45 degrees, then 45 degrees toward -S.
    const mm_vec3 deep = shark.wanted_direction(f, u, s, -50.0);
    EXPECT_LT(deep.z * s.z, 0.0f);
    EXPECT_GT(deep.y, 0.5f);
    // Near the surface the climb is capped at 0.1 before the direction is made unit length:
    // (0.5, 0.1, 0.5) normalised.
    const mm_vec3 shallow = shark.wanted_direction(f, u, s, -1.0);
    EXPECT_NEAR(0.1f / std::sqrt(0.51f), shallow.y, 1e-3f);
    EXPECT_LT(shallow.z * s.z, -0.5f);
    EXPECT_NEAR(1.0f, std::sqrt(shallow.x * shallow.x + shallow.y * shallow.y + shallow.z * shallow.z), 1e-5f);

    // Nothing hit: the server's direction.
    for (whisker_probe& p : shark.probes)
        p.hit = 0;
    const mm_vec3 free = shark.wanted_direction(f, u, s, -50.0);
    EXPECT_EQ(1.0f, free.y);
}

TEST(sea_animal_swim, a_wall_on_the_side_turns_a_swimming_shark_away)
{
    const host_flag host(true);
    sea_animal_world world;
    auto shark = world.make(0, 1.0f, {0, -20, 0});
    // Its forward is world +y and its side S = U x F = x x y = +z: a wall ahead and to +S.
    mm_physics_scene_object_box* wall =
        world.physics.create_box({0.0, -14.0, 6.0}, {20.0f, 2.0f, 3.0f}, 0.0f, 0, 0, false, false);
    world.physics.apply_queued_events();
    shark->swim_direction = {0.0f, 1.0f, 0.0f};
    world.run(*shark, 16);
    uint32_t hits = 0;
    for (const whisker_probe& p : shark->probes)
    {
        hits += p.hit;
        if (p.hit != 0)
        {
            EXPECT_GT(p.u, 0.0f);
        }
    }
    EXPECT_GT(hits, 0u);
    // The yaw couple turns about U (world x here): negative turns the nose toward -S.
    EXPECT_LT(shark->body->angular_velocity.x, 0.0f);
    world.physics.destroy_box(wall);
    world.remove(*shark);
}

TEST(sea_animal_swim, a_megalodon_holding_prey_pulls_it_down)
{
    const host_flag host(true);
    float vertical[2] = {};
    for (int holding = 0; holding < 2; ++holding)
    {
        sea_animal_world world;
        auto megalodon = world.make(0, 11.0f, {0, -30, 0});
        world.run(*megalodon, 2);
        megalodon->behaviour_state = 4;
        if (holding != 0)
            megalodon->grab_constraint = world.physics.create_constraint_fixed(
                megalodon->body, nullptr, mm_mat4_f64{}, mm_mat4_f64{}, false);
        world.run(*megalodon, 2);
        vertical[holding] = megalodon->body->linear_velocity.y;
        EXPECT_EQ(nullptr, megalodon->bite_emitter.get());
        world.remove(*megalodon);
    }
    // 75 m t x 60 for one sixtieth of a second on a body of 500 m^2 t.
    const float expected = 75.0f * 11.0f / (500.0f * 11.0f * 11.0f);
    EXPECT_NEAR(-expected, vertical[1] - vertical[0], expected * 0.05f);
}
