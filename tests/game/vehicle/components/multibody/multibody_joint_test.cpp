/*
 * Builds joints between two vehicle bodies in a Bullet scene and checks their limits, the motion
 * they allow and who is allowed to make them. The constraint fields sit in the parent's definition
 * and are set before the bodies enter the scene, because entering is what creates the joint. Tests
 * that enter a pair also take it out again through leave. The last test uses no scene at all and
 * works directly on two parts that share one definition, going through node binding, slots,
 * couplings, the torque link and the reset.
 */
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "tests/support/jointed_bodies.h"
#include "tests/support/vehicle_body_fixtures.h"
#include "tests/support/host_flag.h"
#include "support/world_scene.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// The x and z of the parent body. At 50 from the origin, a pivot taken in world space instead of
// body space would miss by far more than the tolerances below.
constexpr double away = 50.0;
constexpr float pi = std::numbers::pi_v<float>;

// In-memory parent and child definitions; the child part sits two voxels along +x, the
// pivot half way.
struct jointed_pair
{
    // The bodies are built from the definitions, so those come first, and the references at the
    // end are bound to members of bodies. A mirror value is a set of three bits, one for each
    // axis.
    jointed_pair(int32_t type, int32_t axis, float range, uint32_t flags, uint8_t mirror = 0)
        : parent_definition(definition(component_definition::flag_multibody_parent | flags)),
          child_definition(definition(component_definition::flag_multibody_child)),
          bodies(*parent_definition, *child_definition, {2, 0, 0}), parent(bodies.parent),
          parent_body(bodies.parent_body), child_body(bodies.child_body)
    {
        parent_definition->constraint_type = type;
        parent_definition->constraint_axis = axis;
        parent_definition->constraint_range_of_motion = range;
        // The same pivot seen from each part: 0.25 ahead of the parent and 0.25 behind the child,
        // which is 0.5 away.
        parent_definition->constraint_pos_parent = {0.25f, 0.0f, 0.0f};
        parent_definition->constraint_pos_child = {-0.25f, 0.0f, 0.0f};
        parent_definition->mirror_flags = mirror;
    }

    static std::unique_ptr<component_definition> definition(uint32_t flags)
    {
        auto made = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_multibody);
        made->flags = flags;
        return made;
    }

    // Elements 12 to 14 of the matrix are its translation, so the parent body stands at (50, 5,
    // 50) and the child starts at x 50.5.
    void enter(mm_physics_scene& scene)
    {
        mm_mat4_f64 at;
        at.m[12] = away;
        at.m[13] = 5.0;
        at.m[14] = away;
        bodies.enter(scene, at);
    }

    void leave(mm_physics_scene& scene) { bodies.leave(scene); }

    std::unique_ptr<component_definition> parent_definition;
    std::unique_ptr<component_definition> child_definition;
    jointed_bodies bodies;
    // A reference to the pointer held in bodies, not a copy, so it follows if that pointer is
    // changed. As the references point into this same object, the pair has to stay where it was
    // built.
    c_scene_vehicle_component_multibody*& parent;
    c_scene_vehicle_body& parent_body;
    c_scene_vehicle_body& child_body;
};

// The matrix is stored column by column, so column c starts at element 4 × c. Columns 0 to 2 are
// the body's own axes in world space; column 1, for example, is elements 4 to 6.
mm_vec3_f64 column(const mm_physics_scene_object& object, int c)
{
    return {object.transform.m[4 * c], object.transform.m[4 * c + 1], object.transform.m[4 * c + 2]};
}

} // namespace

