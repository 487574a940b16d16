/*
 * Checks that shortcuts in the hull's water code change no result. The same hull is posed in a
 * wavy sea and descended twice, over the octree records and over their flat copies, and the two
 * outputs are compared exactly. The first test compares what the descents hand over, the second
 * the output of whole force passes, and the third swaps the collector while keeping the descent
 * the same. Comparisons are exact because float sums depend on the order of adding, so a changed
 * visiting order would show up as well.
 */
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/hull/hull_model_forces.h"
#include "game/vehicle/body/hull/water_octree.h"
#include "game/vehicle/body/hull/water_walk.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

// Short crossing waves moving every which way, so that nodes meet the surface at every
// depth and each sample differs.
struct choppy_sea : c_vehicle_world_ocean
{
    // The result depends on x and z alone, so two descents asking at the same place get identical
    // water. The height stays within 0.8 + 0.6 = 1.4 of zero.
    void sample_surface(double x, double z, double& out_height, mm_vec3& out_motion) const override
    {
        out_height = 0.8 * std::sin(0.9 * x + 0.3) + 0.6 * std::cos(0.7 * z - 0.2 * x);
        out_motion = {float(std::cos(x)), float(std::sin(0.5 * z)), float(0.3 * std::cos(x + z))};
    }
};

// Everything a descent hands over, in order.
struct handed_over
{
    // Points at the hull's own node, so comparing pointers shows that both descents reached the
    // very same record and not just an equal one. It holds until the hull is rebuilt.
    const c_hull_sample_node* node;
    bool wet;
    float fraction;
    body_water_sample sample;
};

// Stands in for the force collector: water_octree_classify calls these two methods on whatever it
// is given, and here they only note the order and the values.
struct walk_recorder
{
    std::vector<handed_over> entries;

    void add_submerged_node(const c_hull_sample_node& node, const mm_mat4_f64&, float fraction,
                            const body_water_sample& sample)
    {
        entries.push_back({&node, true, fraction, sample});
    }
    void add_dry_node(const c_hull_sample_node& node, const mm_mat4_f64&)
    {
        // Dry nodes come without a fraction or a sample, so fixed empty values are stored and
        // compare equal on both sides.
        entries.push_back({&node, false, 0.0f, {}});
    }
};

// A hollow box hull with a few walls missing, tilted and lowered into the waves by pose.
struct walk_pose
{
    double pitch, yaw, roll, height;
};

mm_mat4_f64 posed(const walk_pose& p)
{
    // The rotation is written first and the translation last, so the position holds whatever the
    // Euler call puts into that part. Only the height varies between poses; x and z are fixed.
    mm_mat4_f64 m;
    math_mat4_f64_set_euler(m, p.pitch, p.yaw, p.roll);
    math_mat4_f64_translation(m) = {1.7, p.height, -2.3};
    return m;
}

void build_walk_hull(hull_fixture& f)
{
    // The first region hollows the box out and leaves walls one cell thick. The second takes 4 × 6
    // cells out of the top layer at y = 2, and the third 2 × 3 cells out of the wall at x = 5.
    f.add_box({-6, -3, -10}, {5, 2, 9}, {{{-5, -2, -9}, {4, 1, 8}}, {{-2, 2, -3}, {1, 2, 2}}, {{5, 0, 4}, {5, 1, 6}}});
    f.build();
}

} // namespace

