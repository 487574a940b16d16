/*
 * Runs a driven multibody joint in a real Bullet scene and reads back the motor settings, travel
 * and saved keys that result. A pair owns the scene, two definitions and two bodies; its tick
 * calls the parent's post_update and then applies the events queued in the scene, and its step
 * adds one physics step after that. Tests that read motor settings therefore need just a tick,
 * while those that measure travel need steps. The host flag and the infinite battery setting are
 * shared state outside the pair, so they are set up before a pair is built. The last test leaves
 * physics out and checks how design and state values are written and read.
 */
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "tests/support/component_records.h"
#include "tests/support/host_flag.h"
#include "tests/support/jointed_bodies.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "support/world_scene.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// One full turn in radians. Hinge speeds and total_rotation are in radians, while the part's
// number output counts turns.
constexpr float drive_two_pi = 2.0f * std::numbers::pi_v<float>;

// A driven pair in real Bullet: the parent part on a static body, the child two voxels
// along +x on a dynamic one, the pivot half way, away from the scene's origin.
struct driven_pair
{
    // The definitions are made first because bodies is built from them. The remaining joint fields
    // are filled in afterwards, which still works because the joint is not made until bodies.enter
    // on the last line.
    driven_pair(int32_t type, int32_t axis, float range, uint32_t flags)
        : parent_definition(definition(component_definition::flag_multibody_parent | flags)),
          child_definition(definition(component_definition::flag_multibody_child)),
          bodies(*parent_definition, *child_definition, {2, 0, 0})
    {
        // Type 1 gives a slider and type 0 a hinge. A range of 2 lets a slider travel 1 to either
        // side of its middle.
        parent_definition->constraint_type = type;
        parent_definition->constraint_axis = axis;
        parent_definition->constraint_range_of_motion = range;
        // The two pivots must name the same point in space. The child sits 2 voxels of 0.25 away,
        // at 0.5 along x, so +0.25 from the parent and -0.25 from the child meet half way and the
        // joint starts without strain.
        parent_definition->constraint_pos_parent = {0.25f, 0.0f, 0.0f};
        parent_definition->constraint_pos_child = {-0.25f, 0.0f, 0.0f};
        // With a force of 1000 and a speed of 1, the values expected below are plain multiples of
        // the gearing.
        parent_definition->max_motor_force = 1000.0f;
        parent_definition->max_motor_speed = 1.0f;
        // The electric node has to be in the definition before bind_logic_nodes runs, since
        // binding works from the node list as it stands then.
        component_logic_node_definition* electric = parent_definition->logic_nodes.emplace_back();
        electric->type = logic_node_type_electric;
        bodies.parent->bind_logic_nodes();
        bodies.parent->register_slots();
        mm_mat4_f64 at;
        at.m[12] = 40.0;
        at.m[13] = 5.0;
        at.m[14] = 40.0;
        bodies.enter(scene, at);
    }
    // The body of a destructor runs before the members are destroyed, so the bodies leave while
    // the scene and the definitions still exist.
    ~driven_pair() { bodies.leave(scene); }

    // Static because the constructor calls it from its initialiser list, before the pair is
    // complete. The part is a single voxel at the origin, which keeps the body's geometry trivial.
    static std::unique_ptr<component_definition> definition(uint32_t flags)
    {
        auto made = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_multibody);
        made->flags = flags;
        return made;
    }

    // One logic tick of the parent, its joint commands applied at once.
    void tick()
    {
        vehicle_component_post_update_args args;
        args.scene = &scene;
        args.physics_object = bodies.parent_body.physics_object;
        args.center_of_mass = bodies.parent_body.center_of_mass;
        bodies.parent->post_update(args);
        scene.apply_queued_events();
    }

    // The logic tick comes first, so each physics step already moves the joint under the command
    // given in that same round.
    void step(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            tick();
            scene.step();
        }
    }

    // Both casts give null when the joint is of the other kind, and both need a joint to exist, so
    // call them after the pair has entered the scene as host.
    btSliderConstraint* slider() { return dynamic_cast<btSliderConstraint*>(bodies.parent->constraint->constraint); }
    btHingeConstraint* hinge() { return dynamic_cast<btHingeConstraint*>(bodies.parent->constraint->constraint); }

    // The order of these members matters. Members are destroyed in reverse, so bodies goes first,
    // then the definitions it was built from, and the scene last.
    world_scene scene;
    std::unique_ptr<component_definition> parent_definition;
    std::unique_ptr<component_definition> child_definition;
    jointed_bodies bodies;
};

