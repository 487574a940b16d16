#include "engine/audio/audio_sound_table.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_constraint_events.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "support/flat_world.h"
#include "support/generated_sounds_fixture.h"
#include "support/host_flag.h"
#include "support/vehicle_group_fixtures.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using bogie = c_scene_vehicle_component_train;

// One bogie of wheel radius 0.5 on a body of its own in a real scene, tied to a rail along
// +z as a peer that does not host sees it, with the squeal in a positional pool on the null
// backend. The body's speed along the rail is set directly, so each tick reads it exactly.
class bogie_tick_rig : public testing::Test, public generated_sounds_fixture
{
protected:
    void SetUp() override
    {
        definition = &parts.define(vehicle_component_type_train, {{0, 0, 0}});
        definition->wheel_radius = 0.5f;
        definition->wheel_suspension_height = 0.5f;
        definition->door_side_dist = 3;
        c_scene_vehicle_body* body = group.add_body(1);
        b = parts.place<bogie>(*body, *definition, {0, 0, 0});
        b->lead = b;
        b->rail_direction = {0.0f, 0.0f, 1.0f};
        b->rail_attached = 1;
        body_object = scene.create_box({5.0, 2.0, 5.0}, {0.5f, 0.5f, 0.5f}, 100.0f, 0, 0, false, false);
        scene.apply_queued_events();

        const uint32_t id = audio_sound_id_of(mm_string("audio/fx4/train_brakes.ogg"));
        ASSERT_LT(id, audio_sound_count);
        bank.slots[id].assign(bank.get_sound(files, mm_string("audio/fx4/train_brakes.ogg")));
        b->assign_sounds(bank, files);
        b->attach_runtime(&pool);

        args.physics_object = body_object;
        args.scene = &scene;
        args.world = &world.services;
        post.physics_object = body_object;
        post.scene = &scene;
    }

    void TearDown() override
    {
        b->detach_runtime();
        if (slider != nullptr)
            scene.destroy_constraint_slider(slider);
        scene.destroy_box(body_object);
        scene.apply_queued_events();
    }

    // Speed t of the rolling wheels: the body moves against the rail direction at t turns a
    // second of the wheel.
    void roll_at(float turns)
    {
        body_object->linear_velocity = {0.0f, 0.0f, -turns * (6.2831855f * 0.5f)};
    }

    void tick()
    {
        b->pre_update(scene, body_object, {}, 1.0f, nullptr);
        b->update(args);
    }

    template <class event_t>
    const event_t* last_event() const
    {
        for (uint32_t i = scene.events.size(); i-- > 0;)
            if (const auto* found = dynamic_cast<const event_t*>(scene.events.get(i)))
                return found;
        return nullptr;
    }

    // A track joint the lead's motor drives.
    void tie_with_slider()
    {
        rail_box = scene.create_box({5.0, 1.0, 5.0}, {0.5f, 0.5f, 0.5f}, 10.0f, 0, 0, false, false);
        scene.apply_queued_events();
        slider = scene.create_constraint_slider(rail_box, scene.anchor, mm_mat4_f64{}, rail_box->get_transform(), false);
        scene.apply_queued_events();
        b->slider = slider;
        b->has_physics = 1;
    }

    test_vehicle_parts parts;
    component_definition* definition = nullptr;
    c_scene_vehicle_group group;
    bogie* b = nullptr;
    world_scene scene;
    flat_world world;
    mm_physics_scene_object_box* body_object = nullptr;
    mm_physics_scene_object_box* rail_box = nullptr;
    mm_physics_constraint* slider = nullptr;
    vehicle_component_update_args args;
    vehicle_component_post_update_args post;
};

