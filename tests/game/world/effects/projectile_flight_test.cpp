#include "engine/audio/c_audio_sound_bank.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/creatures/projectile_types.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/effects/projectile_flight_args.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/weather/c_scene_weather.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/vehicle_body_build.h"

#include "support/generated_definitions.h"
#include "support/positional_pool_fixture.h"
#include "support/vehicle_body_fixtures.h"
#include "support/vehicle_block_rig.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Real Bullet with static plates, the world's calm ocean (surface at 0) and weather, the
// splash list and particle system, and the registry for drill points.
struct projectile_flight_world
{
    scoped_game_settings settings;
    world_scene physics;
    c_scene_ocean ocean;
    c_scene_weather weather;
    c_water_splash_list splashes;
    c_particle_system particles;
    c_world_source_registry sources;
    c_projectile_list list;
    c_audio_positional_manager* audio = nullptr;
    const c_audio_sound_bank* sounds = nullptr;
    std::function<bool(const physics_user_record&, uint16_t)> is_players_character;

    projectile_flight_world() { game_settings_get_game_mode_settings().override_weather = true; }

    // A thin static plate across x at `x`, 10 m square.
    mm_physics_scene_object_box* plate_at(double x, void* owner = nullptr)
    {
        mm_physics_scene_object_box* box =
            physics.create_box({x, 10.0, 0.0}, {0.05f, 5.0f, 5.0f}, 0.0f, 1, 0xFFFFFFFFu, false, false);
        physics.apply_queued_events();
        box->user_data = owner;
        return box;
    }

    projectile_record& fire(int32_t type, uint32_t hit_class, const mm_vec3_f64& at, const mm_vec3& velocity,
                            uint16_t peer = 0xFFFF)
    {
        list.add_projectile(type, int32_t(hit_class), at, velocity, peer);
        return list.projectiles.get(list.projectiles.size() - 1);
    }

    void step()
    {
        projectile_flight_args args;
        args.physics = &physics;
        args.sources = &sources;
        args.ocean = &ocean;
        args.weather = &weather;
        args.splashes = &splashes;
        args.particles = &particles;
        args.audio = audio;
        args.sounds = sounds;
        args.is_players_character = is_players_character;
        list.update_flight(args);
        physics.apply_queued_events();
    }

    double speed(uint32_t index) { return math_vec3_f64_length(list.projectiles.get(index).velocity); }
};
} // namespace

// Type 0 lives one tick: it flies once and ends on its second step, leaving a drill point.
TEST(projectile_flight, a_type_0_projectile_ends_on_its_second_step)
{
    projectile_flight_world world;
    world.sources.refuse_sound_sources = true;
    world.fire(0, 0, {0.0, 100.0, 0.0}, {600.0f, 0.0f, 0.0f});
    world.step();
    ASSERT_EQ(world.list.projectiles.size(), 1u);
    EXPECT_EQ(world.list.projectiles.get(0).age, 1u);
    EXPECT_NEAR(world.list.projectiles.get(0).position.x, 10.0, 1e-9);
    ASSERT_EQ(world.sources.sound_sources.size(), 1u);
    EXPECT_FLOAT_EQ(world.sources.sound_sources.get(0).radius, 50.0f);
    world.step();
    EXPECT_EQ(world.list.projectiles.size(), 0u);
    EXPECT_EQ(world.list.hits.size(), 0u);
    EXPECT_EQ(world.sources.sound_sources.size(), 1u) << "the flight adds one only on the first tick";
}