// A range of 2 is split evenly about the starting place, giving limits of -1 and 1. Equal angular
// limits of zero keep the child from turning about the line.
TEST(multibody_joint, slider_limits_and_motion_along_its_line)
{
    host_flag host(true);
    world_scene scene;
    jointed_pair pair(1, 0, 2.0f, 0);
    pair.enter(scene);
    ASSERT_NE(pair.parent->constraint, nullptr);
    EXPECT_EQ(pair.parent->joined_body_object, pair.child_body.physics_object);
    auto* slider = dynamic_cast<btSliderConstraint*>(pair.parent->constraint->constraint);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->getLowerLinLimit(), -1.0, 1e-6);
    EXPECT_NEAR(slider->getUpperLinLimit(), 1.0, 1e-6);
    EXPECT_NEAR(slider->getLowerAngLimit(), 0.0, 1e-6);
    EXPECT_NEAR(slider->getUpperAngLimit(), 0.0, 1e-6);

    // Pushed every way and pulled by gravity, the child only slides along x.
    mm_physics_scene_object* child = pair.child_body.physics_object;
    // The push has parts along y and z and a spin about each axis, so a direction that the joint
    // leaves free would show within the 120 steps.
    scene.set_linear_velocity(child, {1.0f, 2.0f, -1.5f});
    scene.set_angular_velocity(child, {1.0f, 1.0f, 1.0f});
    for (int i = 0; i < 120; ++i)
        scene.step();
    const mm_vec3_f64 at = math_mat4_f64_translation(child->transform);
    EXPECT_NEAR(at.y, 5.0, 0.02);
    EXPECT_NEAR(at.z, away, 0.02);
    // The child starts at 50.5, so its travel ends at 49.5 and 51.5, with 0.02 allowed for the
    // solver.
    EXPECT_GT(at.x, away + 0.5 - 1.0 - 0.02);
    EXPECT_LT(at.x, away + 0.5 + 1.0 + 0.02);
    // A child that is stuck would pass the bounds above, so it must also have moved.
    EXPECT_GT(std::fabs(at.x - (away + 0.5)), 0.05);
    EXPECT_NEAR(column(*child, 0).x, 1.0, 0.01);
    // Destroying the joint clears both pointers. It is done before leave, which then finds the
    // pair with no joint.
    pair.parent->destroy_constraint(scene);
    EXPECT_EQ(pair.parent->constraint, nullptr);
    EXPECT_EQ(pair.parent->joined_body_object, nullptr);
    pair.leave(scene);
}

// The range is a share of a full turn: 0.5 is π radians in all, or π ÷ 2 to either side.
TEST(multibody_joint, hinge_limits_by_definition_flags)
{
    host_flag host(true);
    const float quarter = pi / 2.0f;
    // In this table 0x100 turns the limits on, 0x20000 raises the lower one to zero without moving
    // the upper one, and 0x200 lifts the limits even where 0x100 is set. With no flags the range
    // is ignored.
    struct
    {
        uint32_t flags;
        bool limited;
        float low, high;
    } cases[] = {{0x100, true, -quarter, quarter},
                 {0x100 | 0x20000, true, 0.0f, quarter},
                 {0x100 | 0x200, false, 0.0f, 0.0f},
                 {0, false, 0.0f, 0.0f}};
    for (const auto& c : cases)
    {
        world_scene scene;
        jointed_pair pair(0, 2, 0.5f, c.flags);
        pair.enter(scene);
        auto* hinge = dynamic_cast<btHingeConstraint*>(pair.parent->constraint->constraint);
        ASSERT_NE(hinge, nullptr);
        if (c.limited)
        {
            EXPECT_NEAR(hinge->getLowerLimit(), c.low, 1e-5) << c.flags;
            EXPECT_NEAR(hinge->getUpperLimit(), c.high, 1e-5) << c.flags;
        }
        else
        {
            // Never limited: the library's default of a lower limit above the upper one.
            EXPECT_GT(hinge->getLowerLimit(), hinge->getUpperLimit()) << c.flags;
        }
        pair.leave(scene);
    }
}