// The flat copies must hand over exactly what the records do: the same nodes in the same
// order with the same fractions and samples, and the same buoyancy sums to the last bit.
TEST(water_walk, descents_of_the_flat_copies_match_the_records)
{
    hull_fixture f;
    build_walk_hull(f);
    const c_vehicle_hull_model& hull = f.body.hull;
    // Without these checks the descents could agree merely because there was nothing to walk.
    ASSERT_FALSE(hull.volume_walk.empty());
    ASSERT_FALSE(hull.sample_walk.empty());
    choppy_sea sea;

    // With waves of at most 1.4 and a hull a few metres long, height -30 puts it wholly under
    // water and height 200 wholly above it. The other poses cut through the surface at various
    // angles.
    const walk_pose poses[] = {{0.0, 0.0, 0.0, 0.0},     {0.3, 0.2, -0.1, -0.5}, {-0.6, 1.1, 0.4, 1.2},
                               {1.2, -0.4, 0.9, -1.5},   {0.05, 2.5, -0.3, 0.7}, {0.0, 0.0, 0.0, -30.0},
                               {0.2, 0.1, 0.0, 200.0}};
    // The first number limits the volume descent, the other two the sample descent. The sets run
    // from shallow to deep so that stopping early is compared as well.
    const int32_t limits[][3] = {{10, 7, 10}, {3, 2, 4}, {0, 0, 1}, {6, 4, 6}};
    uint32_t wet = 0, dry = 0, cut = 0;
    for (const walk_pose& p : poses)
    {
        const mm_mat4_f64 transform = posed(p);
        water_surface_patch water;
        // One patch is built for a pose and shared by all descents of that pose, so a difference
        // cannot come from the water.
        water.build(sea, {p.height - 8.0, 0.0, -14.0}, {p.height + 8.0, 0.0, 12.0});
        for (const auto& l : limits)
        {
            SCOPED_TRACE(testing::Message() << "pose at " << p.height << " pitch " << p.pitch << ", limits "
                                            << l[0] << " " << l[1] << " " << l[2]);
            water_octree_accumulator from_records, from_walk;
            // The record version starts at the root and is told its depth, 0; the flat version
            // takes the whole copy and needs no starting depth.
            water_octree_accumulate_submerged(from_records, hull.volume_octree.root(), water, transform,
                                              hull.volume_octree.get_extent(), 0, l[0]);
            water_octree_accumulate_submerged(from_walk, hull.volume_walk, water, transform,
                                              hull.volume_octree.get_extent(), l[0]);
            EXPECT_EQ(from_walk.x, from_records.x);
            EXPECT_EQ(from_walk.y, from_records.y);
            EXPECT_EQ(from_walk.z, from_records.z);
            EXPECT_EQ(from_walk.weight, from_records.weight);

            walk_recorder records, walk;
            water_octree_classify(records, hull.samples.root(), water, transform, hull.samples.get_extent(), 0, l[1],
                                  l[2]);
            water_octree_classify(walk, hull.sample_walk, water, transform, hull.samples.get_extent(), l[1], l[2]);
            // The sizes must agree before the loop indexes both lists with the same counter.
            ASSERT_EQ(walk.entries.size(), records.entries.size());
            for (size_t i = 0; i < walk.entries.size(); ++i)
            {
                const handed_over& a = walk.entries[i];
                const handed_over& b = records.entries[i];
                // Once the node or the wet flag differs, the lists are out of step and the
                // remaining comparisons would mean nothing, so the test stops here.
                ASSERT_EQ(a.node, b.node) << i;
                ASSERT_EQ(a.wet, b.wet) << i;
                EXPECT_EQ(a.fraction, b.fraction) << i;
                EXPECT_EQ(a.sample.height, b.sample.height) << i;
                EXPECT_EQ(a.sample.normal.x, b.sample.normal.x) << i;
                EXPECT_EQ(a.sample.normal.y, b.sample.normal.y) << i;
                EXPECT_EQ(a.sample.normal.z, b.sample.normal.z) << i;
                EXPECT_EQ(a.sample.velocity.x, b.sample.velocity.x) << i;
                EXPECT_EQ(a.sample.velocity.y, b.sample.velocity.y) << i;
                EXPECT_EQ(a.sample.velocity.z, b.sample.velocity.z) << i;
                wet += a.wet ? 1u : 0u;
                dry += a.wet ? 0u : 1u;
                // Counts nodes the surface passes through: they are wet, but with a fraction below
                // 1.
                cut += a.wet && a.fraction < 1.0f ? 1u : 0u;
            }
        }
    }
    // The fixture reached every kind of hand-over.
    EXPECT_GT(wet, 0u);
    EXPECT_GT(dry, 0u);
    // If no node had been cut by the surface, the comparison of fractions would have proved
    // little.
    EXPECT_GT(cut, 0u);
}