// A penetrator passes both plates 1 m apart in one step, keeping its type's share at each;
// with keep 0, or any other hit class, the first plate stops it.
TEST(projectile_flight, penetrators_pass_plates_by_their_keep)
{
    struct flight_plate_case
    {
        int32_t type;
        uint32_t hit_class;
        uint32_t hits;
        float keep;
        bool flies_on;
    } cases[] = {{6, 3, 2, 0.5f, true}, {12, 3, 2, 0.6f, true}, {4, 3, 1, 0.0f, true}, {6, 1, 1, 0.0f, false}};
    for (const flight_plate_case& c : cases)
    {
        SCOPED_TRACE(c.type * 10 + int32_t(c.hit_class));
        projectile_flight_world world;
        world.plate_at(1.0);
        world.plate_at(2.0);
        world.fire(c.type, c.hit_class, {0.0, 10.0, 0.0}, {200.0f, 0.0f, 0.0f});
        world.step();
        ASSERT_EQ(world.list.hits.size(), c.hits);
        const projectile_hit& first = world.list.hits.get(0);
        EXPECT_NEAR(first.position.x, 0.95, 1e-3);
        EXPECT_EQ(first.kind, uint32_t(c.type));
        EXPECT_EQ(first.target, c.hit_class);
        EXPECT_NE(first.object, nullptr);
        if (c.hits == 2)
        {
            EXPECT_NEAR(world.list.hits.get(1).position.x, 1.95, 1e-3);
            EXPECT_NEAR(world.list.hits.get(1).amount / first.amount, c.keep, 1e-3);
        }
        ASSERT_EQ(world.list.projectiles.size(), c.flies_on ? 1u : 0u);
        if (c.flies_on)
        {
            const float drag = projectile_types_get(c.type)->drag;
            const double kept = 200.0 * std::pow(double(c.keep), double(c.hits - 1)) * double(c.hits == 2 ? c.keep : 0.0f);
            EXPECT_NEAR(world.list.projectiles.get(0).velocity.x, kept * drag, 0.01 * 200.0);
        }
    }
}

// In the water a bullet loses 0.8 a tick besides its drag and goes below 50 m/s; type 3
// keeps 0.98 and has no lower limit.
TEST(projectile_flight, water_slows_bullets_and_removes_them_below_50)
{
    projectile_flight_world world;
    world.fire(6, 0, {0.0, 0.5, 0.0}, {0.0f, -600.0f, 0.0f});
    world.fire(3, 0, {20.0, 1.5, 0.0}, {0.0f, -60.0f, 0.0f});
    world.step();
    ASSERT_EQ(world.list.projectiles.size(), 2u);
    EXPECT_EQ(world.list.projectiles.get(0).in_water, 1);
    EXPECT_EQ(world.list.projectiles.get(1).in_water, 0) << "1 m a tick: still above";
    ASSERT_EQ(world.splashes.size(), 1u);
    EXPECT_NEAR(world.splashes.get(0)->position.y, 0.0, 1e-3) << "at the surface crossing";
    EXPECT_GT(world.splashes.get(0)->bubbles.size(), 0u);

    const float drag = projectile_types_get(6)->drag;
    double before = world.speed(0);
    int steps = 1;
    while (world.list.projectiles.size() == 2 && steps < 20)
    {
        world.step();
        ++steps;
        if (world.list.projectiles.size() == 2)
        {
            EXPECT_NEAR(world.speed(0), (before + 0.2) * double(drag) * 0.8, 0.5);
            EXPECT_GE(world.speed(0) * double(drag) * 0.8, 0.0);
            before = world.speed(0);
        }
    }
    ASSERT_EQ(world.list.projectiles.size(), 1u);
    EXPECT_LT(before, 50.0) << "removed on the step after it fell below 50";
    EXPECT_GT(before, 50.0 * 0.78 - 1.0);

    // Type 3 sinks on at 0.98 a tick well below 50 m/s.
    for (int i = 0; i < 40; ++i)
        world.step();
    ASSERT_EQ(world.list.projectiles.size(), 1u);
    const projectile_record& slow = world.list.projectiles.get(0);
    EXPECT_EQ(slow.in_water, 1);
    EXPECT_LT(world.speed(0), 50.0);
    const double v = slow.velocity.y;
    world.step();
    EXPECT_NEAR(world.list.projectiles.get(0).velocity.y, (v - 0.2) * 0.98, 1e-6);
}

// Shells (types 12 to 14) fly on in the air however slow they get, and end below 50 m/s
// once in the water; a bullet ends below 50 m/s in the air too.
TEST(projectile_flight, shells_slower_than_50_end_only_in_the_water)
{
    struct shell_case
    {
        int32_t type;
        bool water;
        bool flies_on;
    };
    const shell_case cases[] = {{12, false, true}, {13, false, true}, {14, false, true}, {12, true, false},
                                {13, true, false}, {14, true, false}, {6, false, false}};
    for (const shell_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.water ? " in water" : " in air"));
        projectile_flight_world world;
        // Ten metres up, or just above the sea and falling into it on the first step.
        world.fire(c.type, 1, {0.0, c.water ? 0.2 : 10.0, 0.0}, {30.0f, -20.0f, 0.0f});
        world.step();
        ASSERT_EQ(world.list.projectiles.size(), c.type == 6 ? 0u : 1u);
        if (c.type == 6)
            continue;
        EXPECT_EQ(world.list.projectiles.get(0).in_water, c.water ? 1 : 0);
        world.step();
        world.step();
        EXPECT_EQ(world.list.projectiles.size(), c.flies_on ? 1u : 0u);
        EXPECT_TRUE(world.list.hits.empty());
    }
}