// The push and the spin have parts about all three axes, and after 120 steps just the turn about x
// may be left.
TEST(multibody_joint, hinge_turns_only_about_its_axis)
{
    host_flag host(true);
    world_scene scene;
    // Axis 0: about body x, through the pivot between the parts.
    jointed_pair pair(0, 0, 0.0f, 0);
    pair.enter(scene);
    mm_physics_scene_object* child = pair.child_body.physics_object;
    scene.set_angular_velocity(child, {1.0f, 2.0f, 3.0f});
    scene.set_linear_velocity(child, {0.5f, 0.5f, 0.5f});
    for (int i = 0; i < 120; ++i)
        scene.step();
    // The child's own x axis lies along the hinge, so turning about the hinge leaves it in place
    // while a tilt would move it.
    const mm_vec3_f64 x_axis = column(*child, 0);
    EXPECT_NEAR(x_axis.x, 1.0, 0.01);
    EXPECT_NEAR(math_mat4_f64_translation(child->transform).x, away + 0.5, 0.02);
    // It did turn: gravity and the push swing it about x.
    EXPECT_LT(column(*child, 1).y, 0.999);
    pair.leave(scene);
}

// A part placed in mirror image may have to run its joint backwards so that it still moves the way
// its design says.
TEST(multibody_joint, reversed_by_axis_and_mirror_flags)
{
    host_flag host(true);
    // A slider is reversed when the mirror bit of its own axis is set: 1, 2 and 4 for axes 0, 1
    // and 2. A hinge ignores its own axis and looks at the other two bits, where two mirrors
    // cancel. Axis 0 is reversed by 2 or 4 but not by 6. Axis 1 works the other way round: it is
    // reversed with neither or both of its bits (0, 5) and not with one (1, 4).
    struct
    {
        int32_t type, axis;
        uint8_t mirror;
        uint8_t reversed;
    } cases[] = {
        {1, 0, 1, 1}, {1, 0, 6, 0}, {1, 1, 2, 1}, {1, 1, 5, 0}, {1, 2, 4, 1}, {1, 2, 3, 0},
        {0, 0, 2, 1}, {0, 0, 4, 1}, {0, 0, 6, 0}, {0, 0, 1, 0},
        {0, 1, 0, 1}, {0, 1, 5, 1}, {0, 1, 1, 0}, {0, 1, 4, 0}, {0, 1, 2, 1},
        {0, 2, 1, 1}, {0, 2, 2, 1}, {0, 2, 3, 0}, {0, 2, 4, 0},
    };
    for (const auto& c : cases)
    {
        world_scene scene;
        jointed_pair pair(c.type, c.axis, 1.0f, 0, c.mirror);
        pair.enter(scene);
        EXPECT_EQ(pair.parent->reversed, c.reversed) << c.type << " " << c.axis << " " << int(c.mirror);
        pair.leave(scene);
    }
}

// A part that is not on the host leaves the joint to the host, except for oil rig parts, which
// make theirs on both sides.
TEST(multibody_joint, clients_join_only_oil_rig_parts_and_other_types_make_no_joint)
{
    for (uint32_t flags : {0u, uint32_t(c_scene_vehicle_component_multibody::flag_oil_rig)})
    {
        host_flag client(false);
        world_scene scene;
        jointed_pair pair(0, 2, 0.5f, flags);
        pair.enter(scene);
        // Flags of zero expect no joint and the oil rig flag expects one, so the two sides of the
        // comparison match in both rounds.
        EXPECT_EQ(pair.parent->constraint != nullptr, flags != 0);
        pair.leave(scene);
    }

    host_flag host(true);
    world_scene scene;
    // Type 3 is neither hinge nor slider. The part still records which body it is joined to, so a
    // missing constraint does not mean a missing partner.
    jointed_pair other(3, 0, 1.0f, 0);
    other.enter(scene);
    EXPECT_EQ(other.parent->constraint, nullptr);
    EXPECT_EQ(other.parent->joined_body_object, other.child_body.physics_object);
    // Without a joint, destroying leaves the joined object as it was.
    other.parent->destroy_constraint(scene);
    EXPECT_EQ(other.parent->joined_body_object, other.child_body.physics_object);
    // Cleared by hand, since destroy_constraint has just left it alone for want of a joint.
    other.parent->joined_body_object = nullptr;
    other.leave(scene);
}

