#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/vehicle_body_fixtures.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr int32_t water142_labrador = 28;
constexpr int32_t water142_chicken = 4;

// A creature with its bodies over the world's own still sea (its surface at height 0),
// nothing under it but water: away from the physics world's anchor box at the origin.
struct water142_scene
{
    world_scene physics;
    c_scene_ocean sea;
    c_water_splash_list splashes;
    c_scene_object_creature creature;
    creature_water_context water;

    water142_scene(int32_t kind, double y)
    {
        mm_mat4_f64 at = math_mat4_f64_make_identity();
        math_mat4_f64_translation(at) = {6.0, y, 4.0};
        creature.construct(nullptr, at, kind, 1.0f, 9);
        creature.create_physics(physics);
        physics.apply_queued_events();
        water.ocean = &sea;
        water.splashes = &splashes;
    }
    ~water142_scene()
    {
        creature.destroy_physics(physics);
        physics.apply_queued_events();
        splashes.release_all(nullptr);
    }

    float radius() const { return creature.type_info->body_radius * creature.size; }

    // One creature tick with its physics step and the sync after it.
    void tick()
    {
        creature.update(physics, water);
        physics.apply_queued_events();
        physics.step();
        creature.sync_transform_from_body(physics);
    }
};

} // namespace

// Submersion runs from 0 with the centre half a radius above the surface to 1 half a radius
// below; the angular damping is 0.95 up to 1 - deep above it and 0.05 from 1 + deep.
TEST(creature_water, submersion_and_damping_follow_the_height_over_the_sea)
{
    const host_flag host(true);
    water142_scene s(water142_labrador, 0.0);
    const double r = double(s.radius());
    const double deep = 0.8 * r;
    struct water142_height
    {
        double y;
        float submersion;
        float damping;
    };
    for (const water142_height& c : {water142_height{0.5 * r, 0.0f, 0.95f},
                                     {-0.5 * r, 1.0f, 0.95f},
                                     {0.0, 0.5f, 0.95f},
                                     {-3.0, 1.0f, 0.95f},
                                     {1.0 - deep - 0.01, 0.0f, 0.95f},
                                     {1.0 + deep + 0.01, 0.0f, 0.05f},
                                     {1.0, 0.0f, 0.5f}})
    {
        s.creature.place_at(s.physics, {6.0, c.y, 4.0});
        s.creature.update_water(s.physics, s.water);
        EXPECT_NEAR(s.creature.submersion, c.submersion, 1e-5f) << c.y;
        EXPECT_NEAR(s.creature.body->angular_damping, c.damping, 1e-5f) << c.y;
        EXPECT_EQ(s.creature.body->linear_damping, 0.0f);
        EXPECT_EQ(s.creature.water_surface_y, 0.0f);
        EXPECT_FALSE(s.creature.in_vehicle_water);
    }
}

// Dropped from high enough to have been dry for more than 30 ticks, a creature makes one
// splash and feeds it bubbles only in its first 60 ticks in the water; from lower it makes none.
TEST(creature_water, a_creature_falling_into_the_sea_splashes_once_and_feeds_it_60_ticks_at_most)
{
    const host_flag host(true);
    for (const double height : {4.0, 0.9})
    {
        water142_scene s(water142_labrador, height);
        c_water_splash* made = nullptr;
        std::vector<uint32_t> fed_ticks;
        uint32_t bubbles = 0;
        for (int i = 0; i < 200; ++i)
        {
            s.tick();
            if (made == nullptr && s.creature.splash != nullptr)
                made = s.creature.splash;
            if (made != nullptr && made->bubbles.size() > bubbles)
            {
                bubbles = made->bubbles.size();
                fed_ticks.push_back(s.creature.ticks_in_water);
            }
        }
        if (height < 1.0)
        {
            EXPECT_EQ(s.splashes.size(), 0u) << "dry for under 30 ticks";
            continue;
        }
        ASSERT_EQ(s.splashes.size(), 1u);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->released);
        EXPECT_EQ(s.creature.splash, nullptr);
        ASSERT_FALSE(fed_ticks.empty());
        // Counted after each tick's increment: the tick it fell in is the first.
        EXPECT_LE(fed_ticks.back(), 61u);
        // It floats: in the water, not sunk.
        EXPECT_GT(s.creature.submersion, 0.0f);
        EXPECT_LT(s.creature.submersion, 1.0f);
    }
}

// Carried, a creature still measures its depth, but the water neither lifts it nor changes its
// damping nor splashes.
TEST(creature_water, a_carried_creature_measures_its_submersion_and_nothing_more)
{
    const host_flag host(true);
    c_scene_object_character holder(nullptr, 0.0, 0.0, 0.0, 0);
    float rise[2] = {0.0f, 0.0f};
    for (int carried = 0; carried < 2; ++carried)
    {
        water142_scene s(water142_labrador, -1.0);
        s.physics.set_damping(s.creature.body, 0.3f, 0.3f);
        s.physics.set_linear_velocity(s.creature.body, {0.0f, -6.0f, 0.0f});
        s.physics.apply_queued_events();
        s.creature.ticks_out_of_water = 100;
        if (carried != 0)
            s.creature.carrier = &holder;
        s.creature.update_water(s.physics, s.water);
        EXPECT_EQ(s.creature.submersion, 1.0f);
        s.physics.apply_queued_events();
        if (carried != 0)
        {
            EXPECT_EQ(s.creature.body->angular_damping, 0.3f);
            EXPECT_EQ(s.splashes.size(), 0u);
        }
        else
        {
            EXPECT_EQ(s.creature.body->angular_damping, 0.95f);
            EXPECT_EQ(s.splashes.size(), 1u);
        }
        s.physics.step();
        rise[carried] = s.creature.body->linear_velocity.y;
        s.creature.carrier = nullptr;
    }
    EXPECT_GT(rise[0], rise[1] + 0.2f) << "only the free creature is lifted";
}

