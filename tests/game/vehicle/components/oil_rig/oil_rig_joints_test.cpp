#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_constraint.h"

#include "support/oil_rig_fixture.h"

#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

#include <gtest/gtest.h>

namespace
{

} // namespace

// Where a part holds its string, in the string's own z: a slider part where its slider
// sits, a swivel at the string end its hinge holds.
TEST_F(oil_rig_test, parts_report_where_along_the_string_they_hold_it)
{
    oil_rig* grabber = add("oil_rig_drill_grabber");
    oil_rig* swivel = add("oil_rig_drill_swivel", {0, 40, 0});
    enter();
    grabber->input_on_off.value = true;
    swivel->input_on_off.value = true;
    EXPECT_EQ(grabber->get_hold_offset(), 0.0f);
    add_string(2, offset(hold_point(*grabber), along_z, 2.0), along_z);
    add_string(1, offset(hold_point(*swivel), up, 5.0), up);
    tick_and_step();
    ASSERT_NE(grabber->slider_joint, nullptr);
    ASSERT_NE(swivel->swivel_joint, nullptr);
    EXPECT_NEAR(grabber->get_hold_offset(), -2.0f, 0.05f);
    EXPECT_FLOAT_EQ(swivel->get_hold_offset(), -5.0f);
    EXPECT_EQ(swivel->get_attachment_kind(), 4u);
}

// After its string was cut or joined (here its rod count changed), a part's joint is made
// again for the new length: a slider part's limits, a swivel's hinge at the new end.
TEST_F(oil_rig_test, rebuilt_joints_fit_the_new_rod_count)
{
    oil_rig* grabber = add("oil_rig_drill_grabber");
    oil_rig* swivel = add("oil_rig_drill_swivel", {0, 40, 0});
    enter();
    grabber->input_on_off.value = true;
    swivel->input_on_off.value = true;
    const string_handle slid = add_string(2, hold_point(*grabber), along_z);
    const string_handle hung = add_string(1, offset(hold_point(*swivel), up, 5.0), up);
    tick();
    ASSERT_NE(grabber->slider_joint, nullptr);
    ASSERT_NE(swivel->swivel_joint, nullptr);
    auto* slider = dynamic_cast<btSliderConstraint*>(grabber->slider_joint->constraint);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->getUpperLinLimit(), 10.0, 1e-6);

    slid->rod_count = 4;
    hung->rod_count = 3;
    grabber->rebuild_constraints(rig.scene);
    swivel->rebuild_constraints(rig.scene);
    rig.scene.apply_queued_events();
    ASSERT_NE(grabber->slider_joint, nullptr);
    slider = dynamic_cast<btSliderConstraint*>(grabber->slider_joint->constraint);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->getLowerLinLimit(), -20.0, 1e-6);
    EXPECT_NEAR(slider->getUpperLinLimit(), 20.0, 1e-6);
    EXPECT_FLOAT_EQ(swivel->get_hold_offset(), -15.0f);
    EXPECT_EQ(grabber->held_string, slid);
    EXPECT_EQ(swivel->held_string, hung);
}

// A damaged part reads its inputs as off and lets go.
TEST_F(oil_rig_test, a_damaged_part_lets_go_of_its_string)
{
    oil_rig* grabber = add("oil_rig_drill_grabber");
    enter();
    grabber->input_on_off.value = true;
    const string_handle string = add_string(1, hold_point(*grabber), along_z);
    tick();
    ASSERT_EQ(grabber->held_string, string);
    grabber->damage = 1;
    tick();
    EXPECT_EQ(grabber->held_string, nullptr);
    EXPECT_EQ(grabber->slider_joint, nullptr);
    EXPECT_TRUE(string->holders.empty());
}

// A full slide input moves the grabber's target 0.02 m a tick and its motor follows.
TEST_F(oil_rig_test, a_grabber_slides_its_string_with_its_number_input)
{
    oil_rig* grabber = add("oil_rig_drill_grabber");
    enter();
    grabber->input_on_off.value = true;
    const string_handle string = add_string(2, hold_point(*grabber), along_z);
    tick_and_step();
    ASSERT_NE(grabber->slider_joint, nullptr);
    const float start = grabber->slider_joint->get_value();
    grabber->input_float.value = 1.0f;
    tick_and_step(60);
    const float moved = grabber->slider_joint->get_value() - start;
    EXPECT_GT(std::fabs(moved), 0.3f);
    EXPECT_LT(std::fabs(moved), 60 * 0.02f + 0.1f);
    EXPECT_EQ(grabber->held_string, string);
}
