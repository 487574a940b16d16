#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/hull/hull_model_forces.h"
#include "game/vehicle/body/hull/water_octree.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using box = std::pair<mm_vec3_s32, mm_vec3_s32>;

// The body's physics record outside any world: the hull reads its mass, gravity, transform
// and velocities.
struct loose_object : mm_physics_scene_object
{
    loose_object(float m, const mm_vec3_f64& at) : mm_physics_scene_object(m, at, 0, 0) {}
};

// One force pass of the body's hull with its centre of mass at the body origin.
void evaluate(hull_fixture& f, mm_physics_scene_object& object, flat_world& world, bool host = true)
{
    mm_aabb_f64 bounds{};
    f.body.get_local_bounds(bounds);
    f.body.hull.prepare_forces(-1000.0f, host, false, world.weather.wind, &object, bounds, object.transform, {}, 0,
                               world.services);
    f.body.hull.compute_forces(world.services);
}

// Records what the sample descent hands over.
struct recording_collector
{
    struct entry
    {
        const c_hull_volume_node* node;
        float fraction;
        bool wet;
    };
    std::vector<entry> entries;

    void add_submerged_node(const c_hull_volume_node& node, const mm_mat4_f64&, float fraction,
                            const body_water_sample&)
    {
        entries.push_back({&node, fraction, true});
    }
    void add_dry_node(const c_hull_volume_node& node, const mm_mat4_f64&) { entries.push_back({&node, 0.0f, false}); }
};

// Water whose bounds say one thing while the grid answers nothing (height 0 everywhere):
// whether a node was decided from the bounds alone or sampled shows in the result.
water_surface_patch bounds_only_water(float low, float high)
{
    water_surface_patch water;
    water.height_min = low;
    water.height_max = high;
    return water;
}

water_surface_patch flat_water(float height)
{
    water_surface_patch water;
    water.flat = 1;
    water.height_min = water.height_max = height;
    return water;
}

mm_mat4_f64 at_height(double y)
{
    mm_mat4_f64 m;
    m.m[13] = y;
    return m;
}

} // namespace

TEST(hull_forces, submerged_voxel_buoyancy_falls_with_mass)
{
    struct row
    {
        float mass;
        double up;
    } rows[] = {{100.0f, 15.625}, {2000.0f, 15.625}, {13500.0f, 10.0 * 1000.0 * 0.015625 / 15.0}, {25000.0f, 7.8125},
                {90000.0f, 7.8125}};
    for (const row& r : rows)
    {
        hull_fixture f;
        f.add(*f.cube, {0, 0, 0});
        f.build();
        flat_world world;
        world.ocean.sea_height = 10.0;
        loose_object object(r.mass, {0.0, 0.0, 0.0});
        evaluate(f, object, world);
        ASSERT_EQ(f.body.hull.simulate, 1);
        // At rest nothing but the buoyancy acts, through the voxel's centre.
        ASSERT_EQ(f.body.hull.forces.size(), 1u) << r.mass;
        const c_hull_force_record& force = f.body.hull.forces.get(0);
        EXPECT_NEAR(force.force.y, r.up, 1e-4) << r.mass;
        EXPECT_NEAR(force.point.y, 0.0, 1e-9);
        // Wholly under water: the damping terms take the whole volume.
        EXPECT_FLOAT_EQ(f.body.hull.damping_angular_base, 0.05f + 0.92f);
    }
}

TEST(hull_forces, hull_that_is_not_simulated_gets_no_buoyancy)
{
    for (bool host : {false, true})
    {
        hull_fixture f;
        f.add(*f.cube, {0, 0, 0});
        f.build();
        flat_world world;
        world.ocean.sea_height = 10.0;
        loose_object object(100.0f, {0.0, 0.0, 0.0});
        mm_aabb_f64 bounds{};
        f.body.get_local_bounds(bounds);
        f.body.hull.prepare_forces(-1000.0f, host, false, {}, &object, bounds, object.transform, {},
                                   host ? uint8_t(1) : uint8_t(0), world.services);
        f.body.hull.compute_forces(world.services);
        EXPECT_EQ(f.body.hull.simulate, 0);
        EXPECT_TRUE(f.body.hull.forces.empty());
        EXPECT_FLOAT_EQ(f.body.hull.damping_linear, 0.4f);
    }
}

TEST(hull_forces, traversal_depths_shrink_with_the_hull)
{
    struct row
    {
        double extent;
        int32_t buoyancy, sample, whole;
    } rows[] = {{1.0, 10, 10, 7}, {8.0, 10, 10, 7}, {8.5, 9, 9, 6}, {40.0, 7, 7, 4}, {200.0, 5, 5, 2},
                {5000.0, 0, 4, 2}, {1.0e9, 0, 4, 2}, {INFINITY, 0, 4, 2}, {NAN, 10, 10, 7}};
    for (const row& r : rows)
    {
        int32_t b = 0, s = 0, w = 0;
        hull_traversal_depths(r.extent, b, s, w);
        EXPECT_EQ(b, r.buoyancy) << r.extent;
        EXPECT_EQ(s, r.sample) << r.extent;
        EXPECT_EQ(w, r.whole) << r.extent;
    }
}

