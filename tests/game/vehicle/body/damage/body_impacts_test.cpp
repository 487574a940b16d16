#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/body/damage/body_sphere_cells.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "support/emitter_rig.h"
#include "support/positional_pool_fixture.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/hull_fixture.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace
{

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// A row of five plain cubes along x from the origin, with the centre of mass at the origin.
struct cube_row : hull_fixture
{
    cube_row()
    {
        add_box({0, 0, 0}, {4, 0, 0});
        build();
    }
    uint32_t damage(int32_t x) { return body.find_component_at_voxel({x, 0, 0})->damage; }
    c_resource_manager_deferred resources;
    flat_world world;
    c_network_message_sink sink;
};

TEST(body_impacts, sphere_reach_saturates_for_any_radius)
{
    const struct
    {
        float radius;
        int32_t cells;
    } rows[] = {{0.0f, 1}, {0.25f, 2}, {3.9f, 16}, {10.0f, 16}, {1e30f, 16}, {-1e30f, 0}, {inf, 16}, {-inf, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(sphere_radius_voxels(r.radius), r.cells) << r.radius;
    const mm_vec3_s32 far = sphere_centre_voxel({1e30f, -1e30f, 0.4f});
    EXPECT_EQ(far.x, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(far.y, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(far.z, 2);
}

// Damage per block for an impact at the first cube: four per 2000 of impulse, less the
// distance, in thirds, plus one; capped at 50 however hard the hit.
TEST(body_impacts, damage_falls_with_distance_and_stays_capped)
{
    const struct
    {
        float impulse;
        float radius;
        uint32_t damage[5];
        int32_t first_notice;
    } rows[] = {
        {1999.0f, 0.0f, {1, 0, 0, 0, 0}, 1},
        {4000.0f, 1.0f, {3, 3, 3, 2, 2}, 3},
        {1e30f, 1.0f, {50, 50, 50, 50, 50}, 50},
        {3e9f, 1.0f, {50, 50, 50, 50, 50}, 50},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.impulse);
        cube_row f;
        f.body.apply_impact_damage(f.resources, f.world.services, nullptr, {0.0f, 0.0f, 0.0f}, r.impulse, r.radius,
                                   &f.sink, 4, 2);
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(f.damage(x), r.damage[x]) << x;
        ASSERT_FALSE(f.sink.component_damage_notices.empty());
        const component_damage_notice& notice = f.sink.component_damage_notices.get(0);
        EXPECT_EQ(notice.damage_change, r.first_notice);
        EXPECT_EQ(notice.vehicle_id, 4u);
        EXPECT_EQ(notice.body_index, 2u);
        // A second hit on a damaged block adds to it, and still never passes the cap.
        f.body.apply_impact_damage(f.resources, f.world.services, nullptr, {0.0f, 0.0f, 0.0f}, r.impulse, r.radius,
                                   &f.sink, 4, 2);
        EXPECT_LE(f.damage(0), 50u);
    }
}

// Records from peers with no number in them are dropped; those that reach the damage step
// with absurd values leave every block within its range.
TEST(body_impacts, records_that_are_not_numbers_are_dropped)
{
    cube_row f;
    const float bad[] = {nan, inf, -inf};
    for (float b : bad)
    {
        f.body.queue_impact(0, {b, 0.0f, 0.0f}, {}, 100.0f, 0.0f, 0);
        f.body.queue_impact(0, {}, {}, b, 0.0f, 0);
        f.body.queue_impact(0, {}, {}, 100.0f, b, 0);
        f.body.queue_impact(1, {}, {0.0f, b, 0.0f}, 100.0f, 0.0f, 0);
    }
    EXPECT_TRUE(f.body.impacts.empty());
    f.body.queue_impact(0, {1e30f, -1e30f, 1e30f}, {}, 1e30f, 1e30f, 1);
    EXPECT_EQ(f.body.impacts.size(), 1u);
    f.body.apply_impact_damage(f.resources, f.world.services, nullptr, {1e30f, 0.0f, 0.0f}, 1e30f, 1e30f, &f.sink, 1,
                               0);
    f.body.apply_impact_damage(f.resources, f.world.services, nullptr, {0.0f, 0.0f, 0.0f}, nan, 1.0f, &f.sink, 1, 0);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(f.damage(x), 0u);
    f.body.repair_in_sphere(f.resources, f.world.services, nullptr, nullptr, {}, {0, 0, 0}, 1000, nan, &f.sink, 1, 0);
    f.body.repair_in_sphere(f.resources, f.world.services, nullptr, nullptr, {}, {2147483647, 0, -2147483647 - 1},
                            1000, 1e30f, &f.sink, 1, 0);
    EXPECT_TRUE(f.sink.component_damage_notices.empty());
}

// A hull hit, queued on a body that has no physics object: the struck block's
// "phys_collision_dampen" comes off the impulse before the damage step, and an igniting hit
// lights every surface the hull holds at the struck voxel (the end cube's six faces), whether
// or not any impulse is left.
TEST(body_impacts, hull_hits_are_dampened_and_ignite_without_a_physics_object)
{
    const struct
    {
        float impulse;
        float dampen;
        uint8_t ignites;
        uint32_t damage;
        uint32_t fires;
    } rows[] = {
        {2500.0f, 0.0f, 0, 2, 0},
        {2500.0f, 600.0f, 0, 1, 0},
        {2500.0f, 600.0f, 1, 1, 6},
        {500.0f, 600.0f, 1, 0, 6},
        {500.0f, 600.0f, 0, 0, 0},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.impulse << " less " << r.dampen << ", ignites " << int(r.ignites));
        cube_row f;
        f.cube->phys_collision_dampen = r.dampen;
        ASSERT_EQ(f.body.physics_object, nullptr);
        mm_physics_scene scene;
        f.body.queue_impact(0, {0.0f, 0.0f, 0.0f}, {}, r.impulse, 0.0f, r.ignites);
        f.body.handle_impacts(scene, f.resources, f.world.services, nullptr, &f.sink, 3, 1);
        EXPECT_TRUE(f.body.impacts.empty());
        EXPECT_EQ(f.damage(0), r.damage);
        EXPECT_EQ(f.damage(1), 0u);
        EXPECT_EQ(f.sink.component_damage_notices.size(), r.damage > 0 ? 1u : 0u);
        EXPECT_EQ(f.body.fires.active.size(), r.fires);
    }
}

class body_impact_sounds : public positional_pool_fixture, public testing::Test
{
};

// While the crash cooldown runs a hit damages without a sound.
TEST_F(body_impact_sounds, a_second_hit_in_the_cooldown_damages_silently)
{
    cube_row f;
    const c_audio_sound sound = tone("crash.wav", 6000);
    for (uint32_t i = 0; i < 4; ++i)
    {
        f.body.crash_sounds_small[i] = sound;
        f.body.crash_sounds_large[i] = sound;
    }
    f.body.apply_impact_damage(f.resources, f.world.services, &pool, {}, 1999.0f, 0.0f, &f.sink, 1, 0);
    EXPECT_EQ(pool.pending.size(), 1u);
    EXPECT_EQ(f.body.crash_sound_cooldown, 10);
    f.body.crash_sound_cooldown = 9;
    f.body.apply_impact_damage(f.resources, f.world.services, &pool, {}, 1999.0f, 0.0f, &f.sink, 1, 0);
    EXPECT_EQ(pool.pending.size(), 1u);
    EXPECT_EQ(f.damage(0), 2u);
}

// Repair lowers damage without wrapping, reports the change and closes the breach.
TEST(body_impacts, repair_reports_the_change_and_the_breach_closes_next_tick)
{
    cube_row f;
    c_scene_vehicle_component_base* block = f.body.find_component_at_voxel({0, 0, 0});
    block->damage = 7;
    auto* breach = new vehicle_body_breach();
    breach->find_or_add_member(-1).holes.push_back({{0, 0, 0}, {0, 1, 0}});
    breach->find_or_add_member(0).holes.push_back({{0, 0, 0}, {0, -1, 0}});
    EXPECT_EQ(&breach->find_or_add_member(-1), breach->members.get(0));
    f.body.breaches.push_back_owned(breach);
    f.body.update_breaches(f.world.services, 1);
    EXPECT_EQ(f.body.breaches.size(), 1u);
    f.body.repair_in_sphere(f.resources, f.world.services, nullptr, nullptr, {1.0, 2.0, 3.0}, {0, 0, 0}, 1000, 0.0f,
                            &f.sink, 5, 1);
    EXPECT_EQ(block->damage, 0u);
    ASSERT_EQ(f.sink.component_damage_notices.size(), 1u);
    EXPECT_EQ(f.sink.component_damage_notices.get(0).damage_change, -7);
    EXPECT_EQ(f.world.particles.lights.size(), 1u);
    EXPECT_EQ(f.world.particles.streak_count, 10u);
    f.body.update_breaches(f.world.services, 1);
    EXPECT_TRUE(f.body.breaches.empty());
    // Nothing left to repair: no light, no notice.
    f.body.repair_in_sphere(f.resources, f.world.services, nullptr, nullptr, {}, {0, 0, 0}, 1000, 0.0f, &f.sink, 5, 1);
    EXPECT_EQ(f.sink.component_damage_notices.size(), 1u);
    EXPECT_EQ(f.world.particles.lights.size(), 1u);
}

// A hollow box below the sea, holed in its wall: the sea comes in through every hole face,
// 0.0003 each per tick, until the hold is full.
TEST(body_impacts, the_sea_fills_a_holed_compartment_by_its_hole_faces)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 3}, {{{1, 1, 1}, {2, 2, 2}}});
    f.build();
    ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);
    f.body.compute_center_of_mass(f.body.center_of_mass, f.body.mass);
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    collision_voxel_set set;
    f.body.collect_collision_voxels(set);
    set.merge_regions();
    mm_mat4_f64 start;
    math_mat4_f64_translation(start) = {50.0, -10.0, 50.0};
    f.body.create_physics(scene, set, start);
    scene.apply_queued_events();
    c_vehicle_compartment& hold = *f.body.hull.get_compartment(0);
    hold.bottom = -11.0f;
    hold.top = -10.0f;
    flat_world world;
    c_resource_manager_deferred resources;
    // The middle of the -x wall, relative to the centre of mass.
    const mm_vec3 wall = {0.0f - f.body.center_of_mass.x, 1.0f * 0.25f - f.body.center_of_mass.y,
                          1.0f * 0.25f - f.body.center_of_mass.z};
    f.body.apply_impact_damage(resources, world.services, nullptr, wall, 100.0f, 0.25f, nullptr, 1, 0);
    ASSERT_EQ(f.body.breaches.size(), 1u);
    vehicle_body_breach& breach = *f.body.breaches.get(0);
    const vehicle_breach_member* outside = nullptr;
    for (const vehicle_breach_member* m : breach.members)
        if (m->key == -1)
            outside = m;
    ASSERT_NE(outside, nullptr);
    const uint32_t holes = outside->holes.size();
    EXPECT_GT(holes, 0u);
    f.body.update_breaches(world.services, 1);
    EXPECT_NEAR(hold.contents.vol[6], float(holes) * 0.0003f, 1e-7f);
    EXPECT_NEAR(hold.contents.vol_total, float(holes) * 0.0003f, 1e-7f);
    // Full: nothing more comes in.
    hold.contents.vol[6] = hold.capacity();
    hold.contents.update_total();
    f.body.update_breaches(world.services, 1);
    EXPECT_FLOAT_EQ(hold.contents.vol_total, hold.capacity());
    f.body.remove_from_world(resources, scene, nullptr);
    scene.apply_queued_events();
}

