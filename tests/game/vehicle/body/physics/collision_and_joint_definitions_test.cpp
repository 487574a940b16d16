/*
 * Loads block definitions by name and checks the physics data that components build from them. One
 * test places a block in a body and compares the shape collected into the voxel set, the next
 * takes a multibody part through binding, coupling and runtime attachment, and the last puts
 * joined pairs into a physics scene and reads the limits of the Bullet constraint. The components
 * and bodies work from the definitions, so the definitions are declared first and outlive them.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/body/physics/collision_voxel_set.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/jointed_bodies.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

#include <gtest/gtest.h>

#include <numbers>

class collision_and_joint_definitions : public test_generated_definitions
{
};

TEST_F(collision_and_joint_definitions, a_bounding_box_block_brings_its_box_turned_with_it)
{
    std::unique_ptr<component_definition> definition = load("01_block_physics_box");
    ASSERT_NE(definition->flags & component_definition::flag_bounding_box_physics, 0u);
    // A quarter turn that takes the block's y axis to body x.
    const int32_t turned[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    struct
    {
        // A null rotation leaves the block unturned. The second triple of the turned matrix, {1,
        // 0, 0}, is where the y axis lands, so a shape offset of (0, 0.125, 0) becomes (0.125, 0,
        // 0).
        const int32_t* rotation;
        mm_vec3 offset;
    } cases[] = {{nullptr, {0.0f, 0.125f, 0.0f}}, {turned, {0.125f, 0.0f, 0.0f}}};
    for (const auto& c : cases)
    {
        c_scene_vehicle_body body;
        auto component = make_test_component(*definition, {4, 0, 0}, c.rotation);
        ASSERT_TRUE(body.add_component(component.get()));
        // Ownership is given up after the body has accepted the component. If the assertion above
        // fails, the pointer still frees it.
        component.release();
        // Must be set before collecting, because child transforms are written relative to the
        // centre of mass.
        body.center_of_mass = {0.5f, 0.0f, 0.0f};
        collision_voxel_set set;
        body.collect_collision_voxels(set);
        EXPECT_EQ(set.voxels.size(), 1u);
        ASSERT_EQ(set.definition_children.size(), 1u);
        const collision_definition_child& child = set.definition_children.get(0);
        // The child points at the definition's own shape and not at a copy.
        EXPECT_EQ(child.shape, definition->collision_shape.get());
        // Voxels are 0.25 wide, so cell x = 4 is centred at 1.0. Less the centre of mass that
        // gives 0.5 for the plain block and 0.625 for the turned one.
        EXPECT_NEAR(child.local_transform.m[12], 1.0f - 0.5f + c.offset.x, 1e-6f);
        EXPECT_NEAR(child.local_transform.m[13], c.offset.y, 1e-6f);
        EXPECT_NEAR(child.local_transform.m[14], c.offset.z, 1e-6f);
    }
}

TEST_F(collision_and_joint_definitions, the_pumpjack_part_couples_to_an_oil_rig_and_plays_its_joint_sound)
{
    std::unique_ptr<component_definition> definition = load("multibody_pumpjack_a");
    auto component = make_test_component(*definition, {0, 0, 0});
    c_scene_vehicle_component_multibody* part = component->as_multibody();
    ASSERT_NE(part, nullptr);
    // Binding finds the coupling definition and the torque node. It comes before build_couplings,
    // which makes the coupling itself.
    part->bind_logic_nodes();
    ASSERT_NE(part->coupling.definition, nullptr);
    EXPECT_NE(part->torque.node, nullptr);
    part->build_couplings();
    EXPECT_EQ(part->couplings.size(), 1u);
    // The sound definition is present between attach_runtime and detach_runtime, which clears it
    // again.
    part->attach_runtime(nullptr);
    ASSERT_NE(part->sound.definition, nullptr);
    EXPECT_EQ(part->sound.loop_fade.duration, 5.0f);
    part->detach_runtime();
    EXPECT_EQ(part->sound.definition, nullptr);

    // A joint without the oil-rig flag has no coupling.
    std::unique_ptr<component_definition> slider = load("multibody_slider_a");
    auto plain = make_test_component(*slider, {0, 0, 0});
    plain->as_multibody()->bind_logic_nodes();
    plain->as_multibody()->build_couplings();
    EXPECT_TRUE(plain->as_multibody()->couplings.empty());
    EXPECT_EQ(slider->constraint_type, 1);
}

TEST_F(collision_and_joint_definitions, generated_hinge_and_slider_pairs_join_two_bodies)
{
    const bool was_host = network_is_server();
    network_set_is_server(true);
    // Shifts the pair 50 units along x and z, clear of the anchor box that a world keeps at its
    // origin.
    mm_mat4_f64 at;
    at.m[12] = 50.0;
    at.m[14] = 50.0;
    {
        std::unique_ptr<component_definition> parent = load("multibody_hinge_half_a");
        std::unique_ptr<component_definition> child = load("multibody_hinge_half_b");
        mm_physics_scene scene;
        scene.create_world(nullptr, nullptr);
        jointed_bodies bodies(*parent, *child, {0, 1, 0});
        bodies.enter(scene, at);
        ASSERT_NE(bodies.parent->constraint, nullptr);
        // The cast gives null for another constraint class, so this also checks which kind of
        // joint was built.
        auto* hinge = dynamic_cast<btHingeConstraint*>(bodies.parent->constraint->constraint);
        ASSERT_NE(hinge, nullptr);
        EXPECT_NEAR(hinge->getLowerLimit(), 0.0, 1e-5);
        // The hinge opens from 0 to a quarter turn, in radians.
        EXPECT_NEAR(hinge->getUpperLimit(), std::numbers::pi / 2.0, 1e-5);
        bodies.leave(scene);
    }
    {
        std::unique_ptr<component_definition> parent = load("multibody_slider_a");
        std::unique_ptr<component_definition> child = load("multibody_slider_b");
        mm_physics_scene scene;
        scene.create_world(nullptr, nullptr);
        jointed_bodies bodies(*parent, *child, {0, 1, 0});
        bodies.enter(scene, at);
        ASSERT_NE(bodies.parent->constraint, nullptr);
        auto* slider = dynamic_cast<btSliderConstraint*>(bodies.parent->constraint->constraint);
        ASSERT_NE(slider, nullptr);
        // The travel is 0.5 to either side, two voxel widths each way.
        EXPECT_NEAR(slider->getLowerLinLimit(), -0.5, 1e-6);
        EXPECT_NEAR(slider->getUpperLinLimit(), 0.5, 1e-6);
        bodies.leave(scene);
    }
    network_set_is_server(was_host);
}