// A dead creature's ragdoll floats bone by bone; without a sea it sinks away.
TEST(creature_water, a_ragdolled_creature_floats_on_its_bones)
{
    const host_flag host(true);
    c_resource_manager_deferred queue;
    mm_file_system files;
    creature_type_info* row = creature_types_get(water142_labrador);
    row->rig.load_file(queue, files, row->mesh);
    ASSERT_TRUE(row->rig.is_loaded);
    double lowest[2] = {0.0, 0.0};
    for (int with_sea = 0; with_sea < 2; ++with_sea)
    {
        water142_scene s(water142_labrador, 0.2);
        s.creature.init_runtime();
        if (with_sea == 0)
            s.water.ocean = nullptr;
        s.creature.is_alive = false;
        for (int i = 0; i < 240; ++i)
            s.tick();
        ASSERT_TRUE(s.creature.ragdoll_active());
        lowest[with_sea] = 1.0e9;
        for (const c_ragdoll::entry& e : s.creature.ragdoll.entries)
            lowest[with_sea] = std::min(lowest[with_sea], math_mat4_f64_translation(e.body->get_transform()).y);
    }
    row->rig.release_geometry();
    EXPECT_LT(lowest[0], -20.0) << "no sea: it falls";
    EXPECT_GT(lowest[1], -1.0) << "afloat";
}

class creature_water_vehicle : public test_generated_definitions
{
};

// In a flooded compartment of a hull of generated blocks a creature takes that compartment's
// water, not the sea far below, and the water moving with the hull carries it along.
TEST_F(creature_water_vehicle, a_creature_in_a_flooded_compartment_swims_there_and_moves_with_the_hull)
{
    const host_flag host(true);
    auto block = load("01_block");
    c_scene_vehicle_body body;
    // An 8 x 8 x 8 box of blocks around a 6 x 6 x 6 hollow core (body metres 0.125 to 1.625).
    for (int32_t x = 0; x < 8; ++x)
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t z = 0; z < 8; ++z)
            {
                const bool core = x >= 1 && x <= 6 && y >= 1 && y <= 6 && z >= 1 && z <= 6;
                if (!core)
                {
                    ASSERT_TRUE(body.add_component(make_test_component(*block, {x, y, z}).release()));
                }
            }
    vehicle_body_build build;
    body.build_after_load(build, 5);
    ASSERT_EQ(body.hull.get_compartment_count(), 1u);
    mm_vec3 centre;
    body.compute_center_of_mass(centre, body.mass);

    water142_scene s(water142_chicken, 0.875);
    s.creature.place_at(s.physics, {0.875, 0.875, 0.875});
    body.create_physics(s.physics, build.collision_voxels, mm_mat4_f64{});
    s.physics.apply_queued_events();
    ASSERT_NE(body.physics_object, nullptr);
    s.physics.set_linear_velocity(body.physics_object, {2.0f, 0.0f, 0.0f});
    s.physics.apply_queued_events();
    s.physics.copy_results();
    c_vehicle_compartment& compartment = *body.hull.get_compartment(0);
    compartment.bottom = 0.125f;
    compartment.top = 1.625f;
    compartment.fill = 0.5f;
    // The sea lies far below: only the compartment can wet the creature.
    s.water.ocean = nullptr;
    c_scene_vehicle_body* bodies[] = {&body};
    s.water.vehicle_bodies = bodies;

    s.creature.update_water(s.physics, s.water);
    EXPECT_TRUE(s.creature.in_vehicle_water);
    EXPECT_EQ(s.creature.water_body, &body);
    EXPECT_EQ(s.creature.water_compartment, &compartment);
    EXPECT_EQ(s.creature.water_vehicle_id, body.user_record.id);
    EXPECT_FLOAT_EQ(s.creature.water_surface_y, 0.875f);
    EXPECT_FLOAT_EQ(s.creature.submersion, 0.5f);
    s.physics.apply_queued_events();
    s.physics.step();
    // Dragged along with the hull's water: a momentum change of (2 - 0) x 2 x 0.5 in one
    // tick, shared by the body and its two wheels of a tenth of its mass each.
    const float mass = s.creature.type_info->mass * s.creature.size;
    EXPECT_NEAR(s.creature.body->linear_velocity.x, 2.0f / (1.2f * mass), 0.01f);

    // Outside the hull it is dry.
    s.creature.place_at(s.physics, {20.0, 0.875, 20.0});
    s.creature.update_water(s.physics, s.water);
    EXPECT_FALSE(s.creature.in_vehicle_water);
    EXPECT_EQ(s.creature.water_body, nullptr);
    EXPECT_EQ(s.creature.submersion, 0.0f);

    c_resource_manager_deferred deferred;
    body.remove_from_world(deferred, s.physics, nullptr);
    s.physics.apply_queued_events();
}