class body_rotor_hits : public test_generated_definitions
{
};

// A hit on a rotor knocks off the blade it struck and rebuilds the blade body.
TEST_F(body_rotor_hits, a_rotor_hit_removes_one_blade_and_rebuilds_the_blade_body)
{
    auto definition = load("rotor_bladed");
    emitter_rig rig(*definition);
    rig.enter({0.0, 5.0, 0.0}, true);
    c_scene_vehicle_component_force_emitter& e = *rig.emitter;
    ASSERT_NE(e.blade_body, nullptr);
    const uint32_t present = e.get_blade_count_present();
    const mm_vec3 at = {-rig.body.center_of_mass.x, -rig.body.center_of_mass.y, -rig.body.center_of_mass.z};
    // Straight along +z of the rotor plane from its centre.
    const mm_vec3 hit = {-e.blade_centre.x, -e.blade_centre.y, 0.5f - e.blade_centre.z};
    rig.body.queue_impact(1, at, hit, 3000.0f, 0.0f, 0);
    rig.body.handle_impacts(rig.scene, rig.resources, rig.world.services, nullptr, nullptr, 1, 0);
    rig.scene.apply_queued_events();
    EXPECT_TRUE(rig.body.impacts.empty());
    EXPECT_EQ(e.get_blade_count_present(), present - 1);
    ASSERT_NE(e.blade_body, nullptr);
    EXPECT_EQ(uint32_t(e.blade_body->compound->getNumChildShapes()), present - 1);
    EXPECT_EQ(rig.world.particles.effects.size(), 2u);
    // A hit at the rotor's very centre finds no blade.
    rig.body.queue_impact(1, at, {-e.blade_centre.x, -e.blade_centre.y, -e.blade_centre.z}, 3000.0f, 0.0f, 0);
    rig.body.handle_impacts(rig.scene, rig.resources, rig.world.services, nullptr, nullptr, 1, 0);
    EXPECT_EQ(e.get_blade_count_present(), present - 1);
}

