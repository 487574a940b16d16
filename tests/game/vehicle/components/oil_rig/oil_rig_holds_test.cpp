#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/physics/mm_physics_constraint.h"

#include "support/oil_rig_fixture.h"

#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr double degrees = std::numbers::pi / 180.0;

// The cut and join requests on the host's queue, in order.
std::vector<const c_client_to_server_request*> rod_requests(const c_client_to_server_request_queue& queue)
{
    std::vector<const c_client_to_server_request*> found;
    for (const c_client_to_server_request* request : queue.requests)
        if (request->kind == 102 || request->kind == 103)
            found.push_back(request);
    return found;
}

} // namespace

// The hold point is the definition's "magnet_offset" in the block, from the body's centre
// of mass, through the body's rigid body.
TEST_F(oil_rig_test, the_hold_point_is_the_magnet_offset_through_the_body)
{
    oil_rig* rack = add("oil_rig_drill_storage");
    enter({1.0, 20.0, -2.0});
    const mm_vec3& com = rig.body.center_of_mass;
    const mm_vec3_f64 centre = math_mat4_f64_translation(rig.body.physics_object->get_transform());
    const mm_vec3_f64 h = hold_point(*rack);
    EXPECT_NEAR(h.x, centre.x + 0.0 - com.x, 1e-9);
    EXPECT_NEAR(h.y, centre.y + 0.25 - com.y, 1e-9);
    EXPECT_NEAR(h.z, centre.z - 0.25 - com.z, 1e-9);
    EXPECT_EQ(rack->get_attachment_kind(), 1u);
}

// A loose single rod lying along the rack 0.3 m off its hold point stays loose; one 0.2 m
// off is caught (both ends within 0.25 m of the points 5 m either way), once, with one
// event to the peer.
TEST_F(oil_rig_test, a_rack_catches_a_loose_rod_within_a_quarter_metre_of_its_axis)
{
    oil_rig* rack = add("oil_rig_drill_storage");
    enter();
    const mm_vec3_f64 h = hold_point(*rack);
    add_string(1, {h.x + 0.3, h.y, h.z}, along_z);
    tick();
    EXPECT_EQ(rack->held_string, nullptr);
    EXPECT_EQ(rack->anchor_joint, nullptr);
    EXPECT_FALSE(rack->output_on_off.value);

    const string_handle near = add_string(1, {h.x, h.y + 0.2, h.z}, along_z);
    tick();
    ASSERT_EQ(rack->held_string, near);
    EXPECT_NE(rack->anchor_joint, nullptr);
    EXPECT_TRUE(rack->output_on_off.value);
    ASSERT_EQ(near->holders.size(), 1u);
    EXPECT_TRUE(near->holders.get(0).storage);
    EXPECT_EQ(near->holders.get(0).rig, rack);
    const auto events = rod_events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->value_a, 1u);
    EXPECT_EQ(events[0]->value_b, near->string_id);
    EXPECT_EQ(events[0]->value_c, vehicle_id);
    EXPECT_EQ(events[0]->value_d, body_id);
    EXPECT_FALSE(events[0]->flag);
    tick(3);
    EXPECT_EQ(rod_events().size(), 1u);
}

// A rack lets go as soon as another part holds its rod; every catch and release is one
// event.
TEST_F(oil_rig_test, a_rack_lets_go_once_a_grabber_holds_its_rod)
{
    oil_rig* rack = add("oil_rig_drill_storage");
    oil_rig* grabber = add("oil_rig_drill_grabber", {0, 0, -4});
    enter();
    const mm_vec3_f64 h = hold_point(*rack);
    const string_handle rod = add_string(1, h, along_z);
    tick();
    ASSERT_EQ(rack->held_string, rod);
    EXPECT_EQ(grabber->held_string, nullptr);

    grabber->input_on_off.value = true;
    tick();
    EXPECT_EQ(grabber->held_string, rod);
    EXPECT_NE(grabber->slider_joint, nullptr);
    EXPECT_EQ(rack->held_string, rod);
    tick();
    EXPECT_EQ(rack->held_string, nullptr);
    EXPECT_EQ(rack->anchor_joint, nullptr);
    ASSERT_EQ(rod->holders.size(), 1u);
    EXPECT_EQ(rod->holders.get(0).rig, grabber);
    EXPECT_FALSE(rod->holders.get(0).storage);
    const auto events = rod_events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->value_a, 1u);
    EXPECT_EQ(events[1]->value_a, 1u);
    EXPECT_EQ(events[1]->voxel_position.z, -4);
    EXPECT_EQ(events[2]->value_a, 2u);
    EXPECT_EQ(events[2]->voxel_position.z, 0);
    // The rack does not take back a rod that another part holds.
    tick(2);
    EXPECT_EQ(rack->held_string, nullptr);
    EXPECT_EQ(rod_events().size(), 3u);
}

