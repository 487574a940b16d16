/*
 * Lays a trail of foam patches in a fixed set of slots and checks their number, growth, movement
 * and drawing. Creation sizes the slots from the extent, and each update then ages the live
 * patches and starts new ones at the given sources. The vehicle form takes water effects and a
 * hull velocity, while the animal form takes bare points. A patch that has run its time is only
 * marked inactive, so its slot stays in place and drawing has to skip it.
 */
#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/world/effects/c_foam_trail.h"
#include "tests/support/geometry_vertices.h"
#include "tests/support/vec_expect.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One source per list is enough here; an empty list ticks the trail without starting patches.
mm_queue<hull_water_effect> trail_sources_at(double x)
{
    mm_queue<hull_water_effect> list;
    hull_water_effect e;
    e.x = x;
    list.push_back(e);
    return list;
}

} // namespace

TEST(foam_trail, create_sizes_the_count_and_width_from_the_extent)
{
    // The count is 20 patches a metre, held between 50 and 500: 5 m gives 100 and 20 m gives 400.
    // The 15 m minimum applies to the width alone, or 5 m would give 300 patches. Above 25 m both
    // values stop growing, and a negative extent ends at the minimums.
    struct trail_size_case
    {
        float extent;
        uint32_t count;
        float width;
    };
    // Limit 25 m, minimum extent 15 m, minimum 50 patches, at most 500.
    const trail_size_case cases[] = {
        {0.0f, 50, 15.0f / 25.0f * 1.7f},
        {5.0f, 100, 15.0f / 25.0f * 1.7f},
        {20.0f, 400, 20.0f / 25.0f * 1.7f},
        {100.0f, 500, 1.7f},
        {-3.0f, 50, 15.0f / 25.0f * 1.7f},
    };
    for (const trail_size_case& c : cases)
    {
        SCOPED_TRACE(c.extent);
        c_resource_manager_deferred resources;
        c_foam_trail trail;
        trail.create(c.extent, resources, 500);
        EXPECT_EQ(trail.quads.size(), c.count);
        EXPECT_FLOAT_EQ(trail.width_factor, c.width);
        EXPECT_FALSE(trail.geometry.empty());
        for (const foam_trail_quad& q : trail.quads)
            ASSERT_EQ(q.active, 0);
        trail.release_geometry(resources);
    }
}

// 20 % at birth, (1/m)² × 0.5 + 0.5 after a tick, ((m-1)/m)² × 0.5 + 0.5 on its last tick
// (the drawn age reaching 1.0), then gone.
TEST(foam_trail, a_patch_grows_from_a_fifth_to_full_size_and_then_goes)
{
    mm_srand(3);
    c_resource_manager_deferred resources;
    c_foam_trail trail;
    trail.create(0.0f, resources, 500);
    const std::vector<mm_vec3_f64> point{{5.0, 0.0, 5.0}};
    trail.update(point);
    // A reference to the slot, so the checks below follow the same patch through every update.
    const foam_trail_quad& q = trail.quads.get(0);
    ASSERT_EQ(q.active, 1);
    // The base size and maximum age are drawn at birth, so the expected sizes are worked out from
    // the values this patch got.
    const float base = q.base_half_size[0];
    const float m = float(q.maximum_age);
    EXPECT_GE(q.maximum_age, 35);
    EXPECT_LE(q.maximum_age, 99);
    EXPECT_GE(base, 0.375f * trail.width_factor);
    EXPECT_LE(base, 0.625f * trail.width_factor);
    EXPECT_FLOAT_EQ(q.half_size[0], 0.2f * base);

    trail.update(std::span<const mm_vec3_f64>{});
    EXPECT_FLOAT_EQ(q.half_size[0], base * ((1.0f / m) * (1.0f / m) * 0.5f + 0.5f));
    // The size jumps from 0.2 to just over half on the first tick. The growth term is at most
    // (1/35)² × 0.5, about 0.0004, which is within the tolerance.
    EXPECT_NEAR(q.half_size[1], 0.5f * base, 0.001f * base);

    // Stops one tick short of the end. For a maximum age of 35 the loop leaves the age at 34,
    // where the size is (34/35)² × 0.5 + 0.5, about 0.97 of the base.
    while (q.age + 1 < q.maximum_age)
        trail.update(std::span<const mm_vec3_f64>{});
    EXPECT_EQ(q.active, 1);
    EXPECT_FLOAT_EQ(q.half_size[0], base * (((m - 1) / m) * ((m - 1) / m) * 0.5f + 0.5f));
    trail.update(std::span<const mm_vec3_f64>{});
    // The slot can still be read through the reference; only its active flag has changed.
    EXPECT_EQ(q.active, 0);
    trail.release_geometry(resources);
}