// Which blade a hit knocks off: blade i sits at the angle π − (i + 1) × 2π / n from (0, 1)
// in the rotor plane, so the hit's angle, rounded to the nearest blade, names it. Most
// angles lie 10 degrees off a blade's own; 100 degrees on two blades is nearest blade 1.
TEST_F(body_rotor_hits, a_hit_knocks_off_the_blade_at_its_angle)
{
    const struct
    {
        uint32_t blades;
        float degrees;
        uint32_t blade;
    } rows[] = {
        {2, 10.0f, 0},   {2, -170.0f, 1}, {2, 100.0f, 1},                                   //
        {3, 70.0f, 0},   {3, -50.0f, 1},  {3, 170.0f, 2},                                   //
        {5, 118.0f, 0},  {5, 46.0f, 1},   {5, -26.0f, 2},  {5, -98.0f, 3}, {5, -170.0f, 4}, //
    };
    auto definition = load("rotor_bladed");
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.blades << " blades, " << r.degrees << " degrees");
        emitter_rig rig(*definition);
        rig.emitter->blade_count = r.blades;
        rig.enter({0.0, 5.0, 0.0}, true);
        c_scene_vehicle_component_force_emitter& e = *rig.emitter;
        ASSERT_NE(e.blade_body, nullptr);
        const float a = r.degrees * float(M_PI) / 180.0f;
        // v = hit vector + blade centre = half a metre along the angle.
        const mm_vec3 v = {-0.5f * std::sin(a), 0.0f, 0.5f * std::cos(a)};
        const mm_vec3 hit = {v.x - e.blade_centre.x, v.y - e.blade_centre.y, v.z - e.blade_centre.z};
        const mm_vec3 at = {-rig.body.center_of_mass.x, -rig.body.center_of_mass.y, -rig.body.center_of_mass.z};
        rig.body.queue_impact(1, at, hit, 3000.0f, 0.0f, 0);
        rig.body.handle_impacts(rig.scene, rig.resources, rig.world.services, nullptr, nullptr, 1, 0);
        rig.scene.apply_queued_events();
        const uint32_t all = (1u << r.blades) - 1u;
        EXPECT_EQ(e.active_rotors & all, all & ~(1u << r.blade));
    }
}

} // namespace
