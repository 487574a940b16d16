/*
 * Drives the scene's joint and rope commands and reads the results back from the scene's records
 * and from the Bullet objects behind them. A create call returns its record at once, while joints,
 * setters and removals take effect when apply_queued_events runs the queue, so the tests issue
 * commands, apply them and only then look. Order within one batch matters: several tests queue a
 * command behind the destruction of the object it names. Unless a test steps the scene, what it
 * reads is the work of the commands alone.
 */
#include "physics_test_scene.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>
#include <BulletSoftBody/btSoftBody.h>

#include <cmath>
#include <functional>

namespace
{
using create_call = std::function<mm_physics_constraint*(mm_physics_scene&, mm_physics_scene_object*,
                                                         mm_physics_scene_object*)>;
using destroy_call = void (mm_physics_scene::*)(mm_physics_constraint*);

// One table row holds all that differs between kinds, so a single test body can serve them all.
// The create calls take different arguments and are wrapped in lambdas; the destroy calls share
// one signature and fit a plain member pointer.
struct joint_kind
{
    const char* name;
    create_call create;
    destroy_call destroy;
    // A pointer to a data member, not to a list: it is bound to a fresh scene on each use, as in
    // (scene.*kind.list).
    mm_queue_owned<mm_physics_constraint> mm_physics_scene::*list;
    int library_type;
};

// The fixed kind expects the six-degree spring type because btFixedConstraint derives from
// btGeneric6DofSpring2Constraint and reports that type.
const joint_kind joint_kinds[] = {
    {"fixed",
     [](mm_physics_scene& s, auto* a, auto* b) { return s.create_constraint_fixed(a, b, {}, {}, true); },
     &mm_physics_scene::destroy_constraint_fixed, &mm_physics_scene::fixed_constraints, D6_SPRING_2_CONSTRAINT_TYPE},
    {"ball socket",
     [](mm_physics_scene& s, auto* a, auto* b) { return s.create_constraint_ball_socket(a, b, {}, {}, true); },
     &mm_physics_scene::destroy_constraint_ball_socket, &mm_physics_scene::ball_socket_constraints,
     POINT2POINT_CONSTRAINT_TYPE},
    {"cone twist", [](mm_physics_scene& s, auto* a, auto* b) { return s.create_constraint_cone_twist(a, b, {}, {}); },
     &mm_physics_scene::destroy_constraint_cone_twist, &mm_physics_scene::cone_twist_constraints,
     CONETWIST_CONSTRAINT_TYPE},
    {"slider",
     [](mm_physics_scene& s, auto* a, auto* b) { return s.create_constraint_slider(a, b, {}, {}, false); },
     &mm_physics_scene::destroy_constraint_slider, &mm_physics_scene::slider_constraints, SLIDER_CONSTRAINT_TYPE},
    {"hinge",
     [](mm_physics_scene& s, auto* a, auto* b) { return s.create_constraint_hinge(a, b, {}, {}, false); },
     &mm_physics_scene::destroy_constraint_hinge, &mm_physics_scene::hinge_constraints, HINGE_CONSTRAINT_TYPE},
};

// Each kind gets a scene of its own, so the counts below start from nothing and a leftover of one
// kind cannot hide a fault in the next.
TEST(physics_joint_commands, each_kind_is_built_listed_and_destroyed_through_its_commands)
{
    for (const joint_kind& kind : joint_kinds)
    {
        SCOPED_TRACE(kind.name);
        physics_test_scene scene;
        auto* box = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
        mm_physics_constraint* joined = kind.create(scene, box, scene.anchor);
        mm_physics_constraint* loose = kind.create(scene, box, nullptr);
        // The record can be read before its library joint exists; its value is then 0.
        EXPECT_EQ(joined->get_value(), 0.0f);
        EXPECT_TRUE((scene.*kind.list).empty()) << "listed only when applied";
        scene.apply_queued_events();

        // Both records are listed, yet the world gains one constraint: a record without object B
        // keeps its place in the list but has a null joint, and the box counts only the real one.
        ASSERT_EQ((scene.*kind.list).size(), 2u);
        ASSERT_NE(joined->constraint, nullptr);
        EXPECT_EQ(joined->constraint->getConstraintType(), kind.library_type);
        EXPECT_EQ(scene.world->getNumConstraints(), 1);
        EXPECT_EQ(box->constraints.size(), 1u);
        EXPECT_EQ(loose->constraint, nullptr) << "object B missing: no library joint";

        (scene.*kind.destroy)(loose);
        (scene.*kind.destroy)(joined);
        (scene.*kind.destroy)(joined);
        // The joined record was queued for destruction twice in this batch. The repeat must do no
        // harm, and the anchor has to forget the joint as well as the box.
        scene.apply_queued_events();
        EXPECT_TRUE((scene.*kind.list).empty());
        EXPECT_EQ(scene.world->getNumConstraints(), 0);
        EXPECT_TRUE(box->constraints.empty());
        EXPECT_TRUE(scene.anchor->constraints.empty());
    }
}

// A caller may queue a joint on an object whose destruction is already waiting. The record is
// still listed, so the caller's pointer stays usable for setters and for the destroy command, but
// its object A is null and the surviving anchor learns of no joint.
TEST(physics_joint_commands, a_joint_whose_object_went_first_is_listed_without_a_joint)
{
    physics_test_scene scene;
    auto* box = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    scene.destroy_box(box);
    mm_physics_constraint* record = scene.create_constraint_hinge(box, scene.anchor, {}, {}, false);
    // Queued behind a creation that yields no joint, so this setter meets a null constraint when
    // it runs.
    scene.set_constraint_hinge_angular_limits(record, -1.0f, 1.0f);
    scene.apply_queued_events();

    ASSERT_EQ(scene.hinge_constraints.size(), 1u);
    EXPECT_EQ(record->object_a, nullptr);
    EXPECT_EQ(record->constraint, nullptr);
    EXPECT_TRUE(scene.anchor->constraints.empty());
    scene.destroy_constraint_hinge(record);
    scene.apply_queued_events();
    EXPECT_TRUE(scene.hinge_constraints.empty());
}

// Counts manifolds, not contact points. Bullet may keep a manifold with no points while a pair's
// bounds overlap, so a count of 0 says that the cached pair entry itself is gone.
int manifolds_touching(btCollisionDispatcher& dispatcher, const btCollisionObject* object)
{
    int count = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        const btPersistentManifold* m = dispatcher.getInternalManifoldPointer()[i];
        if (m->getBody0() == object || m->getBody1() == object)
            ++count;
    }
    return count;
}