// After a load a rack's rod comes back with the rack's own holder entry and no part behind
// it: the rack takes it back. A rod another part is listed as holding stays where it is.
TEST_F(oil_rig_test, a_rack_takes_back_the_rod_it_held_before_a_load)
{
    oil_rig* rack = add("oil_rig_drill_storage");
    enter();
    const mm_vec3_f64 h = hold_point(*rack);
    const string_handle elsewhere = add_string(1, h, along_z);
    vehicle_drill_rod_holder other;
    other.vehicle_id = vehicle_id + 1;
    other.storage = true;
    elsewhere->holders.push_back(other);
    tick();
    EXPECT_EQ(rack->held_string, nullptr);

    const string_handle stored = add_string(1, h, along_z);
    vehicle_drill_rod_holder own;
    own.vehicle_id = vehicle_id;
    own.body_id = body_id;
    own.storage = true;
    stored->holders.push_back(own);
    tick();
    ASSERT_EQ(rack->held_string, stored);
    ASSERT_EQ(stored->holders.size(), 1u);
    EXPECT_EQ(stored->holders.get(0).rig, rack);
}

// The grabber's axis test: 2 degrees off (dot 0.99939) is too far, 1.5 degrees (0.99966)
// is caught.
TEST_F(oil_rig_test, a_grabber_catches_a_string_within_about_two_degrees_of_its_axis)
{
    oil_rig* grabber = add("oil_rig_drill_grabber");
    enter();
    grabber->input_on_off.value = true;
    const mm_vec3_f64 h = hold_point(*grabber);
    add_string(2, h, {0.0, std::sin(2.0 * degrees), std::cos(2.0 * degrees)});
    tick();
    EXPECT_EQ(grabber->held_string, nullptr);
    const string_handle close = add_string(2, h, {0.0, -std::sin(1.5 * degrees), -std::cos(1.5 * degrees)});
    tick();
    ASSERT_EQ(grabber->held_string, close);
    ASSERT_EQ(rod_events().size(), 1u);
    // Against the axis it holds the string reversed.
    EXPECT_TRUE(rod_events()[0]->flag);
    EXPECT_TRUE(grabber->output_on_off.value);
    // Its input off lets go.
    grabber->input_on_off.value = false;
    tick();
    EXPECT_EQ(grabber->held_string, nullptr);
    EXPECT_EQ(grabber->slider_joint, nullptr);
    EXPECT_TRUE(close->holders.empty());
    EXPECT_EQ(rod_events().size(), 2u);
}

// The slider parts catch a lined-up string whose axis passes within 0.125 m of the hold
// point and whose centre lies less than 5n from it: 0.12 m across is caught, 0.13 m is
// not; a hold point 0.1 m inside the string's end is, 0.1 m past its end is not.
TEST_F(oil_rig_test, slider_parts_catch_within_an_eighth_of_a_metre_of_the_string)
{
    oil_rig* slider_parts[] = {add("oil_rig_drill_grabber", {0, 0, 0}), add("oil_rig_drill_connector", {8, 0, 0}),
                               add("oil_rig_drill_driver", {16, 0, 0})};
    enter();
    const mm_vec3_f64 across{1.0, 0.0, 0.0};
    struct catch_case
    {
        double across;
        double along;
        bool caught;
    };
    const catch_case cases[] = {{0.12, 0.0, true}, {0.13, 0.0, false}, {0.0, 4.9, true}, {0.0, 5.1, false}};
    for (oil_rig* part : slider_parts)
    {
        const mm_vec3_f64 h = hold_point(*part);
        const mm_vec3_f64 axis = part->get_hold_axis(rig.body.physics_object);
        ASSERT_NEAR(axis.x * across.x + axis.y * across.y + axis.z * across.z, 0.0, 1e-9);
        for (const catch_case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << part->get_kind() << " across " << c.across << " along " << c.along);
            part->input_on_off.value = true;
            const string_handle string = add_string(1, offset(offset(h, across, c.across), axis, c.along), axis);
            tick();
            EXPECT_EQ(part->held_string, c.caught ? string : nullptr);
            EXPECT_EQ(part->slider_joint != nullptr, c.caught);
            // Let go, and the string leaves the rig's reach.
            part->input_on_off.value = false;
            tick();
            ASSERT_EQ(part->held_string, nullptr);
            string->end_a = offset(string->end_a, up, 1000.0);
            string->end_b = offset(string->end_b, up, 1000.0);
        }
    }
}

