/*
 * Tests the pressure sensor's plunger, a ball on a slider in a real physics world. build puts one
 * block on a fixed body and creates its physics, drop_weight loads the plunger, step advances the
 * world and output_after_tick reads the sensor. The slider position links these: resistance sets
 * the motor that holds the ball out, a weight drives the position negative, and the output follows
 * from it. Drawing and removal are tested on the same rig. Each build replaces the rig, so
 * pointers from an earlier one are dead afterwards.
 */
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include "support/generated_definitions.h"
#include "support/vehicle_block_rig.h"

#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Row i is the block's axis i in body axes.
const int32_t upright[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Up along body +x.
const int32_t on_its_side[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
// Upside down: up along body -y.
const int32_t upside_down[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};

// A pressure sensor (or another logic block) alone on a body that does not move, in a real
// physics world.
class logic_gate_plunger : public test_generated_definitions
{
protected:
    // Starts over with a new rig that holds one block, gives it physics and returns it. The same
    // pointer is kept in gate for the helpers below, so they work on the latest block built.
    c_scene_vehicle_component_logic_gate* build(const std::string& name, uint8_t mirror_flags,
                                                const int32_t* rotation, float resistance = 100.0f)
    {
        // The previous body goes before the definition its blocks use.
        rig.reset();
        definition = load(name, mirror_flags);
        // Mirrored variants draw the meshes of the unmirrored one, as in the library.
        unmirrored = mirror_flags != 0 ? load(name) : nullptr;
        // For a block that is not mirrored this is null.
        definition->variants[0] = unmirrored.get();
        rig = std::make_unique<vehicle_block_rig>();
        gate = rig->add<c_scene_vehicle_component_logic_gate>(*definition, {4, 8, 12}, rotation);
        // Set before create_physics, because the slider's motor is expected to carry this value as
        // soon as it is built.
        gate->tuning_for_write().pressure_sensor_resistance = c_editable_float::construct_from_value(resistance);
        // A body of no mass stays where it is put.
        rig->body.compute_center_of_mass(rig->body.center_of_mass, rig->body.mass);
        // The call above fills in the mass, so the zero has to be written after it; in the other
        // order it would be overwritten.
        rig->body.mass = 0.0f;
        collision_voxel_set set;
        rig->body.collect_collision_voxels(set);
        set.merge_regions();
        mm_mat4_f64 at;
        math_mat4_f64_translation(at) = {10.0, 20.0, -30.0};
        rig->body.create_physics(rig->scene, set, at);
        // Carries out what creating the physics has queued, before the tests read or step the
        // world.
        rig->scene.apply_queued_events();
        // update_args has to follow each new body, since output_after_tick passes it to the
        // block's update.
        rig->update_args.physics_object = rig->body.physics_object;
        rig->update_args.center_of_mass = rig->body.center_of_mass;
        return gate;
    }

    // Takes the block's position relative to the body's centre of mass and carries it into the
    // world with the physics object's transform, in doubles.
    mm_vec3_f64 block_centre() const
    {
        const mm_vec3 p = gate->get_body_position(rig->body.center_of_mass);
        return math_mat4_f64_transform_point(rig->body.physics_object->get_transform(), {p.x, p.y, p.z});
    }

    // The result is in world axes, not block axes, so a block on its side has its offset along x.
    // Needs a block that has a plunger and a body with physics.
    mm_vec3_f64 plunger_offset() const
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(gate->sensing().pressure_plunger->get_transform());
        const mm_vec3_f64 centre = block_centre();
        return {at.x - centre.x, at.y - centre.y, at.z - centre.z};
    }

    // A box that only moves up and down, dropped onto the top of the plunger.
    void drop_weight(float mass)
    {
        const mm_vec3_f64 centre = block_centre();
        // From the block's centre: 0.25 to the ball's centre, 0.125 for its radius, 0.1 for the
        // box and a gap of 0.01, so the box starts 0.485 up. This fits plungers that point up in
        // the world.
        const mm_vec3_f64 top = {centre.x, centre.y + 0.25 + 0.125 + 0.1 + 0.01, centre.z};
        mm_physics_scene_object_box* box = rig->scene.create_box(top, {0.1f, 0.1f, 0.1f}, mass, 0, 0, false, true);
        // With turning locked and movement left to y alone, the box cannot tip or slide off the
        // round ball.
        rig->scene.set_angular_factor(box, 0.0f);
        rig->scene.set_linear_factor(box, {0.0f, 1.0f, 0.0f});
        rig->scene.apply_queued_events();
    }

    void step(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            rig->scene.apply_queued_events();
            rig->scene.step();
        }
    }

    // Runs one update of the block without stepping the world, so the output belongs to the slider
    // position of the last step.
    bool output_after_tick()
    {
        gate->update(rig->update_args);
        return gate->output_bool.value;
    }

    std::unique_ptr<component_definition> definition;
    std::unique_ptr<component_definition> unmirrored;
    // Declared after the definitions so that it is destroyed before them, the same order build
    // keeps by hand.
    std::unique_ptr<vehicle_block_rig> rig;
    c_scene_vehicle_component_logic_gate* gate = nullptr;
};

