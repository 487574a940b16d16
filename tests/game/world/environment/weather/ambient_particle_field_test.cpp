/*
 * Checks how weather particles are kept in a 75 m box round the camera, moved, scattered and
 * turned into vertices. The tests fill the lists of a c_ambient_particle_field by hand, or through
 * refill or load, then run update or one of the writers and read back the public fields or the raw
 * bytes. A list's active_count is separate from its size and has to be set too, since update and
 * build_frame go by it.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/environment/weather/c_ambient_particle_field.h"

#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Reads one vector from the raw vertex bytes. A vertex takes 24 bytes, two vectors of 12, so
// attribute 1 of vertex 2 starts at byte 60.
mm_vec3 ambient_test_vertex(const c_ambient_particle_field::particle_geometry_data& data, uint32_t v,
                            uint32_t attribute = 0)
{
    mm_vec3 p;
    std::memcpy(&p, data.vertices.data + v * 24 + attribute * 12, 12);
    return p;
}

// One rain drop, no slant, standing still at `position`.
void ambient_test_single_drop(c_ambient_particle_field& field, const mm_vec3_f64& position)
{
    field.slant = {0.0f, 0.0f, 0.0f};
    field.rain.particles.assign(1, {position, {0.0f, 0.0f, 0.0f}});
    field.rain.active_count = 1;
}

TEST(ambient_particle_field, particles_leaving_the_box_come_back_on_its_far_side)
{
    const mm_vec3_f64 camera{1000.0, 50.0, -300.0};
    // The box reaches 37.5 m each way, so a particle moves by whole multiples of 75: 40 - 75 = -35
    // and 160 - 2 * 75 = 10. Exactly 37.5 or -37.5 still counts as inside.
    struct
    {
        const char* name;
        mm_vec3_f64 offset;
        mm_vec3_f64 expected;
    } cases[] = {
        {"40 m east goes 35 m west", {40.0, 0.0, 0.0}, {-35.0, 0.0, 0.0}},
        {"40 m below goes 35 m above", {0.0, -40.0, 0.0}, {0.0, 35.0, 0.0}},
        {"inside stays", {37.5, -37.5, 10.0}, {37.5, -37.5, 10.0}},
        {"two boxes north", {0.0, 0.0, 160.0}, {0.0, 0.0, 10.0}},
        {"a camera jump far away", {-3.0e9, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    };
    for (const auto& c : cases)
    {
        c_ambient_particle_field field;
        ambient_test_single_drop(field, {camera.x + c.offset.x, camera.y + c.offset.y, camera.z + c.offset.z});
        field.update(camera);
        const mm_vec3_f64 p = field.rain.particles[0].position;
        const mm_vec3_f64 relative{p.x - camera.x, p.y - camera.y, p.z - camera.z};
        // Doubles near 3e9 are about 5e-7 apart, coarser than the 1e-9 tolerance, so this case
        // checks just that x is back in the box; its expected value is not used.
        if (c.offset.x < -1.0e6)
        {
            EXPECT_LE(std::fabs(relative.x), 37.5) << c.name;
            continue;
        }
        expect_near(relative, c.expected, 1e-9);
    }
}

TEST(ambient_particle_field, particles_fall_by_their_velocity_and_the_slant)
{
    c_ambient_particle_field field;
    // Rain and snow take half the slant per update, -0.9 * 0.5 = -0.45, and specks a quarter,
    // -0.225, added to the particle's own velocity.
    field.slant = {-0.9f, 0.0f, 0.4f};
    field.rain.particles.assign(1, {{0.0, 0.0, 0.0}, {0.01f, -5.0f, 0.0f}});
    field.snow.particles.assign(1, {{0.0, 0.0, 0.0}, {0.0f, -0.1f, 0.0f}});
    field.specks.particles.assign(2, {{0.0, 0.0, 0.0}, {0.0f, -0.01f, 0.0f}});
    field.rain.active_count = 1;
    field.snow.active_count = 1;
    field.specks.active_count = 1;
    field.update({0.0, 0.0, 0.0});
    expect_near(field.rain.particles[0].position, {0.01 - 0.45, -5.0, 0.2}, 1e-6);
    expect_near(field.snow.particles[0].position, {-0.45, -0.1, 0.2}, 1e-6);
    expect_near(field.specks.particles[0].position, {-0.225, -0.01, 0.1}, 1e-6);
    // Beyond the active count nothing moves.
    expect_near(field.specks.particles[1].position, {0.0, 0.0, 0.0});
}

TEST(ambient_particle_field, refill_scatters_every_list_through_the_box_from_the_seed)
{
    c_ambient_particle_field a;
    c_ambient_particle_field b;
    // Equal seeds must give equal particles, so each field draws from a generator of its own.
    mm_random ra{5};
    mm_random rb{5};
    a.refill(ra);
    b.refill(rb);
    ASSERT_EQ(a.rain.particles.size(), 4000u);
    ASSERT_EQ(a.snow.particles.size(), 16000u);
    ASSERT_EQ(a.specks.particles.size(), 16000u);
    // Member by member: a particle's four bytes of padding are whatever the copied
    // temporary held, and differ from run to run.
    uint32_t differing = 0;
    for (uint32_t i = 0; i < 16000; ++i)
    {
        const c_ambient_particle_field::particle& pa = a.snow.particles[i];
        const c_ambient_particle_field::particle& pb = b.snow.particles[i];
        if (std::memcmp(&pa.position, &pb.position, sizeof pa.position) != 0 ||
            std::memcmp(&pa.velocity, &pb.velocity, sizeof pa.velocity) != 0)
            ++differing;
    }
    EXPECT_EQ(differing, 0u);
    // refill is given no camera, so the positions are compared with a box centred on the origin.
    for (const c_ambient_particle_field::particle& p : a.rain.particles)
    {
        ASSERT_LE(std::fabs(p.position.x), 37.5);
        ASSERT_LE(std::fabs(p.position.y), 37.5);
        // A maximum below the minimum is allowed: rain falls at 4.64 to 8.83 m per tick.
        ASSERT_LE(p.velocity.y, -4.64f);
        ASSERT_GE(p.velocity.y, -8.83f);
    }
}

TEST(ambient_particle_field, point_groups_start_at_the_rate_and_each_lives_21_updates)
{
    for (uint32_t rate : {0u, 30u})
    {
        c_ambient_particle_field field;
        field.point_group_rate = rate;
        uint32_t started = 0;
        for (int i = 1; i <= 10; ++i)
        {
            const uint32_t before = field.point_groups.size();
            field.update({0.0, 0.0, 0.0});
            // The unsigned difference cannot wrap, as no group reaches its 21st update within
            // these ten.
            started += field.point_groups.size() - before;
            // A rate of 30 starts a group on every second update, so after update 5 the count is 5
            // / 2 = 2.
            EXPECT_EQ(started, rate == 0 ? 0u : uint32_t(i / 2)) << "rate " << rate << ", update " << i;
        }
    }

    c_ambient_particle_field field;
    // At 60 a single update starts one group. Setting the rate to 0 after it keeps others from
    // starting, so the queue empties when this one ends.
    field.point_group_rate = 60;
    const mm_vec3_f64 camera{100.0, 20.0, 30.0};
    field.update(camera);
    field.point_group_rate = 0;
    ASSERT_EQ(field.point_groups.size(), 1u);
    // This reference is for use before the loop below, in which the group leaves the queue.
    const c_ambient_particle_field::point_group& group = field.point_groups.get(0);
    // The identity rotation spreads groups across x and y round the camera.
    EXPECT_LE(std::fabs(group.position.x - camera.x), 37.5);
    EXPECT_LE(std::fabs(group.position.y - camera.y), 37.5);
    EXPECT_EQ(group.position.z, camera.z);
    EXPECT_EQ(group.points[0].life, 19);
    // The update that started the group counts as its first.
    uint32_t lived = 1;
    while (!field.point_groups.empty() && lived < 100)
    {
        field.update(camera);
        ++lived;
    }
    EXPECT_EQ(lived, 21u);
}

TEST(ambient_particle_field, frames_rebuild_only_the_lists_with_active_particles)
{
    c_resource_manager_deferred resources;
    c_ambient_particle_field field;
    field.construct();
    mm_random random{11};
    field.load(resources, random);
    // The count after load is the baseline; the frames below are judged by what they add to it.
    const uint32_t loaded = resources.queued_count();
    EXPECT_GT(loaded, 0u) << "four geometries with their fixed indices";

    field.build_frame(resources, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(resources.queued_count(), loaded) << "nothing active, nothing built";
    field.snow.active_count = 10;
    field.build_frame(resources, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(resources.queued_count(), loaded + 1);
    field.release(resources);
}

TEST(ambient_particle_field, streaks_hang_along_the_fall_and_flakes_face_the_camera)
{
    c_ambient_particle_field field;
    ambient_test_single_drop(field, {1.0, 2.0, 3.0});
    const mm_vec3 dir = field.streak_direction();
    expect_near(dir, {0.0f, -1.0f, 0.0f});
    c_ambient_particle_field::particle_geometry_data rain(6, 0);
    EXPECT_EQ(field.write_rain(rain, dir), 6u);
    // side = dir x z = (-1, 0, 0), up = dir x side = (0, 0, -1); 0.02 m wide, 1.98 m tail.
    const mm_vec3 expected[6] = {{1.02f, 2.0f, 3.0f}, {1.0f, 2.0f, 2.98f}, {0.98f, 2.0f, 3.0f},
                                 {1.0f, 2.0f, 3.02f}, {1.0f, 1.98f, 3.0f}, {1.0f, 3.98f, 3.0f}};
    // Vertices 0 to 3 form a ring 0.02 m round the drop, 4 is the tip 0.02 m ahead and 5 the tail
    // 1.98 m behind. The second attribute of each holds the drop's own position.
    for (uint32_t v = 0; v < 6; ++v)
    {
        expect_near(ambient_test_vertex(rain, v), expected[v], 1e-5f);
        expect_near(ambient_test_vertex(rain, v, 1), {1.0f, 2.0f, 3.0f});
    }

    field.snow.particles.assign(1, {{1.0, 2.0, 3.0}, {}});
    field.snow.active_count = 1;
    c_ambient_particle_field::particle_geometry_data flakes(4, 0);
    EXPECT_EQ(c_ambient_particle_field::write_flakes(flakes, field.snow, 0.5f, {0.0f, 1.0f, 0.0f},
                                                     {1.0f, 0.0f, 0.0f}),
              4u);
    // The corners are centre + up * 0.5, centre - right * 0.5, then the same two with opposite
    // signs, so a flake is a diamond standing on a corner.
    const mm_vec3 corners[4] = {{1.0f, 2.5f, 3.0f}, {0.5f, 2.0f, 3.0f}, {1.0f, 1.5f, 3.0f}, {1.5f, 2.0f, 3.0f}};
    for (uint32_t v = 0; v < 4; ++v)
        expect_near(ambient_test_vertex(flakes, v), corners[v]);

    // There is room for 30 indices, while the comparison below covers the first 24.
    c_ambient_particle_field::particle_geometry_data indices(0, 24 + 6);
    c_ambient_particle_field::write_rain_indices(indices, 1);
    const uint16_t* i = reinterpret_cast<const uint16_t*>(indices.indices.data);
    // Four triangles join the ring to the tip and four to the tail. The tail ones run each ring
    // edge the other way, 1 0 5 against 0 1 4, so that both halves wind alike seen from outside.
    const uint16_t streak[24] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4, 1, 0, 5, 2, 1, 5, 3, 2, 5, 0, 3, 5};
    EXPECT_EQ(std::memcmp(i, streak, sizeof(streak)), 0);
}

} // namespace