TEST_F(oil_rig_test, an_end_hook_catches_a_string_end_at_any_angle)
{
    oil_rig* hook = add("oil_rig_end_hook");
    enter();
    hook->input_on_off.value = true;
    const mm_vec3_f64 h = hold_point(*hook);
    const mm_vec3_f64 slant{std::sqrt(0.5), std::sqrt(0.5), 0.0};
    const string_handle string = add_string(1, offset(h, slant, 5.1), slant);
    tick();
    EXPECT_EQ(hook->held_string, string);
    EXPECT_NE(hook->hook_joint, nullptr);
    EXPECT_TRUE(hook->output_on_off.value);
    EXPECT_EQ(rod_events().size(), 1u);
}

// A client decides nothing: without the host's event it holds nothing and makes no joint;
// told to take hold it keeps the bookkeeping but no joint.
TEST_F(oil_rig_test, a_client_makes_no_holds_and_no_joints)
{
    oil_rig* grabber = add("oil_rig_drill_grabber");
    enter();
    const host_flag client(false);
    grabber->input_on_off.value = true;
    const mm_vec3_f64 h = hold_point(*grabber);
    const string_handle string = add_string(1, h, along_z);
    tick(2);
    EXPECT_EQ(grabber->held_string, nullptr);
    EXPECT_TRUE(rod_events().empty());
    grabber->create_constraints(rig.scene, rig.body.physics_object, rig.body.center_of_mass, vehicle_id, body_id,
                                string, false);
    EXPECT_EQ(grabber->held_string, string);
    EXPECT_EQ(grabber->slider_joint, nullptr);
    ASSERT_EQ(string->holders.size(), 1u);
    EXPECT_EQ(string->holders.get(0).rig, grabber);
}

// A well head holding 3 rods over a 12 m bore lets the string sink 12 m and rise until
// it is 1 m past its end; slid 0.2 m past its end the string is let go.
TEST_F(oil_rig_test, a_well_head_limits_its_string_to_its_bore_and_lets_a_slid_out_string_go)
{
    oil_rig* well = add("oil_rig_well_head");
    enter();
    well->input_on_off.value = true;
    well->well_head_anchored = true;
    well->well_head_constraint_transform = rig.body.physics_object->get_transform();
    well->well_head_bore_depth = 12.0f;
    const mm_vec3_f64 h = hold_point(*well);
    const string_handle string = add_string(3, offset(h, up, 3.0), up);
    tick();
    EXPECT_NE(well->anchor_joint, nullptr);
    ASSERT_EQ(well->held_string, string);
    ASSERT_NE(well->slider_joint, nullptr);
    auto* slider = dynamic_cast<btSliderConstraint*>(well->slider_joint->constraint);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->getLowerLinLimit(), 3.0, 1e-6);
    EXPECT_NEAR(slider->getUpperLinLimit(), 16.0, 1e-6);
    EXPECT_EQ(string->first_end, well);

    tick_and_step();
    EXPECT_NEAR(well->slider_joint->get_value(), 3.0f, 0.05f);
    EXPECT_EQ(well->held_string, string);
    mm_mat4_f64 lifted = string->body->get_transform();
    math_mat4_f64_translation(lifted) = offset(h, up, 15.5);
    rig.scene.set_transform(string->body, lifted);
    rig.scene.apply_queued_events();
    rig.scene.step();
    ASSERT_GT(well->slider_joint->get_value(), 15.2f);
    record_ends(*string);
    tick();
    EXPECT_EQ(well->held_string, nullptr);
    EXPECT_EQ(well->slider_joint, nullptr);
    EXPECT_NE(well->anchor_joint, nullptr);
    EXPECT_EQ(string->first_end, nullptr);
    ASSERT_EQ(rod_events().size(), 2u);
    EXPECT_EQ(rod_events()[1]->value_a, 2u);
}

// The connector reports a rod joint within 0.25 m and, on the host and on the rising edge
// of its second input only, asks to cut there, with the latch sound to every peer and a
// 30 m noise point.
TEST_F(oil_rig_test, a_connector_at_a_joint_asks_to_cut_there_on_a_rising_edge)
{
    oil_rig* connector = add("oil_rig_drill_connector");
    enter();
    EXPECT_EQ(connector->get_attachment_kind(), 3u);
    connector->input_on_off.value = true;
    const mm_vec3_f64 h = hold_point(*connector);
    // The joint between rods 2 and 3 of a 4-rod string is its centre.
    const string_handle string = add_string(4, offset(h, along_z, 0.24), along_z, 41);
    tick();
    ASSERT_EQ(connector->held_string, string);
    EXPECT_TRUE(connector->output_on_off_2.value);
    EXPECT_TRUE(rod_requests(requests).empty());

    const uint32_t points_before = rig.world.sources.sound_sources.size();
    connector->input_on_off_2.value = true;
    tick(3);
    const auto asked = rod_requests(requests);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0]->kind, 103u);
    const auto* cut = static_cast<const c_client_to_server_request_unweld_drill_rods*>(asked[0]);
    EXPECT_EQ(cut->rod_id, 41u);
    EXPECT_TRUE(cut->keeps_positive_side);
    EXPECT_EQ(cut->kept_segment_count, 2);
    EXPECT_EQ(cut->split_segment_count, 2);
    EXPECT_EQ(events_of_kind(158), 1u);
    uint32_t latch_points = 0;
    for (uint32_t i = points_before; i < rig.world.sources.sound_sources.size(); ++i)
        latch_points += rig.world.sources.sound_sources.get(i).radius == 30.0f ? 1u : 0u;
    EXPECT_EQ(latch_points, 1u);

    // Another rising edge asks again.
    connector->input_on_off_2.value = false;
    tick();
    connector->input_on_off_2.value = true;
    tick();
    EXPECT_EQ(rod_requests(requests).size(), 2u);
}