// A rocket that meets the sea after tick 30 detonates at once; one fired under water flies
// until tick 31.
TEST(projectile_flight, rockets_detonate_in_the_sea_after_tick_30)
{
    projectile_flight_world world;
    projectile_record& late = world.fire(10, 0, {0.0, 0.5, 0.0}, {0.0f, -120.0f, 0.0f});
    late.age = 40;
    world.fire(11, 0, {50.0, -20.0, 0.0}, {100.0f, 0.0f, 0.0f});
    world.step();
    ASSERT_EQ(world.list.projectiles.size(), 2u);
    EXPECT_EQ(world.list.projectiles.get(0).in_water, 1);
    EXPECT_EQ(world.list.hits.size(), 0u);
    world.step();
    ASSERT_EQ(world.list.hits.size(), 1u);
    EXPECT_EQ(world.list.hits.get(0).object, nullptr);
    EXPECT_EQ(world.list.hits.get(0).kind, 10u);
    ASSERT_EQ(world.list.projectiles.size(), 1u);

    while (world.list.projectiles.size() == 1 && world.list.projectiles.get(0).age < 31)
        world.step();
    ASSERT_EQ(world.list.projectiles.size(), 1u);
    EXPECT_EQ(world.list.projectiles.get(0).age, 31u);
    EXPECT_EQ(world.list.hits.size(), 1u);
    world.step();
    EXPECT_EQ(world.list.projectiles.size(), 0u);
    ASSERT_EQ(world.list.hits.size(), 2u);
    EXPECT_EQ(world.list.hits.get(1).kind, 11u);
    EXPECT_EQ(world.physics.ghosts.size(), 0u);
}

// Wind acts by drag: 0.91 or less takes all of it, 1.01 or more none, between in proportion.
TEST(projectile_flight, wind_is_weighted_by_drag)
{
    struct flight_wind_case
    {
        int32_t type;
        float share;
    } cases[] = {{0, 1.0f}, {2, 1.0f}, {6, 0.35f}, {3, 0.1f}, {14, 0.105f}};
    for (const flight_wind_case& c : cases)
    {
        SCOPED_TRACE(c.type);
        projectile_flight_world world;
        world.weather.wind_factor = 1.0f;
        const mm_vec3 wind = world.weather.sample_wind({0.0, 100.0, 0.0});
        ASSERT_GT(math_vec3_length(wind), 30.0f);
        world.fire(c.type, 0, {0.0, 100.0, 0.0}, {300.0f, 0.0f, 0.0f});
        world.step();
        ASSERT_EQ(world.list.projectiles.size(), 1u);
        const double drag = double(projectile_types_get(c.type)->drag);
        EXPECT_NEAR(world.list.projectiles.get(0).velocity.z, double(wind.z) / 60.0 * double(c.share) * drag, 1e-3);
    }
}

// Types 0 to 5 pass their shooter's own character; others, and other peers' shots, hit it.
TEST(projectile_flight, a_shooter_does_not_hit_his_own_character)
{
    struct flight_shooter_case
    {
        int32_t type;
        uint16_t peer;
        bool hits;
    } cases[] = {{0, 3, false}, {5, 3, false}, {6, 3, true}, {5, 4, true}};
    for (const flight_shooter_case& c : cases)
    {
        SCOPED_TRACE(c.type * 10 + c.peer);
        projectile_flight_world world;
        physics_user_record character{physics_owner_character, 77};
        world.is_players_character = [](const physics_user_record& record, uint16_t peer) {
            return record.id == 77 && peer == 3;
        };
        world.plate_at(1.0, &character);
        world.fire(c.type, 1, {0.0, 10.0, 0.0}, {200.0f, 0.0f, 0.0f}, c.peer);
        world.step();
        EXPECT_EQ(world.list.hits.size(), c.hits ? 1u : 0u);
        EXPECT_EQ(world.list.projectiles.size(), c.hits ? 0u : 1u);
    }
}

