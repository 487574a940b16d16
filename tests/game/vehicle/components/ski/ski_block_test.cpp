/*
 * Runs the ski block against a real physics scene, once for its steering input and otherwise for
 * its runner and the ground contacts under it. The fixture builds static ground and a loose body
 * box, and the runner exists only after make_physics, so the steering test does without it.
 * Contact tests put hand-made overlap records in the ski's list, call update_contacts and read
 * back the contacts. Forces and motor settings are checked as events still waiting in the scene's
 * queue, so when the queue is applied decides what a test can find.
 */
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_constraint_events.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/ski/c_scene_vehicle_component_ski.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/host_flag.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using ski_block = c_scene_vehicle_component_ski;

// The generated ski on a body box in a real scene, over static ground whose top is at y 0.
class ski_rig : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        definition = load("ski");
        ski = make_component<ski_block>(*definition);
        ASSERT_NE(ski, nullptr);
        // Binding comes before any test writes input_float; the assert on its node shows that the
        // port was really bound.
        ski->bind_logic_nodes();
        ASSERT_NE(ski->input_float.node, nullptr);
        // The vectors are centre and half extents: -0.5 + 0.5 gives the top at y 0. Zero mass
        // makes this box static, while the 50 of the body box leaves it movable.
        ground = scene.create_box({5.0, -0.5, 5.0}, {20.0f, 0.5f, 20.0f}, 0.0f, 0, 0, false, false);
        body_object = scene.create_box({5.0, 1.0, 5.0}, {0.5f, 0.125f, 0.5f}, 50.0f, 0, 0, false, false);
        scene.apply_queued_events();
        args.physics_object = body_object;
        args.scene = &scene;
        args.island_mass = 1000.0f;
    }

    void TearDown() override
    {
        // The ski's physics goes first, while the body box it was created on still exists.
        ski->destroy_physics(scene);
        scene.destroy_box(body_object);
        scene.destroy_box(ground);
        scene.apply_queued_events();
    }

    // Returns the first queued event of the given type, in queue order, or null if there is none.
    // The event stays in the queue, so look before applying it.
    template <class event_t>
    const event_t* find_event() const
    {
        for (uint32_t i = 0; i < scene.events.size(); ++i)
            if (const auto* found = dynamic_cast<const event_t*>(scene.events.get(i)))
                return found;
        return nullptr;
    }

    void make_physics()
    {
        const mm_vec3 centre{};
        ski->create_physics(scene, body_object, &centre);
        ASSERT_NE(ski->runner, nullptr);
    }

    // An overlap record on the ground at a point relative to the runner's centre.
    mm_physics_ghost_contact ground_record(const mm_vec3& from_centre, const mm_vec3& normal) const
    {
        // The offset is added along world axes, with no turn by the runner's rotation, and in
        // doubles as the transform is.
        const mm_vec3_f64 c = math_mat4_f64_translation(ski->runner->get_transform());
        mm_physics_ghost_contact record;
        record.point = {c.x + from_centre.x, c.y + from_centre.y, c.z + from_centre.z};
        record.normal = normal;
        record.object = ground;
        return record;
    }

    std::unique_ptr<component_definition> definition;
    std::unique_ptr<ski_block> ski;
    world_scene scene;
    mm_physics_scene_object_box* ground = nullptr;
    mm_physics_scene_object_box* body_object = nullptr;
    vehicle_component_update_args args;
};

TEST_F(ski_rig, the_input_steers_against_its_sign_and_a_damaged_ski_keeps_its_angle)
{
    struct steer_case
    {
        float input;
        float steer;
    };
    // The input is clamped to -1..1 and negated: 3 becomes 1 and then -1, -7 becomes 1.
    const steer_case cases[] = {{0.5f, -0.5f}, {3.0f, -1.0f}, {-7.0f, 1.0f}, {0.0f, 0.0f}};
    for (const steer_case& c : cases)
    {
        ski->input_float.value = c.input;
        ski->update_steering();
        EXPECT_EQ(ski->steer, c.steer) << c.input;
    }
    // The last case left steer at 0, so a ski that still steered would show -0.5 here.
    ski->input_float.value = 0.5f;
    ski->damage = 1;
    ski->update_steering();
    EXPECT_EQ(ski->steer, 0.0f);
}

