/*
 * Feeds foam particles from a hull's water effect lists or an animal's points and checks how many
 * are born, how they age and which are drawn. Both kinds of update work on one capped queue, so
 * the room left limits what a tick can add. Dead particles leave only from the front of that
 * queue, so some can remain in it and must be skipped when quads are written. The geometry has to
 * be created before it is updated, and it is released at the end.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_foam_particles.h"
#include "tests/support/geometry_vertices.h"
#include "tests/support/vec_expect.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Sources differ only in x. The magnitude matters to the spray cases, where it sets the number of
// particles per source.
mm_queue<hull_water_effect> foam_sources(uint32_t n, float factor)
{
    mm_queue<hull_water_effect> list;
    for (uint32_t i = 0; i < n; ++i)
    {
        hull_water_effect e;
        e.x = double(i);
        e.direction = {0.0f, 1.0f, 0.0f};
        e.magnitude = factor;
        list.push_back(e);
    }
    return list;
}

// Takes up room in the queue so that a case can start close to the cap.
void foam_fill(c_foam_particles& foam, uint32_t count)
{
    while (foam.particles.size() < count)
        foam.particles.push_back(foam_particle_make({}, {}, 100));
}

} // namespace

// What one tick of a hull adds, by speed, source lists and the room left.
TEST(foam_particles, a_hull_tick_adds_foam_by_speed_lists_and_room)
{
    struct foam_case
    {
        const char* name;
        float speed;
        uint32_t splashes, wakes, sprays;
        float spray_factor;
        // Particles in the queue before the tick, followed by the growth expected from that one
        // tick.
        uint32_t already;
        uint32_t added;
    };
    // Each list is rounded down on its own: 2.5 splashes and 12.5 wakes give 2 + 12 = 14, not 15.
    // A spray of factor 40 counts as 10 and gives 20, so two give 40. With 1020 of 1024 places
    // taken, a spray wanting 20 gets 4. At 100 m/s, 1000 splashes ask for 95 × 1000 / 200 = 475
    // but get a third of the 24 free places, 8.
    const foam_case cases[] = {
        // floor(max(0, speed - 5)) drives the first two lists.
        {"at 5 m/s the splashes and wakes give nothing", 5.0f, 100, 100, 0, 1.0f, 0, 0},
        {"slower still nothing", 2.0f, 400, 400, 0, 1.0f, 0, 0},
        {"at 10 m/s: 5 × 100 / 200 + 100 × 5 / 40", 10.0f, 100, 100, 0, 1.0f, 0, 2 + 12},
        // min(floor(min(factor, 10) × 2), room) per spray, at any speed.
        {"a spray of factor 3 gives 6 at rest", 0.0f, 0, 0, 1, 3.0f, 0, 6},
        {"a spray's factor counts up to 10", 0.0f, 0, 0, 2, 40.0f, 0, 40},
        {"a spray is cut to the free room", 0.0f, 0, 0, 1, 10.0f, 1020, 4},
        {"splashes take a third of the room", 100.0f, 1000, 0, 0, 1.0f, 1000, 8},
        {"empty lists add nothing", 100.0f, 0, 0, 0, 1.0f, 0, 0},
    };
    for (const foam_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c_foam_particles foam;
        foam_fill(foam, c.already);
        foam.update_from_hull({c.speed, 0.0f, 0.0f}, foam_sources(c.splashes, 1.0f), foam_sources(c.wakes, 1.0f),
                              foam_sources(c.sprays, c.spray_factor));
        EXPECT_EQ(foam.particles.size(), c.already + c.added);
    }
}

TEST(foam_particles, counts_never_pass_the_cap_however_many_sources)
{
    c_foam_particles foam;
    const auto many = foam_sources(5000, 50.0f);
    for (int tick = 0; tick < 30; ++tick)
    {
        foam.update_from_hull({80.0f, 0.0f, 0.0f}, many, many, many);
        // Checked after every tick, because the lists share the room and a queue already full must
        // take no more on later ticks.
        ASSERT_LE(foam.particles.size(), c_foam_particles::capacity);
    }
    // Shows that the queue really came close to the cap; without this, a hull that made no foam
    // would pass.
    EXPECT_GT(foam.particles.size(), 1000u);
}

TEST(foam_particles, an_animals_points_throw_foam_straight_up)
{
    // The upward speed and the life are drawn at random, so the seed is fixed and the ranges are
    // checked rather than exact values.
    mm_srand(7);
    c_foam_particles foam;
    const std::vector<mm_vec3_f64> points{{1.0, 0.0, 2.0}, {3.0, 0.0, 4.0}};
    // floor(2 × 500 / 200) = 5.
    foam.update_from_points(500.0f, points);
    ASSERT_EQ(foam.particles.size(), 5u);
    for (const foam_particle& p : foam.particles)
    {
        EXPECT_EQ(p.velocity.x, 0.0f);
        EXPECT_EQ(p.velocity.z, 0.0f);
        EXPECT_GE(p.velocity.y, 0.08f);
        EXPECT_LE(p.velocity.y, 0.4f);
        EXPECT_GE(p.life, 10u);
        EXPECT_LE(p.life, 19u);
    }
    // This call still ages the foam, but each life was at least 10, so no particle can die here
    // and the count stays at 5.
    foam.update_from_points(500.0f, {});
    EXPECT_EQ(foam.particles.size(), 5u) << "no points, no new foam";
}

// A spent particle behind a living one waits until it reaches the front.
TEST(foam_particles, ageing_removes_dead_particles_only_from_the_front)
{
    c_foam_particles foam;
    // The first 0 is at the front and is removed. The 3 becomes 2 and now shields those behind it:
    // the second 0 stays at 0 and the 1 drops to 0, both still in the queue.
    for (uint32_t life : {0u, 3u, 0u, 1u})
    {
        foam_particle p;
        p.life = life;
        p.velocity = {1.0f, 0.0f, 0.0f};
        foam.particles.push_back(p);
    }
    // No points and no speed, so the tick only ages and moves what is there.
    foam.update_from_points(0.0f, {});
    ASSERT_EQ(foam.particles.size(), 3u);
    EXPECT_EQ(foam.particles.get(0).life, 2u);
    EXPECT_EQ(foam.particles.get(1).life, 0u);
    EXPECT_EQ(foam.particles.get(2).life, 0u);
    // The step uses the velocity from before the slowing: 1.0 is added first, then the velocity
    // becomes 0.995. The other order would give a position of 0.995.
    EXPECT_DOUBLE_EQ(foam.particles.get(0).position.x, 1.0);
    EXPECT_FLOAT_EQ(foam.particles.get(0).velocity.x, 0.995f);
}

// Size class 5 is an animal's: factor 16, so life 20 spans 0.2 × 16 along R and U.
TEST(foam_particles, a_frame_draws_living_foam_facing_the_camera_and_sends_only_quads)
{
    EXPECT_FLOAT_EQ(c_foam_particles::size_factor(5), 16.0f);
    EXPECT_FLOAT_EQ(c_foam_particles::size_factor(8), 2.0f);
    EXPECT_FLOAT_EQ(c_foam_particles::size_factor(12), 2.0f);

    c_resource_manager_deferred resources;
    c_foam_particles foam;
    foam.create_geometry(resources);
    // Creating the geometry may queue work of its own, so later counts are compared with this one.
    const uint32_t made = resources.queued_count();
    const mm_vec3 up{0.0f, 0.0f, 1.0f};
    const mm_vec3 right{1.0f, 0.0f, 0.0f};
    foam.update_geometry(resources, up, right, {}, 5);
    EXPECT_EQ(resources.queued_count(), made) << "no foam, no vertex update";

    foam_particle p;
    p.position = {10.0, 20.0, 30.0};
    p.life = 20;
    foam.particles.push_back(p);
    // Left with its default values, this particle has no life to draw, so two particles in the
    // queue give one quad.
    foam_particle spent;
    foam.particles.push_back(spent);
    foam_geometry_data data(4 * c_foam_particles::capacity, 0);
    ASSERT_EQ(foam_particles_write_quads(data, foam.particles, up, right, {}, 16.0f, 1024), 1u);
    // Corners run -R, +U, +R, -U around the centre. With U along z and R along x, only those two
    // axes change, by 0.2 × 16 = 3.2.
    expect_near(geometry_vertex_position(data, 0), {10.0f - 3.2f, 20.0f, 30.0f}, 1e-4f);
    expect_near(geometry_vertex_position(data, 1), {10.0f, 20.0f, 30.0f + 3.2f}, 1e-4f);
    expect_near(geometry_vertex_position(data, 2), {10.0f + 3.2f, 20.0f, 30.0f}, 1e-4f);
    expect_near(geometry_vertex_position(data, 3), {10.0f, 20.0f, 30.0f - 3.2f}, 1e-4f);
    // Writing the quads also stores the fade in the particle itself, and the same value goes into
    // the vertex.
    EXPECT_FLOAT_EQ(foam.particles.get(0).fade, 0.5f);
    EXPECT_FLOAT_EQ(geometry_vertex_float(data, 0, 32), 0.5f);

    foam.update_geometry(resources, up, right, {}, 5);
    EXPECT_EQ(foam.quad_count, 1u);
    EXPECT_EQ(resources.queued_count(), made + 1);
    foam.release_geometry(resources);
    EXPECT_TRUE(foam.geometry.empty());
}
