#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"
#include "tests/support/host_flag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using box = std::pair<mm_vec3_s32, mm_vec3_s32>;

// Away from the world's anchor box at the origin.
constexpr double away = 50.0;

// The body frame in the world: the physics object sits at the centre of mass.
mm_mat4_f64 body_transform(const mm_physics_scene_object& object, const mm_vec3& centre_of_mass)
{
    mm_mat4_f64 m = object.transform;
    const mm_vec3_f64 c = math_mat4_f64_rotate_vec3(m, {centre_of_mass.x, centre_of_mass.y, centre_of_mass.z});
    m.m[12] -= c.x;
    m.m[13] -= c.y;
    m.m[14] -= c.z;
    return m;
}

} // namespace

// A hollow 4 × 4 × 4 box of cubes dropped onto a flat sea from 2 m floats: it comes to rest
// at the draft where the displaced volume carries its weight, within two minutes. (A cube
// of even density at this draft is not stable upright: after about three minutes it rolls
// onto an edge, as it should, and comes to rest again.)
TEST(hull_float, hollow_box_dropped_on_a_flat_sea_settles_at_a_steady_draft)
{
    host_flag host(true);
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 2}}});
    c_scene_vehicle_body& body = f.body;
    // Built as a loaded body is: hull, compartments, centre of mass and merged collision.
    vehicle_body_build build;
    body.build_after_load(build, 1);
    ASSERT_EQ(body.hull.get_compartment_count(), 1u);
    ASSERT_FLOAT_EQ(body.hull.get_hull_volume(), 1.0f);
    collision_voxel_set& set = build.collision_voxels;
    // The group gives a lone body its own mass.
    mm_vec3 centre;
    body.compute_center_of_mass(centre, body.mass);

    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    mm_mat4_f64 start;
    start.m[12] = away;
    start.m[13] = 2.0;
    start.m[14] = away;
    body.create_physics(scene, set, start);
    scene.apply_queued_events();
    ASSERT_NE(body.physics_object, nullptr);
    mm_physics_scene_object& object = *body.physics_object;
    // Kept awake, so that it comes to rest where the water carries it and not where it
    // happened to fall asleep.
    scene.set_sleeping_thresholds(&object, 0.0f, 0.0f);
    scene.apply_queued_events();

    flat_world world;
    mm_aabb_f64 bounds{};
    ASSERT_TRUE(body.get_local_bounds(bounds));
    const uint32_t ticks = 60 * 120;
    double low = HUGE_VAL, high = -HUGE_VAL;
    double lowest = HUGE_VAL;
    for (uint32_t tick = 0; tick < ticks; ++tick)
    {
        body.hull.prepare_forces(-1000.0f, network_is_server(), false, world.weather.wind, &object, bounds,
                                 body_transform(object, body.center_of_mass), body.center_of_mass,
                                 body.no_water_effects, world.services);
        body.hull.compute_forces(world.services);
        body.hull.apply_forces(scene, network_is_server(), body.no_water_effects);
        // Flushed before the step, which applies its queue only after simulating: a tick of
        // delay on the buoyancy pumps this light hull's bobbing faster than the water damps it.
        scene.apply_queued_events();
        scene.step();
        ++world.clock.ticks;
        const double y = math_mat4_f64_translation(object.transform).y;
        lowest = std::min(lowest, y);
        // The last two seconds.
        if (tick >= ticks - 120)
        {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    // It went in and came back up.
    EXPECT_LT(lowest, low);
    // Steady: the centre of mass moves less than a centimetre over two seconds, slowly.
    EXPECT_LT(high - low, 0.01);
    EXPECT_LT(std::fabs(object.linear_velocity.y), 0.02f);
    // Afloat: the water carries the weight, with 0.56 of the hull's volume under water
    // (56 kg at 1000 × 10 / 10 N per m³ of the 1 m³ hull).
    EXPECT_NEAR(body.hull.summed_force.y, body.mass * 10.0f, body.mass * 0.1f);
    const float submerged = (body.hull.damping_angular_base - 0.05f) / 0.92f;
    EXPECT_NEAR(submerged, body.mass * 10.0f / 1000.0f, 0.02f);
    EXPECT_GT(high, -0.5);
    EXPECT_LT(low, 0.5);
    // No water inside: the compartment has no opening.
    EXPECT_EQ(body.hull.get_compartment(0)->contents.vol_total, 0.0f);

    c_resource_manager_deferred resources;
    body.remove_from_world(resources, scene, nullptr);
    scene.apply_queued_events();
}