// A shot through a rocket's hit sphere ends the rocket at its next step once the rocket is
// older than 10 ticks; the shot reports the sphere.
TEST(projectile_flight, a_rockets_hit_sphere_can_be_shot)
{
    for (const uint32_t rocket_age : {20u, 5u})
    {
        SCOPED_TRACE(rocket_age);
        projectile_flight_world world;
        projectile_record& rocket = world.fire(10, 0, {10.0, 100.0, 0.0}, {0.0f, 0.0f, 1.0f});
        rocket.age = rocket_age;
        world.step();
        ASSERT_EQ(world.physics.ghosts.size(), 1u);
        const mm_physics_ghost_object* sphere = world.list.projectiles.get(0).ghost;
        world.fire(6, 1, {8.0, 100.0, 0.0}, {600.0f, 0.0f, 0.0f});
        world.step();
        ASSERT_EQ(world.list.hits.size(), 1u);
        EXPECT_EQ(world.list.hits.get(0).object, sphere);
        EXPECT_EQ(physics_owner_of(sphere->get_user_data()).kind, projectile_ghost_record_kind);
        ASSERT_EQ(world.list.projectiles.size(), 1u) << "the shot stopped";
        world.step();
        if (rocket_age > 10)
        {
            EXPECT_EQ(world.list.projectiles.size(), 0u);
            ASSERT_EQ(world.list.hits.size(), 2u) << "it detonates";
            EXPECT_EQ(world.list.hits.get(1).object, nullptr);
            EXPECT_EQ(world.physics.ghosts.size(), 0u);
        }
        else
            EXPECT_EQ(world.list.projectiles.size(), 1u);
    }
}

// Amount = |v| / 1000 × damage, then by hit class and the type's fixed flag.
TEST(projectile_flight, report_hit_amounts_by_class_and_fixed_flag)
{
    struct flight_amount_case
    {
        int32_t type;
        uint32_t hit_class;
        float amount;
    } cases[] = {
        {6, 0, 0.05f}, {6, 1, 0.05f}, {6, 2, 0.05f}, {6, 3, 0.0375f}, {6, 4, 0.0325f}, {6, 5, 0.05f},
        {7, 0, 0.1f},  {7, 1, 0.2f},  {7, 2, 0.08f}, {7, 3, 0.075f},  {7, 4, 0.065f},
    };
    for (const flight_amount_case& c : cases)
    {
        SCOPED_TRACE(c.type * 10 + int32_t(c.hit_class));
        c_projectile_list list;
        list.add_projectile(c.type, int32_t(c.hit_class), {}, {0.0f, 300.0f, 400.0f}, 0);
        list.report_hit(list.projectiles.get(0), nullptr, {1.0, 2.0, 3.0}, {0.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f});
        ASSERT_EQ(list.hits.size(), 1u);
        EXPECT_NEAR(list.hits.get(0).amount, c.amount, 1e-6f);
        EXPECT_EQ(list.hits.get(0).direction.z, 1.0f);
    }
}

// Every projectile that ends takes its trail, sound and hit sphere with it.
TEST(projectile_flight, ended_projectiles_leave_no_effects_behind)
{
    positional_pool_fixture audio;
    c_audio_sound_bank bank;
    projectile_flight_world world;
    world.audio = &audio.pool;
    world.sounds = &bank;
    const uint32_t pending_before = audio.pool.pending.size();
    const uint32_t ghosts_before = world.physics.ghosts.size();
    // A floor under the sea stops whatever the water does not.
    mm_physics_scene_object_box* floor =
        world.physics.create_box({0.0, -30.0, 0.0}, {500.0f, 1.0f, 500.0f}, 0.0f, 1, 0xFFFFFFFFu, false, false);
    world.physics.apply_queued_events();
    (void)floor;
    for (int32_t type = 0; type < projectile_type_count; ++type)
        for (int32_t i = 0; i < 1000; ++i)
        {
            const float a = float(i) * 0.37f;
            // No penetrators: one that kept no speed would sink below the floor for its life.
            const uint32_t hit_class = uint32_t(i % 4 == 3 ? 4 : i % 4);
            world.fire(type, hit_class, {double(i % 40) * 10.0 - 200.0, 20.0, double(type) * 20.0 - 150.0},
                       {std::cos(a) * 80.0f, -300.0f - float(i % 7) * 20.0f, std::sin(a) * 80.0f});
        }
    uint32_t most_ghosts = 0;
    bool sounded = false;
    for (int step = 0; step < 400 && world.list.projectiles.size() != 0; ++step)
    {
        world.step();
        most_ghosts = std::max(most_ghosts, world.physics.ghosts.size());
        sounded = sounded || audio.pool.pending.size() > pending_before;
    }
    EXPECT_EQ(world.list.projectiles.size(), 0u);
    EXPECT_EQ(most_ghosts, 2000u) << "every rocket had its sphere";
    EXPECT_TRUE(sounded);
    EXPECT_EQ(world.physics.ghosts.size(), ghosts_before);
    EXPECT_EQ(audio.pool.pending.size(), pending_before);
    uint32_t held = 0;
    for (const c_particle_emitter_handle& emitter : world.particles.emitters)
        held += emitter.get_block()->count.load() > 1 ? 1u : 0u;
    EXPECT_EQ(held, 0u);
    for (const c_water_splash* splash : world.splashes)
        EXPECT_TRUE(splash->released);
}