TEST_F(oil_rig_test, a_connector_away_from_a_joint_reports_nothing)
{
    oil_rig* connector = add("oil_rig_drill_connector");
    enter();
    connector->input_on_off.value = true;
    const mm_vec3_f64 h = hold_point(*connector);
    add_string(4, offset(h, along_z, 0.26), along_z);
    tick();
    ASSERT_NE(connector->held_string, nullptr);
    EXPECT_FALSE(connector->output_on_off_2.value);
    connector->input_on_off_2.value = true;
    tick();
    EXPECT_TRUE(rod_requests(requests).empty());
    EXPECT_EQ(events_of_kind(158), 0u);
}

// Parallel strings whose ends lie 0.14 m apart can be joined; 0.15 m apart they cannot.
TEST_F(oil_rig_test, a_connector_at_a_string_end_joins_an_end_within_0_1414_m)
{
    oil_rig* connector = add("oil_rig_drill_connector");
    enter();
    connector->input_on_off.value = true;
    const mm_vec3_f64 h = hold_point(*connector);
    // The held string ends 0.1 m past the hold point; the other lies beyond its end.
    const string_handle held = add_string(1, offset(h, along_z, -4.9), along_z, 5);
    const string_handle other = add_string(2, offset(h, along_z, 0.1 + 0.15 + 10.0), along_z, 6);
    tick();
    ASSERT_EQ(connector->held_string, held);
    EXPECT_FALSE(connector->output_on_off_2.value);

    mm_mat4_f64 moved = other->body->get_transform();
    math_mat4_f64_translation(moved) = offset(h, along_z, 0.1 + 0.14 + 10.0);
    rig.scene.set_transform(other->body, moved);
    rig.scene.apply_queued_events();
    tick();
    EXPECT_TRUE(connector->output_on_off_2.value);
    connector->input_on_off_2.value = true;
    tick();
    const auto asked = rod_requests(requests);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(asked[0]->kind, 102u);
    const auto* join = static_cast<const c_client_to_server_request_weld_drill_rods*>(asked[0]);
    EXPECT_EQ(join->first_rod_id, 5u);
    EXPECT_EQ(join->second_rod_id, 6u);
    EXPECT_EQ(join->first_segment_count, 1);
    EXPECT_EQ(join->second_segment_count, 2);
    EXPECT_EQ(events_of_kind(158), 1u);
}

// Requests carry rod counts as bytes: a cut leaving 290 rods on one side and a join with a
// 300-rod string would name the wrong rods, so neither is asked for.
TEST_F(oil_rig_test, a_connector_asks_for_no_cut_or_join_whose_counts_do_not_fit_a_byte)
{
    oil_rig* cutter = add("oil_rig_drill_connector");
    oil_rig* joiner = add("oil_rig_drill_connector", {0, 12, 0});
    enter();
    cutter->input_on_off.value = true;
    joiner->input_on_off.value = true;
    // Rod joint 10 of a 300-rod string at the cutter.
    const mm_vec3_f64 h = hold_point(*cutter);
    add_string(300, offset(h, along_z, 1400.0), along_z);
    const mm_vec3_f64 j = hold_point(*joiner);
    add_string(1, offset(j, along_z, -4.9), along_z);
    add_string(300, offset(j, along_z, 0.1 + 0.1 + 1500.0), along_z);
    tick();
    ASSERT_NE(cutter->held_string, nullptr);
    ASSERT_NE(joiner->held_string, nullptr);
    EXPECT_EQ(joiner->held_string->rod_count, 1u);
    EXPECT_TRUE(cutter->output_on_off_2.value);
    EXPECT_TRUE(joiner->output_on_off_2.value);
    cutter->input_on_off_2.value = true;
    joiner->input_on_off_2.value = true;
    tick();
    EXPECT_TRUE(rod_requests(requests).empty());
    EXPECT_EQ(events_of_kind(158), 0u);
}