// The vehicle form carries a patch with the hull (6 m/s is 0.1 m a tick, slowing 5 % a tick);
// the animal form leaves it where it began.
TEST(foam_trail, a_vehicle_carries_its_patches_and_an_animal_does_not)
{
    c_resource_manager_deferred resources;
    c_foam_trail vehicle;
    vehicle.create(0.0f, resources, 500);
    vehicle.update(trail_sources_at(0.0), {6.0f, 0.0f, 0.0f});
    // Distances are measured from where the patch was born, which need not be exactly at the
    // source.
    const double start = vehicle.quads.get(0).position.x;
    EXPECT_FLOAT_EQ(vehicle.quads.get(0).velocity.x, 0.1f);
    // The patch moves first and slows afterwards: this tick adds the full 0.1 and the next adds
    // 0.1 × 0.95 = 0.095. The hull still does 6 m/s, but that does not renew the speed of a patch
    // already laid.
    vehicle.update(mm_queue<hull_water_effect>{}, {6.0f, 0.0f, 0.0f});
    EXPECT_NEAR(vehicle.quads.get(0).position.x - start, 0.1, 1e-6);
    vehicle.update(mm_queue<hull_water_effect>{}, {6.0f, 0.0f, 0.0f});
    EXPECT_NEAR(vehicle.quads.get(0).position.x - start, 0.1 + 0.095, 1e-6);

    c_foam_trail animal;
    animal.create(0.0f, resources, 500);
    const std::vector<mm_vec3_f64> point{{0.0, 0.0, 0.0}};
    animal.update(point);
    const mm_vec3_f64 born = animal.quads.get(0).position;
    animal.update(std::span<const mm_vec3_f64>{});
    expect_near(animal.quads.get(0).position, born);
    vehicle.release_geometry(resources);
    animal.release_geometry(resources);
}

TEST(foam_trail, only_live_patches_with_a_face_are_drawn)
{
    c_resource_manager_deferred resources;
    c_foam_trail trail;
    trail.create(0.0f, resources, 500);
    // Taken after creation, so that only vertex updates show up as a difference later.
    const uint32_t made = resources.queued_count();
    trail.update_geometry(resources);
    EXPECT_EQ(resources.queued_count(), made) << "nothing active, no vertex update";

    const std::vector<mm_vec3_f64> point{{2.0, 1.0, 3.0}};
    trail.update(point);
    // A patch of no size: all corners meet, its face has no normal.
    foam_trail_quad& flat = trail.quads.get(1);
    for (mm_vec3& c : flat.corners)
        c = {2.0f, 1.0f, 3.0f};
    // Its corners still form a proper face, so the flag alone must keep this patch out.
    trail.quads.get(2).active = 0;

    foam_trail_geometry_data data(trail.quads.size() * 4, 0);
    // One point starts a patch in every slot within a single update. The flat one and the inactive
    // one are therefore the only two left out: 50 - 2 = 48.
    EXPECT_EQ(trail.write_quads(data), trail.quads.size() - 2);
    // Vertices 4 to 11 belong to slots 1 and 2, four to a slot. They stay zero because the patches
    // after a skipped slot are not moved up to fill the gap.
    for (uint32_t v = 4; v < 12; ++v)
        expect_near(geometry_vertex_position(data, v), {0.0f, 0.0f, 0.0f});
    const foam_trail_quad& live = trail.quads.get(0);
    for (uint32_t j = 0; j < 4; ++j)
        expect_near(geometry_vertex_position(data, j), live.corners[j]);
    // Facing up, age value 0.1 at birth.
    EXPECT_NEAR(std::abs(geometry_vertex_float(data, 0, 24)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(geometry_vertex_float(data, 0, 32), 0.1f);

    // All the live patches go out in one vertex update, however many there are.
    trail.update_geometry(resources);
    EXPECT_EQ(resources.queued_count(), made + 1);
    trail.release_geometry(resources);
}