// Fully braked the wheels stand, so the slip is the rolling speed: up to 3 turns a second
// the traction weight grows to 1 with the output off; beyond, it drops to a quarter, the
// output comes on, the squeal starts at its level and the sparks fly, twelve streaks a tick
// for three axles.
TEST_F(bogie_tick_rig, slip_beyond_three_turns_quarters_the_weight_and_squeals_and_sparks)
{
    b->input_float.value = 1.0f;
    struct slip_case
    {
        float turns;
        float weight;
        bool output;
        float gain;
        uint32_t streaks;
    };
    const slip_case cases[] = {
        {1.5f, 0.5f, false, 0.0f, 0},
        {3.0f, 1.0f, false, 0.0f, 0},
        {3.01f, 0.25f, true, 0.0005f, 12},
        {23.0f, 0.25f, true, 1.0f, 12},
    };
    for (const slip_case& c : cases)
    {
        SCOPED_TRACE(c.turns);
        roll_at(c.turns);
        const auto* held = static_cast<const flat_world_streak_list*>(b->sparks.get());
        const size_t before = held != nullptr ? held->streaks.size() : 0;
        tick();
        // Weight times twice the radius (1 m).
        EXPECT_FLOAT_EQ(b->drive_weight, c.weight);
        EXPECT_EQ(b->output_bool.value, c.output);
        const c_audio_positional_sound* squeal = b->brake_sound.get();
        EXPECT_EQ(squeal != nullptr, c.gain > 0.0f);
        if (squeal != nullptr)
        {
            EXPECT_NEAR(squeal->gain, c.gain, 1e-6f);
            EXPECT_TRUE(squeal->looping);
            EXPECT_STREQ(squeal->sound.file_name.c_str(), "audio/fx4/train_brakes.ogg");
            EXPECT_EQ(squeal->range_inner, 5.0f);
            EXPECT_EQ(squeal->range_outer, 100.0f);
        }
        const auto* sparks = static_cast<const flat_world_streak_list*>(b->sparks.get());
        EXPECT_EQ(sparks != nullptr ? uint32_t(sparks->streaks.size() - before) : 0u, c.streaks);
    }
    // The first slipping tick started the one squeal that later ticks turned up.
    EXPECT_EQ(pool.pending.size(), 1u);

    // Back below the threshold the squeal stops and the sparks are let go.
    roll_at(1.0f);
    tick();
    EXPECT_FALSE(b->brake_sound.holds_sound());
    EXPECT_EQ(b->sparks.get(), nullptr);
    EXPECT_EQ(pool.pending.size(), 0u);
}

TEST_F(bogie_tick_rig, sparks_leave_the_wheel_contact_points_along_the_slip)
{
    definition->door_side_dist = 1;
    b->input_float.value = 1.0f;
    roll_at(10.0f);
    tick();
    const auto* sparks = static_cast<const flat_world_streak_list*>(b->sparks.get());
    ASSERT_NE(sparks, nullptr);
    ASSERT_EQ(sparks->streaks.size(), 4u);
    // The body at (5, 2, 5), unturned: the points lie a wheel radius plus the height up, 1.03 m
    // either side; the wheels stand while the body runs back, so the sparks fly backward
    // (against the rail), lifted and scattered by at most a tenth.
    const double sides[2] = {5.0 + 1.03, 5.0 - 1.03};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const auto& s = sparks->streaks[i];
        EXPECT_NEAR(s.origin.x, 5.0, 1e-6);
        EXPECT_NEAR(s.origin.y, 2.0 + 0.5 + 0.5, 1e-6);
        EXPECT_NEAR(s.origin.z, sides[i / 2], 1e-6);
        EXPECT_LE(s.direction.z, -0.9f);
        EXPECT_GE(s.direction.y, 0.0f);
        EXPECT_LE(s.direction.y, 0.2f);
        EXPECT_LE(std::fabs(s.direction.x), 0.1f);
        EXPECT_EQ(s.speed, 10.0f);
        EXPECT_EQ(s.width, 2.0f);
        EXPECT_EQ(s.fade, 0.5f);
    }
}

// The world drops a spark list once it empties; a bogie that finds its list dropped asks
// for a new one rather than adding sparks nobody draws.
TEST_F(bogie_tick_rig, a_spark_list_the_world_dropped_is_replaced)
{
    definition->door_side_dist = 1;
    b->input_float.value = 1.0f;
    roll_at(10.0f);
    tick();
    auto* first = static_cast<flat_world_streak_list*>(b->sparks.get());
    ASSERT_NE(first, nullptr);
    tick();
    EXPECT_EQ(b->sparks.get(), first);
    EXPECT_EQ(first->streaks.size(), 8u);
    first->dropped = true;
    tick();
    const auto* second = static_cast<const flat_world_streak_list*>(b->sparks.get());
    EXPECT_NE(second, first);
    ASSERT_EQ(world.particles.streak_lists.size(), 2u);
    EXPECT_EQ(second->streaks.size(), 4u);
    EXPECT_EQ(first->streaks.size(), 8u);
}