TEST(hull_forces, water_force_on_a_surface_never_exceeds_the_momentum_limit)
{
    struct row
    {
        float mass, speed, area;
    } rows[] = {{10.0f, 5.0f, 1.0f}, {56.0f, 1.0f, 0.0625f}, {1.0e5f, 1.0f, 0.0625f}, {2000.0f, 30.0f, 4.0f}};
    for (const row& r : rows)
    {
        mm_queue<c_hull_force_record> forces;
        hull_force_parameters p;
        p.mass = r.mass;
        p.length = 1.0f;
        p.outer_area = 6.0f;
        p.linear_velocity = {0.0f, -r.speed, 0.0f};
        p.forces = &forces;
        // A bottom face sinking into the water head on.
        hull_surface_water_force(p, r.area, {0.0f, -1.0f, 0.0f}, {}, 1.0f, 0.0f, {0.0f, 1.0f, 0.0f}, {});
        ASSERT_EQ(forces.size(), 1u);
        const mm_vec3_f64& f = forces.get(0).force;
        const double size = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
        const double limit = r.mass * r.speed * 0.5 / 60.0;
        EXPECT_LE(size, limit * (1.0 + 1e-6)) << r.mass;
        EXPECT_GT(f.y, 0.0) << r.mass;
        // Where the limit does not bite, the pressure drag is the whole story (the skin
        // friction runs along the flow, here straight up as well).
        const double raw = (17.0 * r.speed * r.speed + 15.0 * r.speed) * r.area;
        if (raw < limit * 0.5)
        {
            EXPECT_NEAR(size, raw, raw * 0.05) << r.mass;
        }
        else if (raw > limit * 2.0)
        {
            EXPECT_NEAR(size, limit, limit * 1e-5) << r.mass;
        }
    }
}

TEST(hull_forces, air_forces_start_above_fifteen_metres_a_second)
{
    // A face turned into the relative wind, moved through still air or held in a wind.
    struct row
    {
        mm_vec3 velocity, wind;
        bool force;
    } rows[] = {{{14.0f, 0.0f, 0.0f}, {}, false},
                {{0.0f, 0.0f, 0.0f}, {-14.0f, 0.0f, 0.0f}, false},
                {{15.1f, 0.0f, 0.0f}, {}, true},
                {{5.1f, 0.0f, 0.0f}, {-10.0f, 0.0f, 0.0f}, true}};
    const float area = 0.0625f;
    const float length = 1.0f;
    for (const row& r : rows)
    {
        mm_queue<c_hull_force_record> forces;
        hull_force_parameters p;
        p.mass = 100.0f;
        p.length = length;
        p.linear_velocity = r.velocity;
        p.wind = r.wind;
        p.forces = &forces;
        hull_surface_air_force(p, area, {1.0f, 0.0f, 0.0f}, {});
        ASSERT_EQ(forces.size(), r.force ? 1u : 0u) << r.velocity.x;
        if (!r.force)
            continue;
        // Effective air speed 0.1: pressure 0.1 × 0.1² + 0.05 × 0.1, skin friction at 0.1.
        const float te = 0.1f;
        const float friction =
            (20.0f / (length * te * 55248.62f + 10.0f) + 1.5f) * 0.00075f * (1.225f * 0.25f) * area * te * te * 0.2f;
        const float pressure = (0.1f * te * te + 0.05f * te) * area;
        EXPECT_NEAR(forces.get(0).force.x, -(pressure + friction), 1e-5);
        EXPECT_NEAR(forces.get(0).force.y, 0.0, 1e-9);
    }
}

TEST(hull_forces, half_full_compartment_weighs_at_its_centroid)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 2}}});
    f.build();
    ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);
    c_vehicle_compartment& c = *f.body.hull.get_compartment(0);
    c.contents.vol_total = 6.25f;
    c.contents.vol[6] = 6.25f;
    c.fill = 0.5f;
    flat_world world;
    world.ocean.sea_height = -50.0;
    loose_object object(100.0f, {5.0, 2.0, 3.0});
    evaluate(f, object, world, false);
    ASSERT_EQ(f.body.hull.forces.size(), 1u);
    const c_hull_force_record& r = f.body.hull.forces.get(0);
    EXPECT_NEAR(r.force.y, -10.0 * 1000.0 * 0.5 * (12.5 * 0.01 / 10.0) * 2.0, 1e-3);
    EXPECT_NEAR(r.point.x, 0.375, 1e-6);
    EXPECT_NEAR(r.point.y, 0.375, 1e-6);
    EXPECT_NEAR(r.point.z, 0.375, 1e-6);
    // The box's world heights: the outer cells of its surfaces, 0 to 3 voxels up.
    EXPECT_FLOAT_EQ(c.bottom, 2.0f);
    EXPECT_FLOAT_EQ(c.top, 2.75f);
}