// The parts never enter a scene, so what is checked here depends on the definition and on the
// calls made, in the order they are made.
TEST(multibody_joint, ports_couplings_torque_link_and_rest)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_multibody);
    auto add_node = [&](int32_t mode, int32_t type) {
        component_logic_node_definition* node = definition->logic_nodes.emplace_back();
        node->mode = mode;
        node->type = type;
    };
    // The order matters, because the checks below look nodes up by index. The second on/off input
    // is node 3 and feeds input_bool_1, and the number output is node 4.
    add_node(logic_node_mode_input, logic_node_type_torque);
    add_node(logic_node_mode_input, logic_node_type_number);
    add_node(logic_node_mode_input, logic_node_type_on_off);
    add_node(logic_node_mode_input, logic_node_type_on_off);
    add_node(logic_node_mode_output, logic_node_type_number);
    c_scene_vehicle_component_multibody parent;
    c_scene_vehicle_component_multibody child;
    parent.set_definition(definition.get());
    child.set_definition(definition.get());
    parent.bind_logic_nodes();
    child.bind_logic_nodes();
    EXPECT_EQ(parent.input_bool_1.node, &definition->logic_nodes.get(3));
    EXPECT_EQ(parent.output_float_0.node, &definition->logic_nodes.get(4));
    EXPECT_EQ(parent.coupling.definition, nullptr);

    parent.register_slots();
    // The number input, the two on/off inputs and the output make four. Torque is kept in a list
    // of its own, so the first node does not count, and the output comes last at index 3.
    EXPECT_EQ(parent.get_logic_slot_count(), 4u);
    EXPECT_EQ(parent.get_logic_slot(3), &parent.output_float_0);
    EXPECT_EQ(parent.get_torque_slot(0), &parent.torque);
    EXPECT_EQ(parent.torque.owner, &parent);
    // The definition has no electric node, yet the part still registers an electric slot, one that
    // draws on storage and is none itself.
    EXPECT_EQ(parent.get_electric_slot(0)->owner, &parent);
    EXPECT_FALSE(parent.electric.is_storage);

    parent.build_couplings();
    EXPECT_TRUE(parent.couplings.empty());
    // The flag is read from the definition when the couplings are built, so a change made after
    // set_definition counts from the next build_couplings.
    definition->flags |= c_scene_vehicle_component_multibody::flag_oil_rig;
    parent.build_couplings();
    ASSERT_EQ(parent.couplings.size(), 1u);
    EXPECT_EQ(parent.couplings.get(0), &parent.coupling);

    // Without a child the link leaves a torque limit of 1. With one, the limit rises to a million
    // and the two torque slots name each other as partners, so a single call on the parent sets
    // both ends.
    parent.link_child_torque();
    EXPECT_EQ(parent.torque.torque_limit, 1.0f);
    parent.child = &child;
    parent.link_child_torque();
    EXPECT_EQ(parent.torque.torque_limit, 1e6f);
    EXPECT_EQ(parent.torque.partner, &child.torque);
    EXPECT_EQ(child.torque.partner, &parent.torque);

    parent.total_rotation = 3.0f;
    parent.axis_value = 1.0f;
    *parent.shared_values[1].get() = 2.0f;
    // The slot and the total are both written by hand, so the reset has to clear each of them.
    parent.contained_volume.vol[3] = 4.0f;
    parent.contained_volume.vol_total = 4.0f;
    parent.contained_volume.temp = 60.0f;
    // The reset returns the travel, the command, the shared value and the fluid amounts to zero,
    // but the fluid keeps its temperature of 60. The design values keep their starting 1:4 and 1.
    parent.reset_state();
    EXPECT_EQ(parent.total_rotation, 0.0f);
    EXPECT_EQ(parent.axis_value, 0.0f);
    EXPECT_EQ(*parent.shared_values[1].get(), 0.0f);
    EXPECT_EQ(parent.contained_volume.vol_total, 0.0f);
    EXPECT_EQ(parent.contained_volume.vol[3], 0.0f);
    EXPECT_EQ(parent.contained_volume.temp, 60.0f);
    EXPECT_EQ(parent.gear_ratio, c_scene_vehicle_component_multibody::ratio_1_4);
    EXPECT_EQ(parent.input_velocity, 1.0f);
}