TEST_F(logic_gate_plunger, only_the_pressure_sensor_makes_a_ball_on_a_slider_out_along_its_up_axis)
{
    // The offset is 0.25 along the block's up axis, with the sign turned by a mirror in y (flag 2)
    // but not by one in x (flag 1). Upside down gives -0.25, and the mirror in y turns that back
    // to 0.25.
    const struct
    {
        const char* label;
        uint8_t mirror_flags;
        const int32_t* rotation;
        mm_vec3_f64 offset;
    } cases[] = {
        {"upright", 0, upright, {0.0, 0.25, 0.0}},
        {"mirrored in y", 2, upright, {0.0, -0.25, 0.0}},
        {"mirrored in x", 1, upright, {0.0, 0.25, 0.0}},
        {"on its side", 0, on_its_side, {0.25, 0.0, 0.0}},
        {"upside down and mirrored in y", 2, upside_down, {0.0, 0.25, 0.0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        build("pressure_sensor", c.mirror_flags, c.rotation, 250.0f);
        ASSERT_NE(gate->sensing().pressure_plunger, nullptr);
        ASSERT_NE(gate->sensing().pressure_plunger_slider, nullptr);
        mm_physics_scene_object_sphere& ball = *gate->sensing().pressure_plunger;
        EXPECT_EQ(ball.radius, 0.125f);
        EXPECT_EQ(ball.mass, 1.0f);
        EXPECT_EQ(ball.collision_group, 33u);
        EXPECT_EQ(ball.collision_mask, 0xFFFFFFFFu);
        // The ball points to a record held by the gate, which names the gate as owner and has the
        // same kind as the body's record. A lookup that starts from the ball can so reach the
        // block.
        EXPECT_EQ(ball.get_user_data(), &gate->sensing().pressure_plunger_owner);
        EXPECT_EQ(gate->sensing().pressure_plunger_owner.owner, gate);
        EXPECT_EQ(gate->sensing().pressure_plunger_owner.kind, rig->body.user_record.kind);
        const mm_vec3_f64 offset = plunger_offset();
        EXPECT_NEAR(offset.x, c.offset.x, 1e-6);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-6);
        EXPECT_NEAR(offset.z, c.offset.z, 1e-6);

        auto* slider = dynamic_cast<btSliderConstraint*>(gate->sensing().pressure_plunger_slider->constraint);
        ASSERT_NE(slider, nullptr);
        // Position 0 is the rest point and also the outer stop; the ball can go 0.2 inwards. Equal
        // angular limits lock its rotation.
        EXPECT_FLOAT_EQ(slider->getLowerLinLimit(), -0.2f);
        EXPECT_FLOAT_EQ(slider->getUpperLinLimit(), 0.0f);
        EXPECT_FLOAT_EQ(slider->getLowerAngLimit(), 0.0f);
        EXPECT_FLOAT_EQ(slider->getUpperAngLimit(), 0.0f);
        EXPECT_TRUE(slider->getPoweredLinMotor());
        EXPECT_FLOAT_EQ(slider->getMaxLinMotorForce(), 250.0f);
        // A positive target speed drives the ball towards the upper limit, so the motor keeps
        // returning it to rest with at most the resistance as force.
        EXPECT_FLOAT_EQ(slider->getTargetLinMotorVelocity(), 10.0f);

        // Left alone it stays at its rest point, whichever way gravity pulls on it.
        step(60);
        EXPECT_NEAR(gate->sensing().pressure_plunger_slider->get_value(), 0.0f, 0.01f);
        const mm_vec3_f64 rested = plunger_offset();
        EXPECT_NEAR(rested.x, c.offset.x, 0.01);
        EXPECT_NEAR(rested.y, c.offset.y, 0.01);
        EXPECT_FALSE(output_after_tick());
    }

    for (const char* other : {"altimeter", "compass_sensor", "gate_bool_and"})
    {
        SCOPED_TRACE(other);
        build(other, 0, upright);
        EXPECT_EQ(gate->sensing().pressure_plunger, nullptr);
        EXPECT_EQ(gate->sensing().pressure_plunger_slider, nullptr);
        EXPECT_TRUE(rig->scene.spheres.empty());
        EXPECT_TRUE(rig->scene.slider_constraints.empty());
        // A block that has no plunger must accept the call too and leave the scene as it was.
        gate->destroy_physics(rig->scene);
        rig->scene.apply_queued_events();
        EXPECT_TRUE(rig->scene.spheres.empty());
    }
}

TEST_F(logic_gate_plunger, a_weight_pushes_it_in_against_the_resistance)
{
    const struct
    {
        const char* label;
        uint8_t mirror_flags;
        const int32_t* rotation;
        float resistance;
        bool pressed;
    } cases[] = {
        {"light resistance", 0, upright, 100.0f, true},
        {"mirrored, turned over", 2, upside_down, 100.0f, true},
        {"heavy resistance", 0, upright, 5000.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        build("pressure_sensor", c.mirror_flags, c.rotation, c.resistance);
        EXPECT_NE(gate->output_bool.node, nullptr) << "its reading can be wired";
        step(10);
        EXPECT_FALSE(output_after_tick());
        // 20 kg weigh 200 N: twice the light motor, a twenty-fifth of the heavy one. The
        // motor throws the weight back up now and then, so every tick is read.
        drop_weight(20.0f);
        float deepest = 0.0f;
        int ticks_on = 0;
        for (int tick = 0; tick < 120; ++tick)
        {
            step(1);
            const float position = gate->sensing().pressure_plunger_slider->get_value();
            const bool on = output_after_tick();
            // The switch point is strict and half way along the 0.2 of travel: -0.12 reads on,
            // while -0.1 itself still reads off. Step and update come in this order so that both
            // sides describe the same tick.
            EXPECT_EQ(on, position < -0.1f) << position;
            ticks_on += on ? 1 : 0;
            if (position < deepest)
            {
                deepest = position;
                // Pushed in towards the block, not off to a side.
                const mm_vec3_f64 offset = plunger_offset();
                // The plunger points up in the world in each of the three cases, also the one
                // turned over, so y fits them all. A position of -0.15 puts the ball at 0.10 above
                // the centre.
                EXPECT_NEAR(offset.y, 0.25 + position, 0.01);
                EXPECT_NEAR(offset.x, 0.0, 0.01);
            }
        }
        EXPECT_EQ(ticks_on > 0, c.pressed) << deepest;
        // A pressed ball may overrun its stop at -0.2 by 0.02, as the solver does not hold limits
        // exactly. Against the heavy motor it may give way by less than 0.02.
        if (c.pressed)
            EXPECT_GE(deepest, -0.22f);
        else
            EXPECT_GT(deepest, -0.02f);
    }
}

TEST_F(logic_gate_plunger, its_mesh_follows_the_ball_and_shows_at_the_rest_point_without_physics)
{
    build("pressure_sensor", 0, upright);
    const mm_mat4_f64 first = gate->sensing().pressure_plunger->get_transform();
    c_mesh_render_list list;
    // The world matrix passed in is the default one although the body stands at (10, 20, -30). The
    // mesh must still appear at the ball, so with physics present the ball's own transform
    // decides.
    gate->draw(list, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args{});
    ASSERT_FALSE(list.meshes.empty());
    EXPECT_FALSE(math_mat4_f64_not_equal(list.meshes.get(0).world, first));
    EXPECT_FALSE(math_mat4_f64_not_equal(list.meshes.get(0).previous_world, mm_mat4_f64{}));
    drop_weight(20.0f);
    step(15);
    const mm_mat4_f64 moved = gate->sensing().pressure_plunger->get_transform();
    // Without real movement the two comparisons below could not tell the new pose from the old
    // one.
    ASSERT_TRUE(math_mat4_f64_not_equal(moved, first));
    c_mesh_render_list next;
    gate->draw(next, mm_mat4_f64{}, mm_mat4_f64{}, false, vehicle_component_draw_args{});
    EXPECT_FALSE(math_mat4_f64_not_equal(next.meshes.get(0).world, moved));
    EXPECT_FALSE(math_mat4_f64_not_equal(next.meshes.get(0).previous_world, first));

    // Without physics only a lit view (the editor's) shows it, 0.25 m out along up, or down
    // when mirrored in y, in the preview colour when there is one.
    for (const uint8_t mirror : {uint8_t(0), uint8_t(2)})
    {
        build("pressure_sensor", mirror, upright);
        gate->destroy_physics(rig->scene);
        mm_mat4_f64 world;
        math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
        c_mesh_render_list unlit;
        gate->draw(unlit, world, world, false, vehicle_component_draw_args{});
        EXPECT_TRUE(unlit.meshes.empty());
        c_mesh_render_list lit;
        vehicle_component_draw_args preview;
        preview.show_lit = true;
        preview.override_colors = true;
        preview.override_color = math_color8_from_u32(0xFF123456u);
        gate->draw(lit, world, world, false, preview);
        ASSERT_FALSE(lit.meshes.empty());
        const mm_vec3_f64 at = math_mat4_f64_translation(lit.meshes.get(0).world);
        // With the physics gone the block's own matrix counts again: y is 2 + 0.25 = 2.25, or 2 -
        // 0.25 = 1.75 when mirrored in y.
        EXPECT_NEAR(at.y, mirror != 0 ? 1.75 : 2.25, 1e-9);
        EXPECT_EQ(lit.meshes.get(0).colors[2], 0xFF123456u);
    }
}

TEST_F(logic_gate_plunger, removing_the_physics_twice_is_harmless)
{
    build("pressure_sensor", 0, upright);
    ASSERT_NE(gate->sensing().pressure_plunger, nullptr);
    rig->body.remove_from_world(rig->resources, rig->scene, nullptr);
    rig->scene.apply_queued_events();
    // The body's physics object was removed, so the pointer kept for updates is dropped before
    // output_after_tick uses it.
    rig->update_args.physics_object = nullptr;
    EXPECT_EQ(gate->sensing().pressure_plunger, nullptr);
    EXPECT_EQ(gate->sensing().pressure_plunger_slider, nullptr);
    EXPECT_EQ(gate->sensing().pressure_plunger_owner.owner, nullptr);
    EXPECT_TRUE(rig->scene.spheres.empty());
    EXPECT_TRUE(rig->scene.slider_constraints.empty());
    // The second removal finds both pointers already null and must leave the scene empty.
    gate->destroy_physics(rig->scene);
    rig->scene.apply_queued_events();
    EXPECT_TRUE(rig->scene.spheres.empty());
    // Without its slider the sensor reads off.
    EXPECT_FALSE(output_after_tick());
}

} // namespace