TEST_F(bogie_tick_rig, the_brake_holds_on_a_leash_that_shortens_as_the_brake_closes)
{
    roll_at(0.0f);
    // Half brake: the leash is 0.125 m; a bogie 0.3 m past its anchor drags it to 0.125 m and
    // is pulled back with 1000 x 2r per metre of it.
    b->input_float.value = 0.5f;
    // The bogie's point: the body's centre, where its voxel is.
    const mm_vec3_f64 at{5.0, 2.0, 5.0};
    b->brake_anchor = {at.x, at.y, at.z + 0.3};
    tick();
    EXPECT_NEAR(b->brake_anchor.z - at.z, 0.125, 1e-9);
    const auto* pull = last_event<mm_physics_scene::event_set_impulse>();
    ASSERT_NE(pull, nullptr);
    EXPECT_NEAR(pull->force.z, 0.125f * 1000.0f * 1.0f, 1e-3f);
    EXPECT_EQ(pull->relative_position.z, 0.0f);

    // Within the leash the anchor stays and the pull follows the stretch.
    b->brake_anchor = {at.x, at.y, at.z + 0.1};
    tick();
    EXPECT_NEAR(b->brake_anchor.z - at.z, 0.1, 1e-9);
    EXPECT_NEAR(last_event<mm_physics_scene::event_set_impulse>()->force.z, 100.0f, 1e-3f);

    // Full brake: no leash, so nothing to pull; the anchor rides with the bogie.
    scene.apply_queued_events();
    b->input_float.value = 1.0f;
    b->brake_anchor = {at.x, at.y, at.z + 0.3};
    tick();
    EXPECT_EQ(last_event<mm_physics_scene::event_set_impulse>(), nullptr);
    EXPECT_NEAR(b->brake_anchor.z, at.z, 1e-9);

    // Released (brake input 0), the anchor is the bogie's own point.
    b->input_float.value = 0.0f;
    b->brake_anchor = {at.x, at.y, at.z + 0.3};
    tick();
    EXPECT_EQ(b->brake_anchor.z, at.z);
}

TEST_F(bogie_tick_rig, the_lead_drives_its_track_joint_with_the_weighted_wheel_speed)
{
    tie_with_slider();
    // Full brake at speed: the motor holds towards 0 m/s with the traction weight's force.
    b->input_float.value = 1.0f;
    roll_at(2.0f);
    tick();
    b->post_update(post);
    const auto* motor = last_event<mm_physics_scene::event_set_constraint_slider_power>();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->enable);
    EXPECT_NEAR(motor->maximum_force, 2.0f / 3.0f * 60000.0f, 0.5f);
    EXPECT_EQ(motor->target_velocity, 0.0f);

    // A weight below a thousandth switches the motor to no force.
    scene.apply_queued_events();
    b->drive_weight = 0.0005f;
    b->drive_speed = 1.0f;
    b->post_update(post);
    motor = last_event<mm_physics_scene::event_set_constraint_slider_power>();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->enable);
    EXPECT_EQ(motor->maximum_force, 0.0f);
    EXPECT_EQ(motor->target_velocity, 0.0f);

    // Off the rail the wheels only turn: no traction, no squeal.
    b->rail_attached = 0;
    b->slider = nullptr;
    roll_at(10.0f);
    tick();
    EXPECT_EQ(b->drive_weight, 0.0f);
    EXPECT_FALSE(b->brake_sound.holds_sound());
    b->slider = slider;
}

// The wheel angle follows the wheels, slowed by the brake; a bogie of a group of several
// takes the group's speed and phase.
TEST_F(bogie_tick_rig, the_wheels_turn_with_the_rolling_speed_or_the_group_phase)
{
    b->rail_attached = 0;
    roll_at(6.0f);
    tick();
    EXPECT_NEAR(b->wheel_angle, 6.0f / 60.0f * 6.2831855f, 1e-5f);
    EXPECT_NEAR(b->rotation_speed, 6.0f * 0.995f, 1e-5f);
    b->input_float.value = 0.5f;
    tick();
    EXPECT_NEAR(b->wheel_angle, 1.5f * 6.0f / 60.0f * 6.2831855f, 1e-5f);

    train_group set;
    set.member_count = 2;
    set.phase = 2.25f;
    set.speed = 4.0f;
    b->train_group = &set;
    tick();
    EXPECT_NEAR(b->wheel_angle, 0.25f * 6.2831855f, 1e-5f);
    EXPECT_NEAR(b->rotation_speed, 4.0f * 0.995f, 1e-5f);
    b->train_group = nullptr;
}

} // namespace