// The floor's top is at y = 0, the lower box fills 0 to 1 and the upper one 1 to 2. The lower box
// therefore has two manifolds, floor and upper box, and the upper box at least one. The bystander
// stands on the same floor 3 units away, touching neither.
TEST(physics_joint_commands, a_new_joint_drops_the_cached_contacts_of_both_bodies)
{
    physics_test_scene scene;
    scene.add_box({20.0, -0.5, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f);
    auto* lower = scene.add_box({20.0, 0.5, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* upper = scene.add_box({20.0, 1.5, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* bystander = scene.add_box({23.0, 0.5, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    scene.run_seconds(0.25);
    ASSERT_GE(manifolds_touching(*scene.dispatcher, upper->body), 1);
    ASSERT_GE(manifolds_touching(*scene.dispatcher, lower->body), 2);
    const int others = manifolds_touching(*scene.dispatcher, bystander->body);
    ASSERT_GE(others, 1);

    // Both frames name the same world point: 0.5 + 0.5 on the lower box and 1.5 - 0.5 on the upper
    // one give y = 1. The joint starts out satisfied and does not jerk the stack.
    mm_mat4_f64 frame_a;
    math_mat4_f64_translation(frame_a) = {0.0, 0.5, 0.0};
    mm_mat4_f64 frame_b;
    math_mat4_f64_translation(frame_b) = {0.0, -0.5, 0.0};
    scene.create_constraint_fixed(lower, upper, frame_a, frame_b, true);
    scene.apply_queued_events();
    // Read before any further step, so the manifolds went when the joint was applied and not
    // through a later collision pass. The bystander's unchanged count shows that the cleanup is
    // limited to the two joined bodies.
    EXPECT_EQ(manifolds_touching(*scene.dispatcher, lower->body), 0);
    EXPECT_EQ(manifolds_touching(*scene.dispatcher, upper->body), 0);
    EXPECT_EQ(manifolds_touching(*scene.dispatcher, bystander->body), others);

    // The bodies still touch after these steps, so a pair that could collide would have its
    // manifold back; the joint alone must hold the upper box at its height.
    scene.run_seconds(0.5);
    EXPECT_NEAR(position_of(*upper).y, 1.5, 0.06);
    EXPECT_EQ(manifolds_touching(*scene.dispatcher, upper->body), 0) << "the joined pair never collides";
}

// Two of each kind between a box and the anchor, applied.
struct joints
{
    // Members are initialised in the order they are declared: the scene has to come first, then
    // the box, then the joints that use both. Moving one up would hand an unset pointer to a
    // create call. The constructor body runs last and applies the whole batch.
    physics_test_scene scene;
    mm_physics_scene_object_box* box = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    mm_physics_constraint* fixed = scene.create_constraint_fixed(box, scene.anchor, {}, {}, true);
    // The box stands at x = 2, so the pivot -2 in its own space falls on the anchor's centre.
    mm_physics_constraint* socket = scene.create_constraint_ball_socket(box, scene.anchor, {-2.0, 0.0, 0.0}, {}, true);
    mm_physics_constraint* cone = scene.create_constraint_cone_twist(box, scene.anchor, {}, {});
    mm_physics_constraint* slider = scene.create_constraint_slider(box, scene.anchor, {}, {}, true);
    mm_physics_constraint* hinge = scene.create_constraint_hinge(box, scene.anchor, {}, {}, true);

    joints() { scene.apply_queued_events(); }
};

// All setters go into one batch and are read back from the library joints without a step, so no
// solver pass can alter the values in between.
TEST(physics_joint_commands, setters_reach_their_own_kind_of_joint_only)
{
    joints j;
    mm_physics_scene& scene = j.scene;
    mm_mat4_f64 frame;
    math_mat4_f64_translation(frame) = {0.0, 1.0, 0.0};
    scene.set_constraint_slider_linear_limits(j.slider, -1.0f, 2.0f);
    // The angles lie outside [-pi, pi] and are wrapped: 4 becomes 4 - 2 pi, about -2.28, and -4
    // becomes about 2.28. The lower limit, given as the larger number, ends up below the upper
    // one.
    scene.set_constraint_slider_angular_limits(j.slider, 4.0f, -4.0f);
    scene.set_constraint_slider_power(j.slider, true, 5.0f, 0.5f);
    scene.set_constraint_slider_power_angular(j.slider, true, 6.0f, -0.5f);
    scene.set_constraint_cone_twist_limits(j.cone, 0.5f, 0.6f, 0.7f, 0.8f, 0.2f);
    scene.set_constraint_cone_twist_damping(j.cone, 0.25f);
    scene.set_constraint_cone_twist_power(j.cone, true, 3.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    scene.set_constraint_fixed_frames(j.fixed, frame, {});
    scene.set_constraint_ball_socket_pivot_a(j.socket, {-1.0f, 0.5f, 0.0f});
    scene.set_constraint_hinge_angular_limits(j.hinge, -0.5f, 0.5f);
    // The impulse comes before the speed here: 7 must arrive as the motor's largest impulse and
    // 1.5 as its target velocity. Two different numbers make a swap visible.
    scene.set_constraint_hinge_power(j.hinge, true, 7.0f, 1.5f);
    scene.set_constraint_hinge_frames(j.hinge, frame, frame);
    // Setters of other kinds, and of a record that has no joint, change nothing.
    mm_physics_constraint* loose = scene.create_constraint_hinge(j.box, nullptr, {}, {}, false);
    // These calls run after the proper ones and carry other numbers, so one that got through would
    // overwrite a value checked below: 0.1 and 0.2 for the slider's angles, 3 and 4 for the hinge.
    scene.set_constraint_hinge_angular_limits(j.slider, 0.1f, 0.2f);
    scene.set_constraint_slider_linear_limits(j.hinge, 3.0f, 4.0f);
    scene.set_constraint_cone_twist_damping(j.fixed, 0.9f);
    scene.set_constraint_ball_socket_feedback(j.cone, true);
    scene.set_constraint_hinge_power(loose, true, 1.0f, 1.0f);
    scene.apply_queued_events();

    // The record holds its joint as a base pointer and static_cast checks nothing; the cast is
    // right only because this record came from the slider's create call.
    auto* slider = static_cast<btSliderConstraint*>(j.slider->constraint);
    EXPECT_EQ(slider->getLowerLinLimit(), -1.0);
    EXPECT_EQ(slider->getUpperLinLimit(), 2.0);
    EXPECT_NEAR(slider->getLowerAngLimit(), 4.0 - 2 * M_PI, 1e-6) << "wrapped into [-pi, pi]";
    EXPECT_NEAR(slider->getUpperAngLimit(), 2 * M_PI - 4.0, 1e-6);
    EXPECT_TRUE(slider->getPoweredLinMotor());
    EXPECT_EQ(slider->getMaxLinMotorForce(), 5.0);
    EXPECT_EQ(slider->getTargetLinMotorVelocity(), 0.5);
    EXPECT_TRUE(slider->getPoweredAngMotor());
    EXPECT_EQ(slider->getMaxAngMotorForce(), 6.0);
    EXPECT_EQ(slider->getTargetAngMotorVelocity(), -0.5);

    auto* cone = static_cast<btConeTwistConstraint*>(j.cone->constraint);
    // The commands take floats and the library stores doubles here. 0.7f is off from 0.7 by about
    // 1.2e-8, hence the tolerance, while 0.25 and 3 are exact in binary and are compared as equal.
    EXPECT_NEAR(cone->getSwingSpan1(), 0.5, 1e-7);
    EXPECT_NEAR(cone->getTwistSpan(), 0.7, 1e-7);
    EXPECT_NEAR(cone->getLimitSoftness(), 0.8, 1e-7);
    EXPECT_NEAR(cone->getBiasFactor(), 0.2, 1e-7);
    EXPECT_EQ(cone->getRelaxationFactor(), 1.0);
    EXPECT_EQ(cone->getDamping(), 0.25);
    EXPECT_TRUE(cone->isMotorEnabled());
    EXPECT_EQ(cone->getMaxMotorImpulse(), 3.0);
    // The ball socket's feedback command was aimed at this joint and must not have switched its
    // feedback on.
    EXPECT_FALSE(cone->needsFeedback());

    auto* fixed = static_cast<btGeneric6DofSpring2Constraint*>(j.fixed->constraint);
    EXPECT_EQ(fixed->getFrameOffsetA().getOrigin(), btVector3(0, 1, 0));
    EXPECT_EQ(static_cast<btPoint2PointConstraint*>(j.socket->constraint)->getPivotInA(), btVector3(-1, 0.5, 0));

    auto* hinge = static_cast<btHingeConstraint*>(j.hinge->constraint);
    EXPECT_EQ(hinge->getLowerLimit(), -0.5);
    EXPECT_EQ(hinge->getUpperLimit(), 0.5);
    EXPECT_TRUE(hinge->getEnableAngularMotor());
    EXPECT_EQ(hinge->getMotorTargetVelocity(), 1.5);
    EXPECT_EQ(hinge->getMaxMotorImpulse(), 7.0);
    EXPECT_EQ(hinge->getFrameOffsetA().getOrigin(), btVector3(0, 1, 0));
    EXPECT_EQ(loose->constraint, nullptr);
}

// With feedback on, the value is the length of the joint's whole force on its first body
// after each step: a weight hanging straight down at rest pulls m g, where the library's own
// applied impulse, its last row's, reads about 0.
TEST(physics_joint_commands, ball_socket_feedback_reports_the_joints_whole_force_after_each_step)
{
    // The pivot lies 2 above the box, at the anchor's centre, so the box starts at rest under its
    // joint. With gravity at 10 the expected pull is 10 for mass 1 and 30 for mass 3, each within
    // 1 percent.
    for (const float mass : {1.0f, 3.0f})
    {
        SCOPED_TRACE(mass);
        const float pull = 10.0f * mass;
        physics_test_scene scene;
        auto* box = scene.add_box({0.0, -2.0, 0.0}, {0.25f, 0.25f, 0.25f}, mass);
        mm_physics_constraint* socket =
            scene.create_constraint_ball_socket(box, scene.anchor, {0.0, 2.0, 0.0}, {}, true);
        scene.apply_queued_events();
        scene.step();
        EXPECT_EQ(socket->get_value(), 0.0f) << "without feedback the value stays";
        scene.set_constraint_ball_socket_feedback(socket, true);
        scene.apply_queued_events();
        for (int i = 0; i < 30; ++i)
        {
            scene.step();
            EXPECT_NEAR(socket->get_value(), pull, 0.01f * pull) << "step " << i;
        }
        scene.set_constraint_ball_socket_feedback(socket, false);
        scene.apply_queued_events();
        // Taken after the switch-off is applied and before the next step, so the exact comparison
        // below shows that this step wrote nothing.
        const float kept = socket->get_value();
        scene.step();
        EXPECT_EQ(socket->get_value(), kept) << "switched off, the last value stays";
    }
}

TEST(physics_rope_commands, a_rope_takes_the_callers_attachments_and_drops_destroyed_objects)
{
    physics_test_scene scene;
    auto* kept = scene.add_box({0.0, 5.0, 0.0}, {0.25f, 0.25f, 0.25f}, 0.0f);
    auto* doomed = scene.add_box({4.0, 5.0, 0.0}, {0.25f, 0.25f, 0.25f}, 0.0f);
    mm_queue<mm_physics_rope_attachment> attachments;
    attachments.push_back({0, kept, {}});
    // A rope has two more nodes than segments: 4 segments give nodes 0 to 5, so this attachment
    // sits on the last node and the other on the first.
    attachments.push_back({5, doomed, {}});
    mm_physics_rope* rope =
        scene.create_rope({0.0, 5.0, 0.0}, {}, {4.0, 5.0, 0.0}, {}, 4, 2.0f, attachments, 4.0f);
    ASSERT_NE(rope, nullptr);
    // The queue is emptied by the create call itself, before any event is applied; the entries now
    // belong to the rope and the caller's queue can be filled again.
    EXPECT_TRUE(attachments.empty());
    ASSERT_EQ(rope->attachments.size(), 2u);
    EXPECT_EQ(rope->attachments.get(1).object, doomed);
    EXPECT_EQ(rope->mass, 2.0f);
    EXPECT_NE(rope->soft_body, nullptr) << "built at once, outside the world";

    scene.destroy_box(doomed);
    scene.apply_queued_events();
    // Destroying the box must clear its entry from the rope's record and its anchor from the soft
    // body together. The attachment that is left moves down to index 0.
    ASSERT_EQ(rope->attachments.size(), 1u);
    EXPECT_EQ(rope->attachments.get(0).object, kept);
    EXPECT_EQ(rope->soft_body->m_anchors.size(), 1);
    EXPECT_EQ(kept->ropes.size(), 1u);

    // A segment count the rope refuses leaves the caller's attachments with the caller; the
    // rope made instead has no segments.
    attachments.push_back({0, kept, {}});
    mm_physics_rope* refused = scene.create_rope({}, {}, {1.0, 0.0, 0.0}, {}, -1, 1.0f, attachments, 1.0f);
    ASSERT_NE(refused, nullptr);
    // Only the two end nodes remain.
    EXPECT_EQ(refused->nodes.size(), 2u);
    EXPECT_EQ(attachments.size(), 1u);
}

TEST(physics_rope_commands, rope_setters_change_the_soft_body)
{
    physics_test_scene scene;
    mm_queue<mm_physics_rope_attachment> none;
    mm_physics_rope* rope = scene.create_rope({0.0, 5.0, 0.0}, {}, {4.0, 5.0, 0.0}, {}, 2, 4.0f, none, 4.0f);
    scene.apply_queued_events();
    btSoftBody* soft = rope->soft_body;
    ASSERT_EQ(soft->m_nodes.size(), 4);

    // Two segments give four nodes and so three links; the length is shared evenly, 9 / 3 = 3 for
    // each.
    scene.set_rope_rest_length(rope, 9.0f);
    scene.apply_queued_events();
    for (int i = 0; i < soft->m_links.size(); ++i)
        EXPECT_EQ(soft->m_links[i].m_rl, 3.0);

    // Five node records for four nodes: skipped; three link records: applied.
    mm_physics_rope_node nodes[5] = {};
    nodes[0].position = {7.0, 7.0, 7.0};
    mm_physics_rope_link links[3] = {};
    for (mm_physics_rope_link& link : links)
        link = {1.5f, 0.25f, 2.25f, 0.5f, {0.0f, 1.0f, 0.0f}};
    scene.set_rope_node_link_data(rope, nodes, 5, links, 3);
    scene.apply_queued_events();
    EXPECT_NE(soft->m_nodes[0].m_x, btVector3(7, 7, 7));
    EXPECT_EQ(soft->m_links[2].m_rl, 1.5);
    EXPECT_EQ(soft->m_links[2].m_c3, btVector3(0, 1, 0));
    // Now the node count fits and the link count does not. Each array is judged by its own count,
    // so the two link records must not keep the node positions from being written.
    scene.set_rope_node_link_data(rope, nodes, 4, links, 2);
    scene.apply_queued_events();
    EXPECT_EQ(soft->m_nodes[0].m_x, btVector3(7, 7, 7));

    soft->setMass(0, 0); // pinned
    // Valid nodes are 0 to 3, so -1, 4 and INT32_MAX must be dropped. Node 0 has no mass left to
    // move and gathers no force; node 1 keeps the full (0, 3, 0), since no step runs to use it up.
    for (int32_t node : {-1, 0, 1, 4, INT32_MAX})
        scene.apply_rope_node_impulse(rope, node, {0.0f, 3.0f, 0.0f});
    scene.apply_queued_events();
    EXPECT_TRUE(soft->m_nodes[0].m_f.isZero());
    EXPECT_EQ(soft->m_nodes[1].m_f, btVector3(0, 3, 0));

    // After the rope is gone its setters find nothing to change.
    scene.destroy_rope(rope);
    // These calls are queued while the rope still awaits its destruction, and run once it is gone.
    // The local soft pointer must not be used past this point.
    scene.set_rope_rest_length(rope, 1.0f);
    scene.apply_rope_node_impulse(rope, 1, {0.0f, 1.0f, 0.0f});
    scene.set_rope_node_link_data(rope, nodes, 4, links, 3);
    scene.apply_queued_events();
    EXPECT_TRUE(scene.ropes.empty());
}
} // namespace