// A whole force pass gives the same forces, effects and damping whether it walks the flat
// copies or, with them gone, the records; clear() drops the copies and build() lays them again.
TEST(water_walk, force_pass_is_the_same_over_the_flat_copies_and_the_records)
{
    hull_fixture f;
    build_walk_hull(f);
    c_vehicle_hull_model& hull = f.body.hull;
    flat_world world;
    choppy_sea sea;
    // Replaces the flat world's own ocean for the passes. The services keep a pointer to it, so
    // the sea has to exist as long as they run.
    world.services.ocean = &sea;
    world.weather.wind = {-12.0f, 1.0f, 4.0f};
    mm_aabb_f64 bounds{};
    f.body.get_local_bounds(bounds);

    // Holds copies of one pass's output, because the hull's queues are used again by the next
    // pass.
    struct pass
    {
        std::vector<c_hull_force_record> forces;
        std::vector<hull_water_effect> effects;
        float damping[3];
    };
    auto run = [&](const walk_pose& p) {
        const mm_mat4_f64 transform = posed(p);
        // A new object is made for each pass, so motion or forces from one pose cannot carry over
        // into the next.
        mm_physics_scene_object object(1500.0f, math_mat4_f64_translation(transform), 0, 0);
        object.transform = transform;
        object.linear_velocity = {14.0f, -2.0f, 9.0f};
        object.angular_velocity = {0.2f, -0.3f, 0.1f};
        // This has to come before compute_forces, which takes the motion, wind and transform from
        // what is prepared here.
        hull.prepare_forces(0.0f, true, false, world.weather.wind, &object, bounds, transform, {0.1f, -0.2f, 0.3f},
                            0, world.services);
        hull.compute_forces(world.services);
        pass out;
        for (uint32_t i = 0; i < hull.forces.size(); ++i)
            out.forces.push_back(hull.forces.get(i));
        // The three queues are joined in a fixed order, so equal passes give equal lists.
        for (const mm_queue<hull_water_effect>* q : {&hull.splashes, &hull.wakes, &hull.sprays})
            for (uint32_t i = 0; i < q->size(); ++i)
                out.effects.push_back(q->get(i));
        out.damping[0] = hull.damping_linear;
        out.damping[1] = hull.damping_angular_base;
        out.damping[2] = hull.damping_high_speed;
        return out;
    };
    // A failed ASSERT returns from this lambda and not from the test, which is also why the lambda
    // must return nothing.
    auto expect_same = [](const pass& a, const pass& b) {
        ASSERT_EQ(a.forces.size(), b.forces.size());
        for (size_t i = 0; i < a.forces.size(); ++i)
        {
            EXPECT_EQ(a.forces[i].point.x, b.forces[i].point.x) << i;
            EXPECT_EQ(a.forces[i].point.y, b.forces[i].point.y) << i;
            EXPECT_EQ(a.forces[i].point.z, b.forces[i].point.z) << i;
            EXPECT_EQ(a.forces[i].force.x, b.forces[i].force.x) << i;
            EXPECT_EQ(a.forces[i].force.y, b.forces[i].force.y) << i;
            EXPECT_EQ(a.forces[i].force.z, b.forces[i].force.z) << i;
        }
        ASSERT_EQ(a.effects.size(), b.effects.size());
        for (size_t i = 0; i < a.effects.size(); ++i)
        {
            EXPECT_EQ(a.effects[i].x, b.effects[i].x) << i;
            EXPECT_EQ(a.effects[i].y, b.effects[i].y) << i;
            EXPECT_EQ(a.effects[i].z, b.effects[i].z) << i;
            EXPECT_EQ(a.effects[i].magnitude, b.effects[i].magnitude) << i;
        }
        for (uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(a.damping[k], b.damping[k]) << k;
    };

    const walk_pose poses[] = {{0.3, 0.2, -0.1, -0.5}, {-0.6, 1.1, 0.4, 0.8}, {0.05, 2.5, -0.3, -1.5}};
    std::vector<pass> walked;
    for (const walk_pose& p : poses)
        walked.push_back(run(p));
    // A calm first pose would leave the effect comparison with nothing to compare.
    EXPECT_FALSE(walked[0].effects.empty());

    // With the copies emptied, the same hull goes back to walking its records, while everything
    // else about it stays as it was in the first runs.
    hull.volume_walk.clear();
    hull.sample_walk.clear();
    for (size_t i = 0; i < std::size(poses); ++i)
    {
        SCOPED_TRACE(i);
        expect_same(run(poses[i]), walked[i]);
    }

    hull.clear();
    EXPECT_TRUE(hull.volume_walk.empty());
    EXPECT_TRUE(hull.sample_walk.empty());
    f.build();
    EXPECT_FALSE(hull.volume_walk.empty());
    // One pose is run again to show that the rebuilt hull gives the forces of the first one and
    // not just non-empty copies.
    expect_same(run(poses[1]), walked[1]);
}

// The hull's collector turns each face kind's normal once per descent; the forces, splashes,
// wakes and sprays must be those of turning it at every node, as the per-node functions do.
TEST(water_walk, collector_gives_the_per_node_forces_bit_for_bit)
{
    // The reference: it calls the plain force functions for each node handed over and keeps
    // nothing from one node to the next.
    struct per_node_collector
    {
        hull_force_parameters params;
        void add_submerged_node(const c_hull_sample_node& node, const mm_mat4_f64& transform, float fraction,
                                const body_water_sample& sample)
        {
            hull_sample_water_forces(params, node, transform, fraction, sample.height, sample.normal,
                                     sample.velocity);
        }
        void add_dry_node(const c_hull_sample_node& node, const mm_mat4_f64& transform)
        {
            // Dry nodes give forces only when air is switched on in the parameters.
            if (params.air)
                hull_sample_air_forces(params, node, transform);
        }
    };
    struct outputs
    {
        mm_queue<c_hull_force_record> forces;
        mm_queue<hull_water_effect> splashes, wakes, sprays;
        // Has to be called after the parameters are copied, since the copy would overwrite these
        // pointers. The outputs must stay where they are until the descent is done.
        void attach(hull_force_parameters& p)
        {
            p.forces = &forces;
            p.splashes = &splashes;
            p.wakes = &wakes;
            p.sprays = &sprays;
        }
    };

    hull_fixture f;
    build_walk_hull(f);
    const c_vehicle_hull_model& hull = f.body.hull;
    choppy_sea sea;
    const walk_pose poses[] = {{0.3, 0.2, -0.1, -0.5}, {-0.6, 1.1, 0.4, 0.8}, {1.2, -0.4, 0.9, -1.5}};
    uint32_t forces = 0, effects = 0;
    for (const walk_pose& pose : poses)
    {
        SCOPED_TRACE(pose.height);
        const mm_mat4_f64 transform = posed(pose);
        water_surface_patch water;
        water.build(sea, {pose.height - 8.0, 0.0, -14.0}, {pose.height + 8.0, 0.0, 12.0});
        hull_force_parameters p;
        p.mass = 1500.0f;
        // Derived from the mass, so the mass has to be set first.
        p.heaviness = hull_heaviness(p.mass);
        p.length = 19.0f;
        p.outer_area = 600.0f;
        // Fast enough through the wind for air forces on the dry nodes, spinning for sprays.
        p.linear_velocity = {24.0f, -3.0f, 9.0f};
        p.angular_velocity = {0.4f, -0.3f, 0.2f};
        p.wind = {-12.0f, 1.0f, 4.0f};
        p.centre_of_mass = {0.1f, -0.2f, 0.3f};
        p.position = math_mat4_f64_translation(transform);
        p.air = true;

        outputs cached_out, plain_out;
        // A new collector is used for each pose, because normals turned with one transform are not
        // valid for the next.
        hull_force_collector cached;
        cached.params = p;
        cached_out.attach(cached.params);
        per_node_collector plain;
        plain.params = p;
        plain_out.attach(plain.params);
        water_octree_classify(cached, hull.sample_walk, water, transform, hull.samples.get_extent(), 7, 10);
        // Both descents use the same flat copy, water and limits, so the collector is the one
        // thing that differs.
        water_octree_classify(plain, hull.sample_walk, water, transform, hull.samples.get_extent(), 7, 10);

        ASSERT_EQ(cached_out.forces.size(), plain_out.forces.size());
        for (uint32_t i = 0; i < plain_out.forces.size(); ++i)
        {
            const c_hull_force_record& a = cached_out.forces.get(i);
            const c_hull_force_record& b = plain_out.forces.get(i);
            // Comparing bytes is stricter than ==, which treats 0 and -0 as equal; here they would
            // count as different.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << i;
        }
        forces += plain_out.forces.size();
        // Pairs each cached queue with its plain counterpart, so an effect that lands in the wrong
        // queue is noticed.
        const std::pair<const mm_queue<hull_water_effect>*, const mm_queue<hull_water_effect>*> queues[] = {
            {&cached_out.splashes, &plain_out.splashes},
            {&cached_out.wakes, &plain_out.wakes},
            {&cached_out.sprays, &plain_out.sprays}};
        for (const auto& [a, b] : queues)
        {
            ASSERT_EQ(a->size(), b->size());
            for (uint32_t i = 0; i < b->size(); ++i)
            {
                EXPECT_EQ(a->get(i).x, b->get(i).x) << i;
                EXPECT_EQ(a->get(i).y, b->get(i).y) << i;
                EXPECT_EQ(a->get(i).z, b->get(i).z) << i;
                EXPECT_EQ(a->get(i).direction.x, b->get(i).direction.x) << i;
                EXPECT_EQ(a->get(i).direction.y, b->get(i).direction.y) << i;
                EXPECT_EQ(a->get(i).direction.z, b->get(i).direction.z) << i;
                EXPECT_EQ(a->get(i).magnitude, b->get(i).magnitude) << i;
            }
            effects += b->size();
        }
    }
    // These totals run over all poses and make sure that forces and effects were really produced
    // and compared.
    EXPECT_GT(forces, 0u);
    EXPECT_GT(effects, 0u);
}
