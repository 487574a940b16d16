#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/c_scene_vehicle_component_friction_block.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "support/flat_world.h"
#include "support/host_flag.h"
#include "support/vehicle_group_fixtures.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using grip_pad = c_scene_vehicle_component_friction_block;

// A friction block at the centre of a 10 kg body in a real scene, its ray reaching up 0.25 m
// to a box whose underside lies 0.1 m above the block. The body's own record names vehicle
// 3, whose objects the block never grips.
class friction_block_rig : public testing::Test
{
protected:
    void SetUp() override
    {
        definition = &parts.define(vehicle_component_type_friction, {{0, 0, 0}});
        c_scene_vehicle_body* body = group.add_body(1);
        pad = parts.place<grip_pad>(*body, *definition, {0, 0, 0});
        owner.kind = 1;
        owner.id = 3;
        body_object = scene.create_box({5.0, 2.0, 5.0}, {0.125f, 0.125f, 0.125f}, 10.0f, 0, 0, false, false);
        body_object->user_data = &owner;
        scene.apply_queued_events();
        args.physics_object = body_object;
        args.scene = &scene;
        args.world = &world.services;
        args.vehicle_id = 3;
        // Large enough that no impulse here is clamped.
        args.island_mass = 1000.0f;
    }

    void TearDown() override
    {
        scene.destroy_box(body_object);
        if (touched != nullptr)
            scene.destroy_box(touched);
        scene.apply_queued_events();
    }

    void place_touched(float mass)
    {
        touched = scene.create_box({5.0, 2.6, 5.0}, {1.0f, 0.5f, 1.0f}, mass, 0, 0, false, false);
        scene.apply_queued_events();
    }

    // The touched box moved sideways by dx from where it was placed.
    void shift_touched(double dx)
    {
        mm_mat4_f64 m;
        math_mat4_f64_translation(m) = {5.0 + dx, 2.6, 5.0};
        scene.set_transform(touched, m);
        scene.apply_queued_events();
    }

    // The queued impulse on the body and on the touched object; null when none was queued.
    const mm_physics_scene::event_set_impulse_threshold* body_impulse() const
    {
        for (uint32_t i = 0; i < scene.events.size(); ++i)
            if (const auto* found = dynamic_cast<const mm_physics_scene::event_set_impulse_threshold*>(scene.events.get(i)))
                return found;
        return nullptr;
    }

    void tick()
    {
        scene.apply_queued_events();
        pad->update(args);
    }

    mm_vec3_f64 anchor_world() const
    {
        return math_mat4_f64_transform_point(touched->get_transform(), pad->contact_anchor);
    }

    test_vehicle_parts parts;
    component_definition* definition = nullptr;
    c_scene_vehicle_group group;
    grip_pad* pad = nullptr;
    world_scene scene;
    flat_world world;
    physics_user_record owner;
    mm_physics_scene_object_box* body_object = nullptr;
    mm_physics_scene_object_box* touched = nullptr;
    vehicle_component_update_args args;
};

TEST_F(friction_block_rig, anchors_first_then_drags_the_anchor_and_puffs_smoke_on_a_long_slide)
{
    host_flag host(true);
    place_touched(5.0f);
    tick();
    EXPECT_EQ(pad->contact_object, touched);
    EXPECT_NEAR(anchor_world().y, 2.1, 1e-5);
    EXPECT_EQ(body_impulse(), nullptr);

    struct pull_case
    {
        double pull;
        double dragged;
        uint32_t smoke;
    };
    // Each pull from an anchor right above the block.
    const pull_case cases[] = {{0.1, 0.0, 0}, {0.25, 0.05, 0}, {0.35, 0.15, 1}};
    uint32_t puffs = 0;
    for (const pull_case& c : cases)
    {
        SCOPED_TRACE(c.pull);
        pad->contact_anchor = math_mat4_f64_inverse_transform_point(touched->get_transform(), {5.0, 2.1, 5.0});
        shift_touched(c.pull);
        const double carried = anchor_world().x;
        tick();
        EXPECT_NEAR(carried - anchor_world().x, c.dragged, 1e-5);
        puffs += c.smoke;
        const auto* emitter =
            world.particles.emitters.empty() ? nullptr
                                             : static_cast<const flat_world_emitter*>(world.particles.emitters[0].get());
        EXPECT_EQ(emitter != nullptr ? emitter->emit_count : 0u, puffs);
        shift_touched(0.0);
    }
    EXPECT_EQ(world.particles.emitters.size(), 1u);
    EXPECT_EQ(world.particles.emitters[0].get()->effect_index, 6u);
}

// At rest the impulse is the spring alone: 800 x 4 x (0.25 - 0.1) per metre of pull, times
// grip and the lighter mass; a static object lends the body's mass.
TEST_F(friction_block_rig, the_pull_scales_with_grip_and_the_lighter_mass)
{
    host_flag host(true);
    struct mass_case
    {
        float touched_mass;
        float grip;
        float expected;
    };
    const float spring = 0.2f * 800.0f * 0.15f * 4.0f;
    const mass_case cases[] = {
        {5.0f, 1.0f, spring * 5.0f},
        {5.0f, 0.01f, spring * 5.0f * 0.01f},
        {0.0f, 1.0f, spring * 10.0f},
        {50.0f, 1.0f, spring * 10.0f},
    };
    for (const mass_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.touched_mass << " kg, grip " << c.grip);
        place_touched(c.touched_mass);
        pad->grip_factor = c.grip;
        pad->contact_object = nullptr;
        tick();
        shift_touched(0.3);
        tick();
        const auto* impulse = body_impulse();
        ASSERT_NE(impulse, nullptr);
        EXPECT_NEAR(impulse->force.x, c.expected, std::fabs(c.expected) * 1e-3f);
        EXPECT_NEAR(impulse->force.y, 0.0f, 1e-3f);
        EXPECT_NEAR(pad->last_impulse.x, c.expected, std::fabs(c.expected) * 1e-3f);
        scene.apply_queued_events();
        scene.destroy_box(touched);
        touched = nullptr;
        scene.apply_queued_events();
    }
}

TEST_F(friction_block_rig, a_client_tracks_the_anchor_without_impulses_and_lets_go_when_nothing_is_hit)
{
    host_flag client(false);
    place_touched(5.0f);
    tick();
    shift_touched(0.35);
    tick();
    EXPECT_EQ(pad->contact_object, touched);
    EXPECT_NEAR(anchor_world().x, 5.2, 1e-5);
    EXPECT_EQ(scene.events.size(), 0u);

    // Gone out of reach: the contact is let go.
    mm_mat4_f64 far;
    math_mat4_f64_translation(far) = {5.0, 4.0, 5.0};
    scene.set_transform(touched, far);
    tick();
    EXPECT_EQ(pad->contact_object, nullptr);
}

} // namespace