TEST(hull_forces, apply_sums_forces_and_torque_and_floors_damping)
{
    hull_fixture f;
    f.add(*f.cube, {0, 0, 0});
    f.build();
    flat_world world;
    world.ocean.sea_height = 10.0;
    loose_object object(100.0f, {0.0, 0.0, 0.0});
    evaluate(f, object, world);
    c_vehicle_hull_model& hull = f.body.hull;
    hull.forces.clear();
    hull.forces.push_back({{1.0, 0.0, 0.0}, {0.0, 10.0, 0.0}});
    hull.forces.push_back({{0.0, 0.0, 2.0}, {3.0, 0.0, 0.0}});
    hull.damping_linear = 0.0f;
    hull.damping_angular_base = 2.0f;
    hull.damping_high_speed = 0.05f;
    mm_physics_scene scene;
    hull.apply_forces(scene, true, 0);
    EXPECT_FLOAT_EQ(hull.summed_force.x, 3.0f);
    EXPECT_FLOAT_EQ(hull.summed_force.y, 10.0f);
    // (1, 0, 0) × (0, 10, 0) + (0, 0, 2) × (3, 0, 0).
    EXPECT_FLOAT_EQ(hull.summed_torque.y, 6.0f);
    EXPECT_FLOAT_EQ(hull.summed_torque.z, 10.0f);
    EXPECT_FLOAT_EQ(object.linear_damping, 0.1f);
    EXPECT_FLOAT_EQ(object.angular_damping, 0.2f);
    EXPECT_NE(hull.last_force.get(), nullptr);
}

// The descents of the record octree, on the displacement of one voxel at the origin.
TEST(hull_forces, water_descents_decide_deep_nodes_whole_and_cut_nodes_by_fraction)
{
    hull_fixture f;
    f.add(*f.cube, {0, 0, 0});
    f.build();
    const mm_record_octree<c_hull_volume_node>& volume = f.body.hull.volume_octree;
    const c_hull_volume_node& root = volume.root();
    const int32_t extent = volume.get_extent();
    ASSERT_FLOAT_EQ(root.weight, 0.015625f);

    // More than 100 m under the lowest water: counted whole without a look at the water
    // (which would say there is none); 50 m under it the water is sampled.
    {
        const water_surface_patch water = bounds_only_water(200.0f, 200.0f);
        water_octree_accumulator deep, shallow;
        water_octree_accumulate_submerged(deep, root, water, at_height(50.0), extent, 0, 10);
        water_octree_accumulate_submerged(shallow, root, water, at_height(150.0), extent, 0, 10);
        EXPECT_FLOAT_EQ(float(deep.weight), 0.015625f);
        EXPECT_NEAR(deep.y / deep.weight, 50.0, 1e-9);
        EXPECT_EQ(shallow.weight, 0.0);
    }
    // Cut in half by the surface: half the weight, and both a wet and a dry hand-over.
    {
        const water_surface_patch water = flat_water(0.0f);
        water_octree_accumulator half;
        water_octree_accumulate_submerged(half, root, water, mm_mat4_f64{}, extent, 0, 10);
        EXPECT_NEAR(half.weight, 0.015625 * 0.5, 1e-9);
        recording_collector collector;
        water_octree_classify(collector, root, water, mm_mat4_f64{}, extent, 0, 7, 10);
        ASSERT_EQ(collector.entries.size(), 2u);
        EXPECT_TRUE(collector.entries[0].wet);
        EXPECT_NEAR(collector.entries[0].fraction, 0.5f, 1e-6f);
        EXPECT_FALSE(collector.entries[1].wet);
        EXPECT_EQ(collector.entries[0].node, collector.entries[1].node);
        // Touching the water from above: nothing at the limit.
        water_octree_accumulator touching;
        water_octree_accumulate_submerged(touching, root, water, at_height(0.125), extent, 0, 10);
        EXPECT_EQ(touching.weight, 0.0);
    }
    // The decide depth holds even far under water: the root is handed over only at 0.
    {
        const water_surface_patch water = flat_water(1000.0f);
        for (int32_t decide : {0, 3, 10})
        {
            recording_collector collector;
            water_octree_classify(collector, root, water, mm_mat4_f64{}, extent, 0, decide, 10);
            ASSERT_EQ(collector.entries.size(), 1u) << decide;
            EXPECT_TRUE(collector.entries[0].wet);
            EXPECT_EQ(collector.entries[0].node == &root, decide == 0) << decide;
            EXPECT_EQ(collector.entries[0].node->depth, decide == 0 ? 0 : decide - 1) << decide;
        }
    }
    // Above the highest water: nothing counts, the classification calls it dry.
    {
        const water_surface_patch water = flat_water(-5.0f);
        water_octree_accumulator dry;
        water_octree_accumulate_submerged(dry, root, water, mm_mat4_f64{}, extent, 0, 10);
        EXPECT_EQ(dry.weight, 0.0);
        recording_collector collector;
        water_octree_classify(collector, root, water, mm_mat4_f64{}, extent, 0, 0, 10);
        ASSERT_EQ(collector.entries.size(), 1u);
        EXPECT_FALSE(collector.entries[0].wet);
    }
}