// A world tearing down may empty its splash list while shots still fly under water: the
// shots only named their splashes, so they fly on without them and end as before.
TEST(projectile_flight, shots_fly_on_when_the_splash_list_is_emptied_under_them)
{
    projectile_flight_world world;
    world.fire(3, 0, {20.0, 1.5, 0.0}, {0.0f, -120.0f, 0.0f});
    world.fire(6, 0, {40.0, 0.5, 0.0}, {0.0f, -600.0f, 0.0f});
    world.step();
    ASSERT_EQ(world.list.projectiles.size(), 2u);
    ASSERT_EQ(world.splashes.size(), 2u);
    world.splashes.release_all(nullptr);
    int steps = 0;
    for (; steps < 700 && world.list.projectiles.size() != 0; ++steps)
        world.step();
    EXPECT_EQ(world.list.projectiles.size(), 0u);
    EXPECT_GT(steps, 100) << "the slow one flew on in the water";
    EXPECT_EQ(world.splashes.size(), 0u) << "a shot already in the water makes no new splash";
}

namespace
{
class projectile_flight_hull : public test_generated_definitions
{
};
} // namespace

// A shot fired below the water of a flooded compartment enters the water on its first step,
// though the sea lies below it; above that water it does not.
TEST_F(projectile_flight_hull, a_shot_inside_a_flooded_compartment_enters_its_water)
{
    auto block = load("01_block");
    c_scene_vehicle_body body;
    // A 4 x 4 x 4 box of blocks around a 2 x 2 x 2 hollow core (body metres 0.125 to 0.625).
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t z = 0; z < 4; ++z)
                if (!(x >= 1 && x <= 2 && y >= 1 && y <= 2 && z >= 1 && z <= 2))
                {
                    ASSERT_TRUE(body.add_component(make_test_component(*block, {x, y, z}).release()));
                }
    vehicle_body_build build;
    body.build_after_load(build, 1);
    ASSERT_EQ(body.hull.get_compartment_count(), 1u);
    c_vehicle_compartment& compartment = *body.hull.get_compartment(0);
    compartment.bottom = 0.125f;
    compartment.top = 0.625f;
    compartment.fill = 0.5f;

    projectile_flight_world world;
    c_scene_vehicle_body* bodies[] = {&body};
    projectile_flight_args args;
    args.physics = &world.physics;
    args.ocean = &world.ocean;
    args.splashes = &world.splashes;
    args.vehicle_bodies = bodies;
    world.fire(3, 0, {0.3, 0.3, 0.375}, {6.0f, 0.0f, 0.0f});
    world.fire(3, 0, {0.3, 0.55, 0.375}, {6.0f, 0.0f, 0.0f});
    world.list.update_flight(args);
    ASSERT_EQ(world.list.projectiles.size(), 2u);
    EXPECT_EQ(world.list.projectiles.get(0).started_inside, 1);
    EXPECT_EQ(world.list.projectiles.get(0).in_water, 1);
    EXPECT_EQ(world.list.projectiles.get(1).started_inside, 1);
    EXPECT_EQ(world.list.projectiles.get(1).in_water, 0);
    EXPECT_EQ(world.splashes.size(), 1u);
}