TEST_F(ski_rig, the_spring_motor_holds_the_runner_with_the_square_of_the_strength)
{
    host_flag host(true);
    // Set before make_physics, because the motor event is queued while the physics is created.
    ski->spring_factor = 0.5f;
    make_physics();
    const auto* motor = find_event<mm_physics_scene::event_set_constraint_hinge_power>();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->enable);
    // 0.5 squared is 0.25, and 25 is that share of 100.
    EXPECT_FLOAT_EQ(motor->maximum_impulse, 25.0f);
    EXPECT_EQ(motor->target_velocity, 1.0f);
    // The runner hangs at the hinge point under the block, its mass the nominal 10 kg.
    const mm_vec3_f64 at = math_mat4_f64_translation(ski->runner->get_transform());
    EXPECT_NEAR(at.y, 1.0 + definition->constraint_pos_parent.y, 1e-6);
    EXPECT_EQ(ski->runner->mass, 10.0f);
}

TEST_F(ski_rig, a_sideways_slide_is_cut_to_five_metres_a_second_and_pushed_back)
{
    host_flag host(true);
    make_physics();
    // Applies what creating the ski queued, so the event looked up later comes from
    // update_contacts.
    scene.apply_queued_events();
    // The runner slides at 8 m/s along its side axis (x) over the still ground.
    ski->runner->linear_velocity = {8.0f, 0.0f, 0.0f};
    const mm_vec3 side = ski->get_side_axis(*body_object);
    EXPECT_NEAR(side.x, 1.0f, 1e-6f);
    ski->overlaps.push_back(ground_record({0.0f, -0.2f, 0.0f}, {0.0f, 1.0f, 0.0f}));
    ski->update_contacts(args, side);
    ASSERT_EQ(ski->contacts.size(), 1u);
    const ski_block::contact& touched = ski->contacts.get(0);
    // Negative because it opposes the slide towards +x; the y and z parts stay 0 as the slide has
    // none.
    EXPECT_NEAR(touched.impulse.x, -200.0f, 1e-3f);
    EXPECT_NEAR(touched.impulse.y, 0.0f, 1e-6f);
    EXPECT_NEAR(touched.impulse.z, 0.0f, 1e-6f);
    EXPECT_NEAR(touched.point.y, math_mat4_f64_translation(ski->runner->get_transform()).y - 0.2, 1e-6);
    const auto* on_body = find_event<mm_physics_scene::event_set_impulse_threshold>();
    ASSERT_NE(on_body, nullptr);
    EXPECT_NEAR(on_body->force.x, -1000.0f, 1e-2f);

    // Nothing under the runner next tick: the contact goes.
    ski->overlaps.clear();
    ski->update_contacts(args, side);
    EXPECT_TRUE(ski->contacts.empty());
}

TEST_F(ski_rig, records_of_one_object_join_only_within_the_band_under_the_runner)
{
    host_flag client(false);
    make_physics();
    scene.apply_queued_events();
    const mm_vec3 side{1.0f, 0.0f, 0.0f};
    const float r = definition->wheel_radius;
    struct band_case
    {
        const char* name;
        float second_offset;
        bool joined;
    };
    // The band is 0.6 r either side of the runner's centre plane.
    const band_case cases[] = {
        {"second inside the band", 0.5f * r, true},
        {"second outside the band", 0.7f * r, false},
    };
    for (const band_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each update leaves one record in the list, which would otherwise count in the next case.
        ski->overlaps.clear();
        ski->overlaps.push_back(ground_record({0.0f, -0.2f, 0.0f}, {0.0f, 1.0f, 0.0f}));
        ski->overlaps.push_back(ground_record({c.second_offset, -0.1f, 0.0f}, {1.0f, 0.0f, 0.0f}));
        ski->update_contacts(args, side);
        ASSERT_EQ(ski->contacts.size(), 1u);
        // One record remains either way: the second is merged into the first or dropped.
        EXPECT_EQ(ski->overlaps.size(), 1u);
        const mm_vec3 n = ski->contacts.get(0).normal;
        if (c.joined)
        {
            // The normals (0, 1, 0) and (1, 0, 0) add up to (1, 1, 0), which scaled to length 1
            // gives about 0.707 on each axis.
            EXPECT_NEAR(n.x, std::sqrt(0.5f), 1e-6f);
            EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-6f);
        }
        else
        {
            // The contact from the joined case is still there when this case runs, so exact values
            // also show that its normal is replaced, not blended with the old one.
            EXPECT_EQ(n.x, 0.0f);
            EXPECT_EQ(n.y, 1.0f);
        }
    }
    // A peer that does not host grips nothing itself.
    EXPECT_EQ(find_event<mm_physics_scene::event_set_impulse_threshold>(), nullptr);
}

} // namespace