constexpr uint32_t motorised = c_scene_vehicle_component_multibody::flag_motorised;
// With this flag the axis input commands a speed; a motorised part without it takes the input as a
// position to reach.
constexpr uint32_t velocity_mode = c_scene_vehicle_component_multibody::flag_velocity_mode;

// Switches a global game setting for the length of a scope. The destructor writes false whatever
// stood there before, so these scopes are not meant to be nested.
struct infinite_batteries_scope
{
    explicit infinite_batteries_scope(bool on) { game_settings_get_game_mode_settings().infinite_batteries = on; }
    ~infinite_batteries_scope() { game_settings_get_game_mode_settings().infinite_batteries = false; }
};

} // namespace

// Gearing trades speed for force. On a slider, 1:8 gives a force of 1000 × 8 = 8000 at a speed of
// 1 ÷ 8 = 0.125.
TEST(multibody_drive, gear_ratio_and_damage_scale_slider_force_and_hinge_impulse)
{
    host_flag host(true);
    infinite_batteries_scope batteries(true);
    using mb = c_scene_vehicle_component_multibody;
    // The scale column is the slider's loss by damage: half the force at damage 1 and none at
    // damage 2. The last row passes a ratio of 40 and expects it to drive like 1:32.
    struct
    {
        int32_t ratio;
        uint32_t damage;
        float gear;
        float scale;
    } cases[] = {{mb::ratio_1_1, 0, 1.0f, 1.0f},   {mb::ratio_1_8, 0, 8.0f, 1.0f}, {mb::ratio_1_32, 0, 32.0f, 1.0f},
                 {mb::ratio_1_32, 1, 32.0f, 0.5f}, {mb::ratio_1_1, 2, 1.0f, 0.0f}, {40, 0, 32.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        SCOPED_TRACE(c.damage);
        driven_pair slider(1, 0, 2.0f, motorised | velocity_mode);
        slider.bodies.parent->gear_ratio = mb::e_gear_ratio(c.ratio);
        slider.bodies.parent->damage = c.damage;
        slider.bodies.parent->input_1_axis.value = 1.0f;
        slider.tick();
        EXPECT_TRUE(slider.slider()->getPoweredLinMotor());
        // For 1:32 at damage 1 this is 1000 × 32 × 0.5 = 16000. Damage lowers the force alone; the
        // target speed on the next line depends on the gear and nothing else.
        EXPECT_NEAR(slider.slider()->getMaxLinMotorForce(), 1000.0 * c.gear * c.scale, 1e-3);
        EXPECT_NEAR(slider.slider()->getTargetLinMotorVelocity(), 1.0 / c.gear, 1e-6);

        // A hinge in velocity mode: the impulse grows with the square of the gearing; only
        // an intact hinge drives.
        driven_pair hinge(0, 0, 0.0f, motorised | velocity_mode);
        // The row's damage is not given to the hinge, so rows that differ in damage alone expect
        // the same hinge values.
        hinge.bodies.parent->gear_ratio = mb::e_gear_ratio(c.ratio);
        hinge.bodies.parent->input_1_axis.value = 1.0f;
        hinge.tick();
        EXPECT_TRUE(hinge.hinge()->getEnableAngularMotor());
        // For 1:8 the impulse is 1000 × 64 = 64000, and the speed is one turn a second divided by
        // 8, about 0.785 radians a second.
        EXPECT_NEAR(hinge.hinge()->getMaxMotorImpulse(), 1000.0 * c.gear * c.gear, 1e-2);
        EXPECT_NEAR(hinge.hinge()->getMotorTargetVelocity(), drive_two_pi / c.gear, 1e-5);
    }
}

// The speed is max_motor_speed × input_velocity ÷ gear, here 1 × 0.5 ÷ 2 = 0.25. The first button
// makes it negative, the second positive, and both together cancel out.
TEST(multibody_drive, two_button_slider_drives_by_its_buttons)
{
    host_flag host(true);
    infinite_batteries_scope batteries(true);
    driven_pair pair(1, 0, 2.0f, motorised | c_scene_vehicle_component_multibody::flag_two_button);
    c_scene_vehicle_component_multibody& part = *pair.bodies.parent;
    part.gear_ratio = c_scene_vehicle_component_multibody::ratio_1_2;
    part.input_velocity = 0.5f;
    const struct
    {
        bool back, forward;
        double velocity;
    } cases[] = {{false, true, 0.25}, {true, false, -0.25}, {true, true, 0.0}, {false, false, 0.0}};
    // One pair serves all the rows, so a row also shows that the command of the row before it does
    // not linger.
    for (const auto& c : cases)
    {
        part.input_bool_0.value = c.back;
        part.input_bool_1.value = c.forward;
        pair.tick();
        EXPECT_NEAR(pair.slider()->getTargetLinMotorVelocity(), c.velocity, 1e-6) << c.back << c.forward;
        // The force limit stays at 1000 × 2 even when the target speed is zero; releasing the
        // buttons changes the speed and not the force.
        EXPECT_NEAR(pair.slider()->getMaxLinMotorForce(), 2000.0, 1e-3);
        EXPECT_EQ(part.tick_flags[0], c.back ? 1 : 0);
    }
}

// At damage 1 the axis input is ignored and the motor stays off. Holding the first button turns
// the motor on with a target speed of zero, which makes it a brake, and letting go frees the hinge
// again.
TEST(multibody_drive, damaged_hinge_only_locks_on_its_first_button)
{
    host_flag host(true);
    infinite_batteries_scope batteries(true);
    driven_pair pair(0, 0, 0.0f, motorised | velocity_mode);
    pair.bodies.parent->damage = 1;
    pair.bodies.parent->input_1_axis.value = 1.0f;
    pair.tick();
    EXPECT_FALSE(pair.hinge()->getEnableAngularMotor());
    EXPECT_EQ(pair.bodies.parent->axis_value, 0.0f);

    pair.bodies.parent->input_bool_0.value = true;
    pair.tick();
    EXPECT_TRUE(pair.hinge()->getEnableAngularMotor());
    // Half of the definition's max_motor_force of 1000.
    EXPECT_NEAR(pair.hinge()->getMaxMotorImpulse(), 500.0, 1e-3);
    EXPECT_EQ(pair.hinge()->getMotorTargetVelocity(), 0.0);

    pair.bodies.parent->input_bool_0.value = false;
    pair.tick();
    EXPECT_FALSE(pair.hinge()->getEnableAngularMotor());
}

// Nothing in this scene charges the part's electric slot, so the infinite battery setting alone
// decides whether axis_value follows the input. When it does, it takes the whole 0.8 within a
// single tick.
TEST(multibody_drive, an_empty_battery_stops_the_command_following)
{
    host_flag host(true);
    for (bool infinite : {false, true})
    {
        infinite_batteries_scope batteries(infinite);
        driven_pair pair(1, 0, 2.0f, motorised);
        pair.bodies.parent->input_1_axis.value = 0.8f;
        pair.tick();
        EXPECT_FLOAT_EQ(pair.bodies.parent->axis_value, infinite ? 0.8f : 0.0f) << infinite;
    }
}

// Bullet reports a hinge's angle within half a turn either way, so total_rotation has to add up
// the travel across each wrap. Three turns make the angle wrap several times.
TEST(multibody_drive, velocity_hinge_unwinds_whole_turns)
{
    host_flag host(true);
    infinite_batteries_scope batteries(true);
    driven_pair pair(0, 0, 0.0f, motorised | velocity_mode);
    c_scene_vehicle_component_multibody& part = *pair.bodies.parent;
    // The pair bound its nodes while it was being built, so a node added now needs a second
    // bind_logic_nodes before output_float_0 can use it.
    component_logic_node_definition* out = pair.parent_definition->logic_nodes.emplace_back();
    out->type = logic_node_type_number;
    out->mode = logic_node_mode_output;
    part.bind_logic_nodes();
    part.input_1_axis.value = 1.0f;
    int ticks = 0;
    // The tick limit ends the loop if the hinge fails to turn. At 1:4, the gear of a new block,
    // the speed is a quarter turn a second, so three turns take about 12 simulated seconds.
    while (part.total_rotation < 3.0f * drive_two_pi && ticks < 3000)
    {
        pair.step(1);
        ++ticks;
    }
    part.input_1_axis.value = 0.0f;
    // These steps run with a zero command. The total may then be a little past three turns, but a
    // wrap counted wrongly would move it by about 6.28 and miss both bounds.
    pair.step(120);
    EXPECT_GT(part.total_rotation, 3.0f * drive_two_pi - 0.01f);
    EXPECT_LT(part.total_rotation, 3.0f * drive_two_pi + 0.5f);
    // The output is in turns: 18.85 radians read as 3.
    EXPECT_NEAR(part.output_float_0.value, part.total_rotation / drive_two_pi, 1e-5);
    // The unwound travel ends where the joint's own angle is.
    EXPECT_NEAR(std::remainder(part.total_rotation - part.constraint->get_value(), drive_two_pi), 0.0, 1e-4);
}

// In position mode the motor must stop at the commanded place and hold it. The negative command
// checks the other side of the middle.
TEST(multibody_drive, position_piston_settles_at_its_command)
{
    host_flag host(true);
    infinite_batteries_scope batteries(true);
    for (float command : {0.5f, -0.25f})
    {
        driven_pair pair(1, 0, 2.0f, motorised);
        pair.parent_definition->max_motor_speed = 2.0f;
        pair.bodies.parent->input_1_axis.value = command;
        pair.step(300);
        // Range 2: the command's fraction of the half travel.
        EXPECT_NEAR(pair.bodies.parent->constraint->get_value(), command, 0.02) << command;
        // On a slider prev_rotation holds linear travel. The tick runs ahead of the physics step,
        // so the value can trail the joint by one step, hence the wider tolerance.
        EXPECT_NEAR(pair.bodies.parent->prev_rotation, pair.bodies.parent->constraint->get_value(), 0.05);
    }
}

// The value a new part starts with and the value a missing key stands for are different here, and
// both must be kept for stored vehicles to read back unchanged.
TEST(multibody_drive, design_and_state_keys)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_multibody);
    definition->flags = motorised;
    // Parts from this function start out identical, so a difference after reading comes from the
    // record.
    auto make = [&] {
        auto made = make_component<c_scene_vehicle_component_multibody>(*definition);
        made->bind_logic_nodes();
        made->register_slots();
        return made;
    };
    auto fresh = make();
    // A new block is 1:4, which is written; 1:8 is the value left out.
    EXPECT_EQ(fresh->gear_ratio, c_scene_vehicle_component_multibody::ratio_1_4);
    EXPECT_NE(component_xml(*fresh).find("gear_ratio=\"2\""), std::string::npos);
    fresh->gear_ratio = c_scene_vehicle_component_multibody::ratio_1_8;
    EXPECT_EQ(component_xml(*fresh).find("gear_ratio"), std::string::npos);
    auto old = make();
    // A record without the key means 1:8. If the reader left the new part's 1:4 in place, a saved
    // 1:8 would come back as 1:4.
    ASSERT_TRUE(read_component_xml(*old, "<c/>"));
    EXPECT_EQ(old->gear_ratio, c_scene_vehicle_component_multibody::ratio_1_8);

    auto written = make();
    written->gear_ratio = c_scene_vehicle_component_multibody::ratio_1_32;
    // The values differ from those of a part at rest, so a key that is dropped on the way shows up
    // in the comparison.
    written->max_force_scalar = 0.25f;
    written->input_velocity = 2.5f;
    written->prev_rotation = 0.5f;
    written->total_rotation = 13.0f;
    written->axis_value = -0.75f;
    written->input_1_axis.value = 0.5f;
    written->output_float_0.value = 2.0f;
    written->contained_volume.vol[4] = 3.0f;
    // The volume was written straight into its slot, so the total has to be brought up to date
    // before it is saved.
    written->contained_volume.update_total();
    expect_record_round_trip(*written, make);
    auto back = make();
    ASSERT_TRUE(read_component_xml(*back, component_xml(*written, test_all_flags), test_all_flags));
    EXPECT_EQ(back->gear_ratio, c_scene_vehicle_component_multibody::ratio_1_32);
    EXPECT_EQ(back->total_rotation, 13.0f);
    EXPECT_EQ(back->contained_volume.vol[4], 3.0f);

    // Numbers a file cannot mean read as rest.
    auto odd = make();
    ASSERT_TRUE(read_component_xml(*odd, "<c input_velocity=\"nan\" total_rotation=\"inf\"/>", test_all_flags));
    EXPECT_EQ(odd->input_velocity, 0.0f);
    EXPECT_EQ(odd->total_rotation, 0.0f);
}
