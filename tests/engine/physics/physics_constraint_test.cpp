/*
 * Runs joints between two bodies in a simulated scene and checks both the motion they allow and
 * the bookkeeping around them: the world's constraint count, the record's joint pointer and the
 * lists kept by the joined objects. A table describes five joint kinds, and one loop sets up,
 * builds, simulates, checks and removes each in turn. The remaining tests cover the reported
 * force, records that cannot be built, repeated builds, and the destruction of a body that joints
 * and a rope still hold. No test deletes a record itself.
 */
#include "physics_test_scene.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletSoftBody/btSoftBody.h>

#include <cmath>

namespace
{
// Scales x - y or x + y into a distance along or across a 45 degree line in the xy plane.
const double root_half = std::sqrt(0.5);

// Box A (dynamic) joined to the scene's anchor (static, at the origin).
struct joint_case
{
    const char* name;
    mm_vec3_f64 start;
    // Fills in the frames or pivots before the build. The table's lambdas capture nothing, so they
    // convert to plain function pointers.
    void (*setup)(mm_physics_constraint& record);
    void (mm_physics_constraint::*build)(mm_physics_world&);
    // Must be the list for the same kind as the builder, since the loop files the record here and
    // later removes it from here.
    mm_queue_owned<mm_physics_constraint> mm_physics_scene::*list;
    void (*check)(const mm_physics_scene_object& a, const mm_physics_constraint& record);
};

// Where the point at `local` of the object is now.
mm_vec3_f64 world_point(const mm_physics_scene_object& object, const mm_vec3_f64& local)
{
    return math_mat4_f64_transform_point(object.transform, local);
}

// Where a row gives a frame or pivot offset for A, it is in the box's own space and is the
// negative of the start position. A box at (2, 0, 0) with offset (-2, 0, 0) therefore has its
// joint point at the origin, where the anchor is.
const joint_case joint_cases[] = {
    {"fixed", {2.0, 0.0, 0.0},
     [](mm_physics_constraint& r) { math_mat4_f64_translation(r.frame_a) = {-2.0, 0.0, 0.0}; },
     &mm_physics_constraint::build_fixed, &mm_physics_scene::fixed_constraints,
     [](const mm_physics_scene_object& a, const mm_physics_constraint&) {
         EXPECT_VEC3_NEAR(position_of(a), 2.0, 0.0, 0.0, 0.02);
         // Position alone would not show a box that turned in place, so its x axis is checked too.
         EXPECT_VEC3_NEAR(axis_of(a, 0), 1.0, 0.0, 0.0, 0.01);
     }},
    {"ball socket", {2.0, 0.0, 0.0}, [](mm_physics_constraint& r) { r.pivot_a = {-2.0, 0.0, 0.0}; },
     &mm_physics_constraint::build_ball_socket, &mm_physics_scene::ball_socket_constraints,
     [](const mm_physics_scene_object& a, const mm_physics_constraint&) {
         EXPECT_VEC3_NEAR(world_point(a, {-2.0, 0.0, 0.0}), 0.0, 0.0, 0.0, 0.02);
         // The box hangs 2 from the pivot, so y below -1 means it has swung down by more than 30
         // degrees.
         EXPECT_LT(position_of(a).y, -1.0) << "free to swing down";
     }},
    {"cone twist", {2.0, 0.0, 0.0},
     [](mm_physics_constraint& r) { math_mat4_f64_translation(r.frame_a) = {-2.0, 0.0, 0.0}; },
     &mm_physics_constraint::build_cone_twist, &mm_physics_scene::cone_twist_constraints,
     [](const mm_physics_scene_object& a, const mm_physics_constraint&) {
         EXPECT_VEC3_NEAR(world_point(a, {-2.0, 0.0, 0.0}), 0.0, 0.0, 0.0, 0.02);
         EXPECT_LT(position_of(a).y, -1.0) << "the default cone does not hold it up";
     }},
    // Sliding down the line through the origin along (1, -1, 0), without turning.
    {"slider", {2.0, -2.0, 0.0},
     [](mm_physics_constraint& r) {
         // Turning by -45 degrees about z takes the x axis to (0.707, -0.707, 0), the slide
         // direction. Both frames get the same turn, so the box itself stays unrotated.
         math_mat4_f64_set_rotation_z(r.frame_a, -M_PI / 4);
         math_mat4_f64_set_rotation_z(r.frame_b, -M_PI / 4);
     },
     &mm_physics_constraint::build_slider, &mm_physics_scene::slider_constraints,
     [](const mm_physics_scene_object& a, const mm_physics_constraint& r) {
         mm_vec3_f64 p = position_of(a);
         // At the start this is (2 + 2) * 0.707 = 2.83, or 2 * sqrt(2), so the check below asks
         // for more than 1 unit of travel.
         double along = (p.x - p.y) * root_half;
         EXPECT_NEAR((p.x + p.y) * root_half, 0.0, 0.02) << "off the line";
         EXPECT_NEAR(p.z, 0.0, 0.02);
         EXPECT_GT(along, 2.0 * std::sqrt(2.0) + 1.0) << "has slid";
         // Only the size of the reported value is compared, so either sign passes.
         EXPECT_NEAR(std::fabs(r.get_value()), along, 0.05);
         EXPECT_VEC3_NEAR(axis_of(a, 0), 1.0, 0.0, 0.0, 0.01);
     }},
    // Turning about the x axis through the origin, the box off-centre along the axis.
    {"hinge", {1.5, 0.0, 2.0},
     [](mm_physics_constraint& r) {
         // A Bullet hinge turns about the z axis of its frames, and a quarter turn about y lays
         // that axis along world x. Turning both frames alike leaves the box unrotated.
         math_mat4_f64_set_rotation_y(r.frame_a, M_PI / 2);
         math_mat4_f64_translation(r.frame_a) = {-1.5, 0.0, -2.0};
         math_mat4_f64_set_rotation_y(r.frame_b, M_PI / 2);
     },
     &mm_physics_constraint::build_hinge, &mm_physics_scene::hinge_constraints,
     [](const mm_physics_scene_object& a, const mm_physics_constraint& r) {
         mm_vec3_f64 p = position_of(a);
         EXPECT_NEAR(p.x, 1.5, 0.02) << "moved along the axis";
         EXPECT_NEAR(std::hypot(p.y, p.z), 2.0, 0.02);
         EXPECT_VEC3_NEAR(axis_of(a, 0), 1.0, 0.0, 0.0, 0.01);
         // Zero at the start, where y = 0 and z = 2, and growing as the box falls: y = -1, z =
         // 1.73 gives about 0.52.
         double swung = std::atan2(-p.y, p.z);
         EXPECT_GT(swung, 0.5);
         EXPECT_NEAR(std::fabs(r.get_value()), swung, 0.02);
     }},
};

TEST(physics_constraint, each_kind_holds_its_two_bodies_as_it_should)
{
    for (const joint_case& c : joint_cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh scene for each row lets the counts below be exact.
        physics_test_scene scene;
        auto* a = scene.add_box(c.start, {0.25f, 0.25f, 0.25f}, 1.0f);
        auto* record = new mm_physics_constraint;
        record->object_a = a;
        record->object_b = scene.anchor;
        record->disable_collisions = 1;
        c.setup(*record);
        (scene.*c.list).push_back(record);
        (record->*c.build)(*scene.world);

        // A failure here leaves the whole test, so the later rows do not run either.
        ASSERT_NE(record->constraint, nullptr);
        EXPECT_EQ(scene.world->getNumConstraints(), 1);
        EXPECT_EQ(a->constraints.size(), 1u);
        EXPECT_EQ(scene.anchor->constraints.size(), 1u);
        scene.run_seconds(1.0);
        c.check(*a, *record);

        // The record is not touched after this call; only the world and the two objects are
        // examined.
        scene.remove_constraint(scene.*c.list, record);
        EXPECT_EQ(scene.world->getNumConstraints(), 0);
        EXPECT_TRUE(a->constraints.empty());
        EXPECT_TRUE(scene.anchor->constraints.empty());
    }
}

TEST(physics_constraint, ball_socket_value_follows_its_feedback_switch)
{
    physics_test_scene scene;
    auto* a = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    auto* silent = new mm_physics_constraint;
    silent->object_a = a;
    silent->object_b = scene.anchor;
    silent->pivot_a = {-2.0, 0.0, 0.0};
    // A marker value: while feedback is off, get_value must still return it after a step.
    silent->value = 42.0f;
    scene.add_ball_socket(scene.ball_socket_constraints, silent);
    scene.step();
    EXPECT_EQ(silent->get_value(), 42.0f);

    silent->constraint->enableFeedback(true);
    scene.step();
    ASSERT_NE(silent->feedback, nullptr);
    // Exact equality works because both sides are the same force length narrowed to float.
    EXPECT_EQ(silent->get_value(), float(silent->feedback->m_appliedForceBodyA.length()));
    EXPECT_NE(silent->get_value(), 42.0f);
}

TEST(physics_constraint, a_record_missing_an_object_or_body_builds_nothing)
{
    physics_test_scene scene;
    auto* a = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    // Constructed directly and never added to the scene, so it stands for an object without a
    // body. It is declared outside the loop and so outlives the record that points to it.
    mm_physics_scene_object_box unbuilt(1.0f, {}, 0, 0, {0.5f, 0.5f, 0.5f}, false, false);
    for (mm_physics_scene_object* b : {static_cast<mm_physics_scene_object*>(nullptr),
                                       static_cast<mm_physics_scene_object*>(&unbuilt)})
    {
        auto* record = new mm_physics_constraint;
        record->object_a = a;
        record->object_b = b;
        scene.add_ball_socket(scene.ball_socket_constraints, record);
        // The same record is tried with a second builder, which must also leave no joint and no
        // entry in A's list.
        record->build_fixed(*scene.world);
        EXPECT_EQ(record->constraint, nullptr);
        EXPECT_TRUE(a->constraints.empty());
        EXPECT_EQ(scene.world->getNumConstraints(), 0);
        scene.remove_constraint(scene.ball_socket_constraints, record);
    }
    EXPECT_TRUE(scene.ball_socket_constraints.empty());
}

TEST(physics_constraint, building_twice_keeps_one_joint_and_one_detach_clears_both_entries)
{
    physics_test_scene scene;
    auto* a = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    auto* record = new mm_physics_constraint;
    record->object_a = a;
    record->object_b = scene.anchor;
    scene.fixed_constraints.push_back(record);
    record->build_fixed(*scene.world);
    record->build_fixed(*scene.world);
    // The second build leaves one joint in the world, yet each build adds an entry to both
    // objects' lists, hence the counts of 2.
    EXPECT_EQ(scene.world->getNumConstraints(), 1);
    EXPECT_EQ(a->constraints.size(), 2u);
    EXPECT_EQ(scene.anchor->constraints.size(), 2u);

    record->detach();
    EXPECT_TRUE(a->constraints.empty());
    EXPECT_TRUE(scene.anchor->constraints.empty());
}

TEST(physics_constraint, destroying_a_body_lets_go_of_its_joints_and_rope)
{
    physics_test_scene scene;
    auto* doomed = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    auto* other = scene.add_box({4.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);

    auto* hinge = new mm_physics_constraint;
    hinge->object_a = doomed;
    hinge->object_b = scene.anchor;
    math_mat4_f64_translation(hinge->frame_a) = {-2.0, 0.0, 0.0};
    scene.hinge_constraints.push_back(hinge);
    hinge->build_hinge(*scene.world);
    auto* socket = new mm_physics_constraint;
    // The doomed box is object_b here but object_a in the hinge, so its destruction has to release
    // joints from either side.
    socket->object_a = other;
    socket->object_b = doomed;
    // Both pivots meet at x = 3: 4 - 1 from the other box and 2 + 1 from the doomed one.
    socket->pivot_a = {-1.0, 0.0, 0.0};
    socket->pivot_b = {1.0, 0.0, 0.0};
    scene.add_ball_socket(scene.ball_socket_constraints, socket);

    auto* rope = new mm_physics_rope;
    ASSERT_TRUE(rope->build(*scene.soft_body_world_info, {0.0, 0.0, 0.0}, {}, {2.0, 0.0, 0.0}, {}, 4, 1.0f, 2.0f));
    rope->attachments.push_back({0, scene.anchor, {}});
    rope->attachments.push_back({5, doomed, {}});
    scene.queue_event(new mm_physics_scene::event_create_rope(rope));
    scene.apply_queued_events();
    ASSERT_EQ(rope->soft_body->m_anchors.size(), 2);
    scene.run_seconds(0.25);

    scene.queue_event(new mm_physics_scene::event_destroy_box(doomed));
    // The box is freed here, so the doomed pointer must not be used from now on.
    scene.apply_queued_events();

    // The records outlive their joints. Both object pointers are cleared, including the one to the
    // surviving body.
    for (mm_physics_constraint* record : {hinge, socket})
    {
        EXPECT_EQ(record->constraint, nullptr);
        EXPECT_EQ(record->object_a, nullptr);
        EXPECT_EQ(record->object_b, nullptr);
    }
    EXPECT_TRUE(scene.anchor->constraints.empty());
    EXPECT_TRUE(other->constraints.empty());
    EXPECT_EQ(scene.world->getNumConstraints(), 0);
    // Asserted before indexing; the entry that remains must be the anchor's.
    ASSERT_EQ(rope->attachments.size(), 1u);
    EXPECT_EQ(rope->attachments.get(0).object, scene.anchor);
    ASSERT_EQ(rope->soft_body->m_anchors.size(), 1);
    EXPECT_EQ(rope->soft_body->m_anchors[0].m_body, scene.anchor->body);
    // Bullet marks an anchored node with this flag, so dropping the anchor entry is not enough by
    // itself.
    EXPECT_FALSE(rope->soft_body->m_nodes[5].m_battach);

    // Nothing left refers to the freed box (the address checker watches).
    scene.run_seconds(0.5);
    scene.queue_event(new mm_physics_scene::event_destroy_rope(rope));
    scene.apply_queued_events();
    EXPECT_TRUE(scene.anchor->ropes.empty());
    // The emptied records are still in their lists, so removal must also work without a joint or
    // objects.
    scene.remove_constraint(scene.hinge_constraints, hinge);
    scene.remove_constraint(scene.ball_socket_constraints, socket);
}
} // namespace