// A bottom surface slamming into the water at the waterline planes and throws spray, at
// whatever height the sea and the body are: the depth is the surface's own under the water.
TEST(hull_forces, planing_surface_throws_spray_at_any_sea_height)
{
    for (double sea : {0.0, 100.0, -40.0})
    {
        mm_queue<c_hull_force_record> forces;
        mm_queue<hull_water_effect> splashes, wakes, sprays;
        hull_force_parameters p;
        p.mass = 100.0f;
        p.length = 1.0f;
        p.outer_area = 6.0f;
        p.linear_velocity = {0.0f, -4.0f, 0.0f};
        p.position = {0.0, sea, 0.0};
        p.forces = &forces;
        p.splashes = &splashes;
        p.wakes = &wakes;
        p.sprays = &sprays;
        hull_surface_water_force(p, 0.0625f, {0.0f, -1.0f, 0.0f}, {0.0f, -0.1f, 0.0f}, 0.5f, float(sea) - 0.05f,
                                 {0.0f, 1.0f, 0.0f}, {});
        EXPECT_EQ(splashes.size(), 1u) << sea;
        ASSERT_EQ(sprays.size(), 1u) << sea;
        EXPECT_FLOAT_EQ(sprays.get(0).magnitude, 0.8f);
        EXPECT_NEAR(sprays.get(0).y, sea - 0.05, 1e-4);
        EXPECT_TRUE(wakes.empty());
        ASSERT_EQ(forces.size(), 1u);
        EXPECT_GT(forces.get(0).force.y, 0.0);
    }
}

// A body inside a compartment of another floats on that compartment's water level.
TEST(hull_forces, contained_body_floats_on_the_containing_water_level)
{
    for (float level : {5.0f, -5.0f})
    {
        hull_fixture f;
        f.add(*f.cube, {0, 0, 0});
        f.build();
        flat_world world;
        world.ocean.sea_height = -100.0;
        loose_object object(100.0f, {0.0, 0.0, 0.0});
        mm_aabb_f64 bounds{};
        f.body.get_local_bounds(bounds);
        f.body.hull.prepare_forces(level, true, true, {}, &object, bounds, object.transform, {}, 0, world.services);
        f.body.hull.compute_forces(world.services);
        EXPECT_EQ(f.body.hull.forces.size(), level > 0.0f ? 1u : 0u);
        if (level > 0.0f)
        {
            EXPECT_NEAR(f.body.hull.forces.get(0).force.y, 15.625, 1e-4);
        }
    }
}

// The drawing twin of the classification hands the same nodes, wet and dry, to the
// visitor's drawing operations.
TEST(hull_forces, debug_classification_draws_what_the_classification_hands_over)
{
    struct drawing_recorder
    {
        recording_collector drawn;
        void draw_submerged(const c_hull_volume_node& node, const mm_mat4_f64& m)
        {
            drawn.add_submerged_node(node, m, 0.0f, body_water_sample{});
        }
        void draw_emerged(const c_hull_volume_node& node, const mm_mat4_f64& m) { drawn.add_dry_node(node, m); }
    };
    hull_fixture f;
    f.add_box({0, 0, 0}, {1, 1, 1});
    f.build();
    const mm_record_octree<c_hull_volume_node>& volume = f.body.hull.volume_octree;
    const water_surface_patch water = flat_water(0.1f);
    recording_collector plain;
    drawing_recorder drawing;
    water_octree_classify(plain, volume.root(), water, mm_mat4_f64{}, volume.get_extent(), 0, 2, 10);
    water_octree_debug_classify(drawing, volume.root(), water, mm_mat4_f64{}, volume.get_extent(), 0, 2, 10);
    ASSERT_FALSE(plain.entries.empty());
    ASSERT_EQ(drawing.drawn.entries.size(), plain.entries.size());
    for (size_t i = 0; i < plain.entries.size(); ++i)
    {
        EXPECT_EQ(drawing.drawn.entries[i].node, plain.entries[i].node);
        EXPECT_EQ(drawing.drawn.entries[i].wet, plain.entries[i].wet);
    }
}
