/*
 * Exercises the scene's command calls and the queue behind them. A call checks its input, may
 * update the object's record at once and queues an event; apply_queued_events then carries the
 * events to the Bullet bodies in the world, and step or run_seconds moves them. The tests look at
 * each of these stages separately: the record right after the call, the queue's length, the body
 * after the queue has run, and the motion after stepping. They also cover refused input, commands
 * to destroyed objects and the lists that must forget a freed object. Expected counts include the
 * anchor box that the scene makes for itself.
 */
#include "mesh_parts.h"
#include "physics_test_scene.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "support/kept_log.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace
{
const float nan_f = std::numeric_limits<float>::quiet_NaN();
const float inf_f = std::numeric_limits<float>::infinity();
// The step is widened from a float rather than written as a double, so expected distances carry
// the float's rounding. Three sub steps make about 1/60 s: a speed of 3 moves a box 3 * one_step,
// about 0.05, in one step.
const double sub_step = double(0.0055555557f);
const double one_step = 3 * sub_step;

mm_mat4_f64 translation(double x, double y, double z)
{
    // Relies on a default-constructed matrix being the identity, so only the translation has to be
    // set.
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {x, y, z};
    return m;
}

// A box at (0, 10, 0) whose create is still queued, with its gravity switched off so each
// command's effect stands alone; `other` is for cases that make a second box.
struct sequence
{
    // The scene comes first because the constructor creates the box through it. Nothing is applied
    // there, so a case's commands line up behind the create and the gravity change.
    physics_test_scene scene;
    mm_physics_scene_object_box* box = nullptr;
    mm_physics_scene_object_box* other = nullptr;

    sequence()
    {
        box = scene.create_box({0.0, 10.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, true);
        scene.set_gravity(box, 0.0f);
    }
};

struct sequence_case
{
    // A case has two halves: `queue` runs while the create is still waiting, so `body` may not be
    // used there, and `check` runs after the queue has been applied and one step taken.
    const char* name;
    std::function<void(sequence&)> queue;
    std::function<void(sequence&)> check;
};

const sequence_case sequence_cases[] = {
    {"create, set transform",
     [](sequence& s) {
         // The record takes the new position at the call, which is why the check right below can
         // ask for an exact match before any event has been applied.
         s.scene.set_transform(s.box, translation(5.0, 2.0, 0.0));
         SCOPED_TRACE("readable before the queue runs");
         EXPECT_VEC3_NEAR(position_of(*s.box), 5.0, 2.0, 0.0, 0.0);
     },
     [](sequence& s) {
         EXPECT_VEC3_NEAR(position_of(*s.box), 5.0, 2.0, 0.0, 1e-12);
         EXPECT_EQ(s.box->body->getWorldTransform().getOrigin(), btVector3(5, 2, 0));
     }},
    {"set velocity",
     [](sequence& s) { s.scene.set_linear_velocity(s.box, {3.0f, 0.0f, 0.0f}); },
     [](sequence& s) {
         // Without gravity the height has to stay at 10, so the sideways movement comes from the
         // velocity alone.
         EXPECT_VEC3_NEAR(position_of(*s.box), 3.0 * one_step, 10.0, 0.0, 1e-9);
         EXPECT_VEC3_NEAR(s.box->linear_velocity, 3.0f, 0.0f, 0.0f, 1e-6f);
     }},
    {"impulse acts for one step",
     [](sequence& s) { s.scene.apply_impulse(s.box, {60.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true); },
     [](sequence& s) {
         // The impulse acts as a force over the step, not as an instant change of speed: 60 / mass
         // 1 * one_step is about 1. The second step must leave that speed alone, which shows that
         // the force was cleared after its first use.
         EXPECT_NEAR(s.box->linear_velocity.x, 60.0 * one_step, 1e-5);
         s.scene.step();
         EXPECT_NEAR(s.box->linear_velocity.x, 60.0 * one_step, 1e-5) << "the force was used up";
     }},
    {"set mass, then impulse",
     [](sequence& s) {
         s.scene.set_mass(s.box, 2.0f);
         s.scene.apply_impulse(s.box, {60.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true);
     },
     [](sequence& s) {
         // The same push on twice the mass gives half the speed: 60 / 2 * one_step, about 0.5. The
         // body's inverse mass of 0.5 is exact in binary, so it is compared without a tolerance.
         EXPECT_NEAR(s.box->linear_velocity.x, 30.0 * one_step, 1e-5);
         EXPECT_EQ(s.box->body->getInvMass(), 0.5);
     }},
    {"set mass 0 makes it static",
     [](sequence& s) {
         s.scene.set_mass(s.box, 0.0f);
         // Gravity is switched back on after the mass is taken away. A box that was still dynamic
         // would fall during the half second in the check, so the unchanged height of 10 proves
         // that it is static.
         s.scene.set_gravity(s.box, 10.0f);
         // The record's inverse mass is already zero at the call, before the event reaches the
         // body.
         EXPECT_EQ(s.box->inverse_mass, 0.0f);
     },
     [](sequence& s) {
         s.scene.run_seconds(0.5);
         EXPECT_TRUE(s.box->body->isStaticObject());
         EXPECT_VEC3_NEAR(position_of(*s.box), 0.0, 10.0, 0.0, 0.0);
     }},
    {"destroy",
     [](sequence& s) { s.scene.destroy_box(s.box); },
     [](sequence& s) {
         // The scene's anchor box is what remains, in the list as well as in the world.
         EXPECT_EQ(s.scene.boxes.size(), 1u);
         EXPECT_EQ(s.scene.world->getNumCollisionObjects(), 1);
     }},
    {"destroy twice",
     [](sequence& s) {
         s.scene.destroy_box(s.box);
         // Both calls are made while the record is alive, so two destroy events can be waiting for
         // one box; applying the second must find nothing left to remove.
         s.scene.destroy_box(s.box);
     },
     [](sequence& s) { EXPECT_EQ(s.scene.boxes.size(), 1u); }},
    // The record is still valid at these calls; when they are applied it has been freed,
    // perhaps with a new box in its memory, and they must touch neither.
    {"destroy, then set",
     [](sequence& s) {
         s.scene.destroy_box(s.box);
         // The second box is queued between the destroy and the late commands. If one of those
         // were applied to the wrong record, the check would see it here: a speed of 3, an inverse
         // mass of 0.2, a position of (1, 1, 1) or an empty filter mask.
         s.other = s.scene.create_box({0.0, 20.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, true);
         s.scene.set_gravity(s.other, 0.0f);
         s.scene.set_linear_velocity(s.box, {3.0f, 0.0f, 0.0f});
         s.scene.apply_impulse(s.box, {60.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true);
         s.scene.set_mass(s.box, 5.0f);
         s.scene.set_transform(s.box, translation(1.0, 1.0, 1.0));
         s.scene.set_transform_kinematic(s.box, translation(1.0, 1.0, 1.0));
         s.scene.set_collision_masks(s.box, 0, 0);
         s.scene.destroy_box(s.box);
     },
     [](sequence& s) {
         ASSERT_EQ(s.scene.boxes.size(), 2u);
         // Index 0 holds the anchor box, so the surviving box is at index 1.
         EXPECT_EQ(s.scene.boxes.get(1), s.other);
         EXPECT_VEC3_NEAR(position_of(*s.other), 0.0, 20.0, 0.0, 0.0);
         EXPECT_VEC3_NEAR(s.other->linear_velocity, 0.0f, 0.0f, 0.0f, 0.0f);
         EXPECT_EQ(s.other->body->getInvMass(), 1.0);
         EXPECT_NE(s.other->body->getBroadphaseHandle()->m_collisionFilterMask, 0);
     }},
};

TEST(physics_commands, sequences_leave_the_expected_records_after_a_step)
{
    for (const sequence_case& c : sequence_cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so a freed box or a leftover event in one case cannot
        // affect the next.
        sequence s;
        c.queue(s);
        s.scene.apply_queued_events();
        s.scene.step();
        c.check(s);
        // Looked at after the check, so the steps a check runs must not leave events behind
        // either.
        EXPECT_TRUE(s.scene.events.empty());
    }
}

TEST(physics_commands, each_kind_is_created_into_and_destroyed_from_its_own_list)
{
    physics_test_scene scene;
    auto* box = scene.create_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, false);
    auto* cylinder = scene.create_cylinder({3.0, 0.0, 0.0}, 1.0f, 0.5f, 1.0f, 0, 0, false, physics_axis_x);
    auto* sphere = scene.create_sphere({6.0, 0.0, 0.0}, 0.5f, 1.0f, 0, 0, false);
    auto* capsule = scene.create_capsule({9.0, 0.0, 0.0}, 0.5f, 1.0f, 1.0f, 0, 0, false, false, physics_axis_z);
    auto* tree = scene.create_capsule_tree({12.0, 0.0, 0.0}, 0.5f, 4.0f, 0.0f, 0, 0);
    auto* compound = scene.create_compound_shape(1.0f, 0, 0, false, false, {15.0, 0.0, 0.0});
    compound->add_box(mm_mat4_f64{}, {0.5f, 0.5f, 0.5f}); // added after the create call: still included

    mm_physics_mesh_data hull_parts;
    hull_parts.parts.resize(1);
    // The four points do not share a plane, so the hull encloses a volume.
    set_vertices(*hull_parts.parts.at(0), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    auto* hull = new mm_physics_scene_object_convex_mesh({18.0, 0.0, 0.0}, std::move(hull_parts));
    // The convex mesh goes in through its event, built by hand, while the other kinds use a create
    // call. Its destroy event further down is queued the same way.
    scene.queue_event(new mm_physics_scene::event_create_convex_mesh(hull));

    auto* set = new mm_physics_triangle_mesh_set;
    set->parts.parts.resize(1);
    set_vertices(*set->parts.parts.at(0), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    // The mesh is built on the part that lives inside the set, so the part is filled first, and
    // the set has to stay alive as long as the mesh uses it.
    auto* mesh = new mm_physics_scene_object_triangle_mesh({21.0, 0.0, 0.0}, set->parts.parts.at(0), 0, 0);
    mesh->build_mesh();
    set->objects.push_back(mesh);
    EXPECT_EQ(scene.create_triangle_mesh_prebuilt(set), set);
    scene.create_triangle_mesh_prebuilt(set); // handed over twice: still held once
    scene.apply_queued_events();

    EXPECT_EQ(scene.boxes.size(), 2u);
    EXPECT_EQ(scene.cylinders.size(), 1u);
    EXPECT_EQ(scene.spheres.size(), 1u);
    EXPECT_EQ(scene.capsules.size(), 1u);
    EXPECT_EQ(scene.capsule_trees.size(), 1u);
    EXPECT_EQ(scene.compound_shapes.size(), 1u);
    EXPECT_EQ(scene.convex_meshes.size(), 1u);
    EXPECT_EQ(scene.triangle_meshes.size(), 1u);
    EXPECT_EQ(scene.mesh_sets.size(), 1u);
    // Eight objects made here and the anchor box. The set handed over twice adds its mesh once.
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 9);
    for (mm_physics_scene_object* object : std::initializer_list<mm_physics_scene_object*>{
             box, cylinder, sphere, capsule, tree, compound, hull, mesh})
        ASSERT_NE(object->body, nullptr);
    // The compound is cast to the base shape type so that both sides of the comparison are
    // pointers of the same type.
    EXPECT_EQ(compound->body->getCollisionShape(), static_cast<btCollisionShape*>(compound->compound));
    EXPECT_EQ(compound->compound->getNumChildShapes(), 1);
    EXPECT_TRUE(hull->body->getCollisionFlags() & btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);
    // Masking first checks that both flags are set while leaving the body free to carry others.
    EXPECT_EQ(mesh->body->getCollisionFlags() &
                  (btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT),
              btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK | btCollisionObject::CF_DISABLE_VISUALIZE_OBJECT);

    // An arbitrary non-null pointer, there to show that destroy_triangle_mesh clears it. The mesh
    // may still be read on the next line because its removal waits in the queue.
    mesh->user_data = &scene;
    scene.destroy_triangle_mesh(set);
    EXPECT_EQ(mesh->user_data, nullptr) << "cleared at the call";
    EXPECT_TRUE(scene.mesh_sets.empty());
    scene.destroy_triangle_mesh(set); // no longer held: ignored
    scene.destroy_box(box);
    scene.destroy_cylinder(cylinder);
    scene.destroy_sphere(sphere);
    scene.destroy_capsule(capsule);
    scene.destroy_capsule_tree(tree);
    scene.destroy_compound_shape(compound);
    scene.queue_event(new mm_physics_scene::event_destroy_convex_mesh(hull));
    // One event for the triangle mesh set, none for its repeated destroy, and one for each of the
    // other seven objects.
    EXPECT_EQ(scene.events.size(), 8u);
    scene.apply_queued_events();

    EXPECT_EQ(scene.boxes.size(), 1u);
    for (size_t count : {size_t(scene.cylinders.size()), size_t(scene.spheres.size()), size_t(scene.capsules.size()),
                         size_t(scene.capsule_trees.size()), size_t(scene.compound_shapes.size()),
                         size_t(scene.convex_meshes.size()), size_t(scene.triangle_meshes.size())})
        EXPECT_EQ(count, 0u);
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 1);
}

// Each call carries a NaN or an infinity and must leave the record and the queue alone.
// (Creates answer a stand-in record instead; see below.)
struct refusal
{
    // Members are initialised in the order they are declared, and the hinge needs both the scene
    // and the box, so this order matters. The rope stays null until the test makes it, since its
    // create call takes an attachment queue.
    physics_test_scene scene;
    mm_physics_scene_object_box* box = scene.add_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    mm_physics_constraint* hinge = scene.create_constraint_hinge(box, scene.anchor, {}, {}, false);
    mm_physics_rope* rope = nullptr;
    mm_shared_data<float> last_value;
    mm_shared_data<mm_vec3> last_force;
};

TEST(physics_commands, values_that_are_not_finite_are_refused_at_the_call)
{
    mm_mat4_f64 bad;
    // Element 5 lies on the diagonal of the rotation part, so the translation stays finite: a
    // check of the position alone would let this matrix through.
    bad.m[5] = double(nan_f);
    const mm_vec3 nan3 = {0.0f, nan_f, 0.0f};
    const mm_vec3 inf3 = {inf_f, 0.0f, 0.0f};
    const mm_vec3 zero = {0.0f, 0.0f, 0.0f};
    const std::function<void(refusal&)> calls[] = {
        [&](refusal& r) { r.scene.set_transform(r.box, bad); },
        [&](refusal& r) { r.scene.set_transform_kinematic(r.box, bad); },
        [&](refusal& r) { r.scene.set_linear_velocity(r.box, nan3); },
        [&](refusal& r) { r.scene.set_angular_velocity(r.box, inf3); },
        [&](refusal& r) { r.scene.apply_impulse(r.box, nan3, zero, true); },
        [&](refusal& r) { r.scene.apply_impulse(r.box, {1.0f, 0.0f, 0.0f}, inf3, true); },
        [&](refusal& r) { r.scene.apply_impulse_clamped(r.box, {1.0f, 0.0f, 0.0f}, nan3, true, 1.0f, 1.0f); },
        [&](refusal& r) { r.scene.apply_impulse_threshold(r.box, {1.0f, 0.0f, 0.0f}, r.last_force, inf3, 1.0f, 1.0f); },
        // An infinite force under an infinite limit stays infinite rather than NaN.
        [&](refusal& r) { r.scene.apply_impulse_clamped(r.box, inf3, zero, true, inf_f, 1.0f); },
        [&](refusal& r) { r.scene.apply_torque(r.box, nan3); },
        [&](refusal& r) { r.scene.set_damping(r.box, nan_f, 0.0f); },
        [&](refusal& r) { r.scene.set_gravity(r.box, inf_f); },
        [&](refusal& r) { r.scene.set_mass(r.box, nan_f); },
        [&](refusal& r) { r.scene.set_friction(r.box, nan_f); },
        [&](refusal& r) { r.scene.set_ccd(r.box, 0.08f, inf_f); },
        [&](refusal& r) { r.scene.set_deactivation_time(r.box, nan_f); },
        [&](refusal& r) { r.scene.set_sleeping_thresholds(r.box, 0.1f, nan_f); },
        [&](refusal& r) { r.scene.set_activate_threshold(r.box, inf_f, r.last_value); },
        [&](refusal& r) { r.scene.set_angular_factor(r.box, nan_f); },
        [&](refusal& r) { r.scene.set_angular_factor_axes(r.box, nan3); },
        [&](refusal& r) { r.scene.set_linear_factor(r.box, inf3); },
        [&](refusal& r) { r.scene.set_constraint_hinge_angular_limits(r.hinge, -1.0f, nan_f); },
        [&](refusal& r) { r.scene.set_constraint_hinge_frames(r.hinge, {}, bad); },
        [&](refusal& r) { r.scene.set_constraint_cone_twist_power(r.hinge, true, 1.0f, {0.0f, 0.0f, nan_f, 1.0f}); },
        [&](refusal& r) { r.scene.set_constraint_ball_socket_pivot_a(r.hinge, inf3); },
        [&](refusal& r) {
            // The bad value sits in the second node, so a check that stops after the first would
            // miss it.
            mm_physics_rope_node nodes[2] = {};
            nodes[1].velocity = nan3;
            r.scene.set_rope_node_link_data(r.rope, nodes, 2, nullptr, 0);
        },
        [&](refusal& r) { r.scene.set_rope_rest_length(r.rope, inf_f); },
        [&](refusal& r) { r.scene.apply_rope_node_impulse(r.rope, 0, nan3); },
    };
    int index = 0;
    for (const auto& call : calls)
    {
        // The trace is the position in the list above counted from 0; 8, for example, is the
        // infinite force under an infinite limit.
        SCOPED_TRACE(index++);
        refusal r;
        mm_queue<mm_physics_rope_attachment> none;
        // The rope's arguments are all finite. Applying the queue afterwards empties it, so an
        // event found after the call can only come from that call.
        r.rope = r.scene.create_rope({}, {}, {1.0, 0.0, 0.0}, {}, 1, 1.0f, none, 1.0f);
        r.scene.apply_queued_events();
        const mm_mat4_f64 transform = r.box->transform;
        call(r);
        EXPECT_TRUE(r.scene.events.empty());
        EXPECT_FALSE(math_mat4_f64_not_equal(r.box->transform, transform));
        EXPECT_VEC3_NEAR(r.box->linear_velocity, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_VEC3_NEAR(r.box->angular_velocity, 0.0f, 0.0f, 0.0f, 0.0f);
        // These are the values the box was made with, including the default gravity of 10. They
        // catch a call that writes the record first and refuses the value afterwards.
        EXPECT_EQ(r.box->mass, 1.0f);
        EXPECT_EQ(r.box->gravity, 10.0f);
        EXPECT_EQ(r.box->linear_damping, 0.0f);
    }
}

TEST(physics_commands, a_create_refusing_its_input_answers_a_static_record_at_the_origin)
{
    // Declared before the scene so that it is already listening when the first create is refused.
    test_kept_log log;
    physics_test_scene scene;
    const double nan_d = double(nan_f);
    const float s = physics_smallest_extent;
    struct refused_create
    {
        // The name does double duty: it labels failures and is the text that the matching log line
        // must contain.
        const char* operation;
        std::function<mm_physics_scene_object*(physics_test_scene&)> create;
        // The size that reached the library's shape, against the smallest extent.
        std::function<void(mm_physics_scene_object&)> check_size;
    };
    const refused_create creates[] = {
        {"create_box",
         [&](physics_test_scene& p) {
             // One bad coordinate discards every argument. The finite position 4, half extents 1
             // and mass 5 must not show up in the record, which gets the origin, the smallest
             // extent and mass 0 instead.
             return p.create_box({4.0, nan_d, 0.0}, {1.0f, 1.0f, 1.0f}, 5.0f, 0, 0, false, false);
         },
         [&](mm_physics_scene_object& o) {
             EXPECT_EQ(static_cast<mm_physics_scene_object_box&>(o).shape->getHalfExtentsWithMargin(),
                       btVector3(s, s, s));
         }},
        {"create_cylinder",
         [&](physics_test_scene& p) {
             return p.create_cylinder({4.0, 0.0, 0.0}, nan_f, 1.0f, 5.0f, 0, 0, false, physics_axis_x);
         },
         [&](mm_physics_scene_object& o) {
             // The length equals the smallest extent, so half of it lies along the X axis, while
             // the radius across the axis is the full extent.
             EXPECT_EQ(static_cast<mm_physics_scene_object_cylinder&>(o).shape->getHalfExtentsWithMargin(),
                       btVector3(s / 2, s, s));
         }},
        {"create_sphere",
         [&](physics_test_scene& p) { return p.create_sphere({4.0, 0.0, 0.0}, inf_f, 5.0f, 0, 0, false); },
         [&](mm_physics_scene_object& o) {
             EXPECT_FLOAT_EQ(float(static_cast<mm_physics_scene_object_sphere&>(o).shape->getRadius()), s);
         }},
        {"create_capsule",
         [&](physics_test_scene& p) {
             return p.create_capsule({4.0, 0.0, 0.0}, 1.0f, 1.0f, nan_f, 0, 0, false, false, 0);
         },
         [&](mm_physics_scene_object& o) {
             auto* shape = static_cast<mm_physics_scene_object_capsule&>(o).shape;
             EXPECT_FLOAT_EQ(float(shape->getRadius()), s);
             // As with the cylinder, the extent is the whole height, and the library reports half
             // of it.
             EXPECT_FLOAT_EQ(float(shape->getHalfHeight()), s / 2);
         }},
        {"create_capsule_tree",
         [&](physics_test_scene& p) {
             return p.create_capsule_tree({double(inf_f), 0.0, 0.0}, 1.0f, 1.0f, 0.0f, 0, 0);
         },
         [&](mm_physics_scene_object& o) {
             EXPECT_FLOAT_EQ(float(static_cast<mm_physics_scene_object_capsule&>(o).shape->getRadius()), s);
         }},
        {"create_compound_shape",
         [&](physics_test_scene& p) { return p.create_compound_shape(nan_f, 0, 0, false, false, {4.0, 0.0, 0.0}); },
         [&](mm_physics_scene_object&) {}},
    };

    // Two passes through the same calling places: each place is logged once.
    std::vector<mm_physics_scene_object*> made;
    // Twelve refused creates come from six calling places, so six log lines are expected. Calling
    // through the table matters: it makes the second pass come from the same source places as the
    // first.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const refused_create& c : creates)
        {
            mm_physics_scene_object* record = c.create(scene);
            ASSERT_NE(record, nullptr) << c.operation;
            EXPECT_EQ(record->mass, 0.0f) << c.operation;
            EXPECT_VEC3_NEAR(position_of(*record), 0.0, 0.0, 0.0, 0.0);
            made.push_back(record);
        }
    }
    scene.apply_queued_events();
    scene.step();
    for (size_t i = 0; i < made.size(); ++i)
    {
        // The records of both passes sit in one list, so the index wraps round: made[7] is the
        // second pass's cylinder, creates[1].
        const refused_create& c = creates[i % std::size(creates)];
        SCOPED_TRACE(c.operation);
        ASSERT_NE(made[i]->body, nullptr);
        EXPECT_TRUE(made[i]->body->isStaticObject());
        EXPECT_EQ(made[i]->body->getWorldTransform().getOrigin(), btVector3(0, 0, 0));
        // Still exactly at the origin after a step, so gravity has not moved it.
        EXPECT_VEC3_NEAR(position_of(*made[i]), 0.0, 0.0, 0.0, 0.0);
        c.check_size(*made[i]);
    }
    // Asserted rather than expected, because the loop below uses the index of a log line to look
    // up its create. The lines must come in the order of the first pass.
    ASSERT_EQ(log.lines.size(), std::size(creates));
    for (size_t i = 0; i < log.lines.size(); ++i)
    {
        EXPECT_NE(log.lines[i].find(creates[i].operation), std::string::npos) << log.lines[i];
        EXPECT_NE(log.lines[i].find("physics_commands_test.cpp:"), std::string::npos) << log.lines[i];
    }
}

TEST(physics_commands, refused_joints_ropes_and_ghosts_still_answer_usable_records)
{
    test_kept_log log;
    physics_test_scene scene;
    mm_physics_scene_object_box* box = scene.add_box({0.0, 5.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    mm_mat4_f64 bad;
    bad.m[5] = double(nan_f);
    const mm_mat4_f64 identity;

    // Both frames give way to the identity when either is not finite.
    mm_physics_constraint* hinge =
        scene.create_constraint_hinge(box, scene.anchor, translation(1.0, 0.0, 0.0), bad, false);
    ASSERT_NE(hinge, nullptr);
    // frame_a was finite, a translation by 1 along X, but is dropped along with the bad frame_b;
    // keeping one of the two would leave a joint nobody asked for.
    EXPECT_FALSE(math_mat4_f64_not_equal(hinge->frame_a, identity));
    EXPECT_FALSE(math_mat4_f64_not_equal(hinge->frame_b, identity));
    mm_physics_constraint* ball =
        scene.create_constraint_ball_socket(box, scene.anchor, {1.0, 0.0, 0.0}, {double(inf_f), 0.0, 0.0}, true);
    ASSERT_NE(ball, nullptr);
    // The pivots are treated as a pair too: the finite 1.0 in pivot_a gives way to zero because
    // pivot_b is infinite.
    EXPECT_VEC3_NEAR(ball->pivot_a, 0.0, 0.0, 0.0, 0.0);
    EXPECT_VEC3_NEAR(ball->pivot_b, 0.0, 0.0, 0.0, 0.0);

    // A refused rope leaves the attachments with the caller and runs from the origin.
    mm_queue<mm_physics_rope_attachment> attachments;
    attachments.push_back({0, box, {}});
    mm_physics_rope* rope =
        scene.create_rope({}, {0.0f, nan_f, 0.0f}, {4.0, 0.0, 0.0}, {}, 3, 1.0f, attachments, 4.0f);
    ASSERT_NE(rope, nullptr);
    // The entry is still in the caller's queue, so the caller remains responsible for it after a
    // refusal.
    EXPECT_EQ(attachments.size(), 1u);
    ASSERT_NE(rope->soft_body, nullptr);
    ASSERT_EQ(rope->nodes.size(), 2u);
    EXPECT_VEC3_NEAR(rope->nodes[0].position, 0.0, 0.0, 0.0, 0.0);
    // The replacement rope has two nodes, one smallest extent apart along X, whatever length and
    // number of segments were asked for.
    EXPECT_VEC3_NEAR(rope->nodes[1].position, double(physics_smallest_extent), 0.0, 0.0, 0.0);

    mm_physics_ghost_object* ghost = scene.create_ghost(nullptr, 0, 0);
    ASSERT_NE(ghost, nullptr);
    // A null shape is refused, yet the ghost must own a real one, since it is put into the world
    // when the queue is applied.
    ASSERT_NE(ghost->shape, nullptr);

    scene.apply_queued_events();
    scene.step();
    EXPECT_NE(hinge->constraint, nullptr);
    EXPECT_NE(ball->constraint, nullptr);
    EXPECT_EQ(scene.ropes.size(), 1u);
    EXPECT_EQ(scene.ghosts.size(), 1u);
    // One line each for the hinge, the ball socket, the rope and the ghost.
    EXPECT_EQ(log.lines.size(), 4u);

    // Without a world there is no soft body to make: the record holds none.
    mm_physics_scene bare;
    mm_physics_rope* unbuilt = bare.create_rope({}, {}, {1.0, 0.0, 0.0}, {}, 1, 1.0f, attachments, 1.0f);
    ASSERT_NE(unbuilt, nullptr);
    EXPECT_EQ(unbuilt->soft_body, nullptr);
    EXPECT_EQ(attachments.size(), 1u);
}

// The force of the impulse event that the last call queued.
mm_vec3 queued_force(mm_physics_scene& scene)
{
    // Call it with at least one event waiting, as the index is the queue's size minus one. An
    // event of another type gives (-1, -1, -1), which matches no row in the test below.
    auto* e = dynamic_cast<mm_physics_scene::event_set_impulse*>(scene.events.get(scene.events.size() - 1));
    return e != nullptr ? e->force : mm_vec3{-1.0f, -1.0f, -1.0f};
}

TEST(physics_commands, impulses_are_clamped_per_unit_of_scale_with_nan_turned_to_zero)
{
    struct row
    {
        mm_vec3 force;
        float maximum;
        float scale;
        mm_vec3 want;
    };
    // The limit applies to the force divided by the scale. In the first row the length is 50, or 5
    // per unit at scale 10; the limit 2 shortens it by 2 / 5, giving (12, 0, 16) with length 20.
    // The second row's 5 is under its limit of 10 and passes unchanged. In the fourth row the NaN
    // component alone becomes zero and the 2 survives, unlike a NaN in apply_impulse, which
    // refuses the call.
    const row rows[] = {
        {{30.0f, 0.0f, 40.0f}, 2.0f, 10.0f, {12.0f, 0.0f, 16.0f}},
        {{3.0f, 0.0f, 4.0f}, 10.0f, 1.0f, {3.0f, 0.0f, 4.0f}},
        {{0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {0.0f, 0.0f, 0.0f}},
        {{nan_f, 2.0f, 0.0f}, 10.0f, 1.0f, {0.0f, 2.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f}}, // a zero scale
    };
    physics_test_scene scene;
    auto* box = scene.add_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    mm_shared_data<mm_vec3> last;
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << r.force.x << " " << r.force.y << " " << r.force.z);
        scene.apply_impulse_clamped(box, r.force, {0.0f, 0.0f, 0.0f}, true, r.maximum, r.scale);
        // Each round empties the queue before the next, so a count of 1 means that this call
        // queued its event. A zero force is queued here, whereas apply_impulse drops it.
        ASSERT_EQ(scene.events.size(), 1u) << "queued even when zero";
        EXPECT_VEC3_NEAR(queued_force(scene), r.want.x, r.want.y, r.want.z, 1e-5f);
        scene.apply_queued_events();

        scene.apply_impulse_threshold(box, r.force, last, {0.0f, 0.0f, 0.0f}, r.maximum, r.scale);
        // The threshold command shares the clamping rule but queues its own event type; a null
        // result from the cast means that another event was queued.
        auto* e = dynamic_cast<mm_physics_scene::event_set_impulse_threshold*>(scene.events.get(0));
        ASSERT_NE(e, nullptr);
        EXPECT_VEC3_NEAR(e->force, r.want.x, r.want.y, r.want.z, 1e-5f);
        scene.apply_queued_events();
    }
}

TEST(physics_commands, calls_that_change_nothing_queue_nothing)
{
    physics_test_scene scene;
    auto* box = scene.add_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    scene.apply_impulse(box, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true);
    // Negative zero compares equal to zero, so this force counts as nothing as well.
    scene.apply_impulse(box, {0.0f, 0.0f, -0.0f}, {1.0f, 0.0f, 0.0f}, true);
    EXPECT_TRUE(scene.events.empty());
    scene.set_damping(box, 0.3f, 0.4f);
    // The record already holds these values after the first call, so the repeat has nothing to
    // pass on.
    scene.set_damping(box, 0.3f, 0.4f);
    EXPECT_EQ(scene.events.size(), 1u);
    EXPECT_EQ(box->linear_damping, 0.3f);
    scene.apply_queued_events();
    // The tolerance is for the float 0.3f, which is not exactly the double 0.3.
    EXPECT_NEAR(box->body->getLinearDamping(), 0.3, 1e-7);
    EXPECT_NEAR(box->body->getAngularDamping(), 0.4, 1e-7);

    for (float mass : {0.0f, -2.0f})
    {
        scene.set_mass(box, mass);
        // Zero and negative masses both mean static, so no division by zero and no negative
        // inverse mass reaches the record.
        EXPECT_EQ(box->inverse_mass, 0.0f);
    }
    scene.set_mass(box, 4.0f);
    EXPECT_EQ(box->inverse_mass, 0.25f);

    // A command built directly with a zero force adds nothing but still wakes the body.
    box->body->setActivationState(ISLAND_SLEEPING);
    // Queued directly to get past apply_impulse, which would have dropped the zero force before it
    // became an event.
    scene.queue_event(new mm_physics_scene::event_set_impulse(box, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true));
    scene.apply_queued_events();
    EXPECT_EQ(box->body->getActivationState(), ACTIVE_TAG);
    EXPECT_TRUE(box->body->getTotalForce().isZero());
}

TEST(physics_commands, forces_and_torques_skip_target_driven_bodies)
{
    physics_test_scene scene;
    // The last argument makes this box driven by its target transform, so forces have no business
    // moving it.
    auto* driven = scene.add_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, true);
    auto* free = scene.add_box({5.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    scene.set_linear_factor(free, {1.0f, 0.0f, 1.0f});
    scene.set_angular_factor(free, 0.5f);
    for (mm_physics_scene_object* object : {static_cast<mm_physics_scene_object*>(driven),
                                            static_cast<mm_physics_scene_object*>(free)})
    {
        scene.apply_impulse(object, {2.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, true);
        scene.apply_torque(object, {4.0f, 4.0f, 0.0f});
    }
    // No step follows: it would use up the accumulated forces and torques that are read below.
    scene.apply_queued_events();
    EXPECT_TRUE(driven->body->getTotalForce().isZero());
    EXPECT_TRUE(driven->body->getTotalTorque().isZero());
    // The free body's force goes through its linear factor; the force's torque (0, 0, 1) x
    // (2, 0, 0) and the torque (4, 4, 0) both go through the linear factor and then the
    // angular factor: (0, 2, 0) x 0.5 + (4, 0, 0) x 0.5.
    EXPECT_EQ(free->body->getTotalForce(), btVector3(2, 0, 0));
    EXPECT_EQ(free->body->getTotalTorque(), btVector3(2, 1, 0));
}

TEST(physics_commands, threshold_commands_wake_a_sleeping_body_only_for_a_large_enough_change)
{
    physics_test_scene scene;
    auto* box = scene.add_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 2.0f);
    mm_shared_data<mm_vec3> last_force;
    // The shared values need storage before use, because the commands write the last applied force
    // and value through them.
    last_force.construct_vec3();
    mm_shared_data<float> last_value;
    last_value.construct_f32();

    // Awake: the last force and value follow.
    scene.apply_impulse_threshold(box, {4.0f, 0.0f, 0.0f}, last_force, {}, 100.0f, 1.0f);
    scene.set_activate_threshold(box, 0.5f, last_value);
    scene.apply_queued_events();
    EXPECT_EQ(last_force.get()->x, 4.0f);
    EXPECT_EQ(*last_value.get(), 0.5f);

    struct row
    {
        float force_x; // change per unit mass: (force_x - 4) / 2
        float value;   // change: value - 0.5
        bool wakes;
    };
    // With mass 2, 5.6 is a change of 0.8 per unit mass and is too small, while 5.8 gives 0.9 and
    // wakes the body. 2.2 gives -0.9 and wakes it too, so the size of the change counts and not
    // its sign. For the value, 0.005 is too little and 0.02 is enough in either direction.
    const row rows[] = {{5.6f, 0.505f, false}, {5.8f, 0.52f, true}, {2.2f, 0.48f, true}, {4.0f, 0.5f, false}};
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.force_x);
        for (int kind = 0; kind < 2; ++kind)
        {
            // Put back to sleep before every command: a body woken by the previous one would count
            // as awake, and the stored force and value would then follow the new ones and shift
            // the base for later rows.
            box->body->setActivationState(ISLAND_SLEEPING);
            if (kind == 0)
                scene.apply_impulse_threshold(box, {r.force_x, 0.0f, 0.0f}, last_force, {}, 100.0f, 1.0f);
            else
                scene.set_activate_threshold(box, r.value, last_value);
            scene.apply_queued_events();
            EXPECT_EQ(box->body->getActivationState() == ACTIVE_TAG, r.wakes) << "kind " << kind;
            EXPECT_EQ(last_force.get()->x, 4.0f) << "asleep, the last force stays";
            EXPECT_EQ(*last_value.get(), 0.5f);
        }
    }
}

TEST(physics_commands, ignored_pairs_pass_through_each_other_until_cleared)
{
    physics_test_scene scene;
    // Away from the anchor at the origin.
    auto* ground = scene.add_box({20.0, -0.5, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f);
    // Both boxes start half a unit above the ground, whose top is at 0, so the one that collides
    // comes to rest with its centre at 0.5.
    auto* ghosted = scene.add_box({20.0, 1.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto* solid = scene.add_box({23.0, 1.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    scene.set_ignore_collision_check(ghosted, ground, true);
    // Asked for twice on purpose: the body keeps an entry for each request, hence the count of 2
    // below, and clearing has to remove both.
    scene.set_ignore_collision_check(ghosted, ground, true);
    scene.apply_queued_events();
    scene.run_seconds(1.0);
    EXPECT_LT(position_of(*ghosted).y, -1.0);
    EXPECT_NEAR(position_of(*solid).y, 0.5, 0.06);
    EXPECT_EQ(ghosted->body->getNumObjectsWithoutCollision(), 2);

    scene.clear_ignore_collision_checks(ghosted);
    scene.apply_queued_events();
    EXPECT_EQ(ghosted->body->getNumObjectsWithoutCollision(), 0);
    EXPECT_TRUE(ghosted->body->checkCollideWith(ground->body));
}

mm_physics_ghost_object* ghost_at(mm_physics_scene& scene, double x, double y, double z)
{
    mm_physics_ghost_object* ghost = scene.create_ghost(new btSphereShape(1.0f), 1, uint32_t(-1));
    // Queued behind the ghost's create, so the move is applied once the ghost exists.
    scene.set_transform_ghost(ghost, translation(x, y, z));
    return ghost;
}

TEST(physics_commands, a_destroyed_object_is_forgotten_by_every_ignore_list_and_ghost)
{
    physics_test_scene scene;
    auto* doomed = scene.add_box({20.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 0.0f);
    auto* keeper = scene.add_box({23.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    // Two ghosts are placed high above the boxes, out of contact with them, to test the ignore
    // lists; the third sits right on the doomed box to collect a contact with it.
    mm_physics_ghost_object* ignoring = ghost_at(scene, 20.0, 20.0, 0.0);
    mm_physics_ghost_object* other_ghost = ghost_at(scene, 20.0, 30.0, 0.0);
    mm_physics_ghost_object* touching = ghost_at(scene, 20.0, 0.0, 0.0);
    scene.set_ignore_collision_check(keeper, doomed, true);
    scene.set_ignore_collision_check(keeper, doomed, true);
    scene.set_ghost_ignore_collisions(ignoring, doomed, true);
    scene.set_ghost_ignore_collisions(ignoring, keeper, true);
    scene.set_ghost_ignore_collisions_ghost(ignoring, other_ghost, true);
    scene.apply_queued_events();
    scene.step();
    // The doomed box, the keeper and the other ghost.
    ASSERT_EQ(ignoring->ghost->getNumObjectsWithoutCollision(), 3);
    ASSERT_FALSE(touching->contacts.empty());
    ASSERT_EQ(touching->contacts.get(0).object, doomed);

    scene.destroy_box(doomed);
    scene.destroy_ghost(other_ghost);
    scene.apply_queued_events();
    // Both entries for the doomed box must go. One left over would be a pointer to a freed body.
    EXPECT_EQ(keeper->body->getNumObjectsWithoutCollision(), 0);
    ASSERT_EQ(ignoring->ghost->getNumObjectsWithoutCollision(), 1);
    // The entry for the live box survives, so the list is cleaned of the freed objects and not
    // simply emptied.
    EXPECT_EQ(ignoring->ghost->getObjectWithoutCollision(0), keeper->body);
    EXPECT_TRUE(touching->contacts.empty()) << "until the next copy-back, no contact names the freed box";
    EXPECT_EQ(scene.ghosts.size(), 2u);
}

TEST(physics_commands, collision_masks_re_add_the_body_with_exactly_the_new_filter)
{
    physics_test_scene scene;
    scene.add_box({20.0, -0.5, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f);
    auto* box = scene.add_box({20.0, 0.5, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    // Zero masks mean different things in the two places: a box created with them gets the
    // library's default filter, as the AllFilter check shows, but set here they are taken
    // literally and the box meets nothing.
    scene.set_collision_masks(box, 0, 0);
    EXPECT_EQ(box->collision_mask, 0u) << "unchanged until applied";
    EXPECT_EQ(box->body->getBroadphaseHandle()->m_collisionFilterMask, btBroadphaseProxy::AllFilter);
    scene.apply_queued_events();
    EXPECT_EQ(box->body->getBroadphaseHandle()->m_collisionFilterGroup, 0);
    EXPECT_EQ(box->body->getBroadphaseHandle()->m_collisionFilterMask, 0);
    scene.run_seconds(1.0);
    // The box started resting on the ground, so only the empty filter can have let it drop.
    EXPECT_LT(position_of(*box).y, -1.0) << "it collides with nothing";

    scene.set_collision_masks(box, 4, 7);
    scene.apply_queued_events();
    EXPECT_EQ(box->collision_group, 4u);
    EXPECT_EQ(box->collision_mask, 7u);
}

// A body added weighing nothing was filed among the static bodies, which never meet the
// ground: given a mass it falls, lands on the ground, and keeps the gravity it was given.
TEST(physics_commands, a_body_made_static_lands_on_the_ground_once_it_weighs_something)
{
    physics_test_scene scene;
    scene.add_box({30.0, -0.5, 0.0}, {5.0f, 0.5f, 5.0f}, 0.0f);
    auto* box = scene.add_box({30.0, 2.0, 0.0}, {0.5f, 0.5f, 0.5f}, 0.0f);
    // Given while the box is static, where it has no effect yet; the check after the mass change
    // expects the same 5 and not the default 10.
    scene.set_gravity(box, 5.0f);
    // Pushed sideways all the while it stands still: the pushes come to nothing.
    for (int tick = 0; tick < 60; ++tick)
    {
        scene.apply_impulse(box, {50.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false);
        scene.step();
    }
    EXPECT_NEAR(position_of(*box).y, 2.0, 1e-9) << "static, it stays up";

    scene.set_mass(box, 1.0f);
    // Static bodies sleep, so the box has to be woken as well as given a mass before it can fall.
    scene.activate(box);
    scene.apply_queued_events();
    EXPECT_EQ(box->body->getBroadphaseHandle()->m_collisionFilterGroup, btBroadphaseProxy::DefaultFilter);
    EXPECT_EQ(box->body->getGravity(), btVector3(0, -5, 0));
    scene.run_seconds(3.0);
    EXPECT_NEAR(position_of(*box).y, 0.5, 0.1) << "it rests on the ground";
    // Sixty forces of 50 were applied while the box stood still. Had they piled up in the body,
    // the first step with a mass would have thrown it sideways.
    EXPECT_NEAR(position_of(*box).x, 30.0, 0.1) << "the pushes of the still body stayed behind";

    // Kept its own filter: only a body of the default filter is filed anew.
    auto* filtered = scene.create_box({32.0, 2.0, 0.0}, {0.5f, 0.5f, 0.5f}, 0.0f, 4, 7, false, false);
    scene.apply_queued_events();
    scene.set_mass(filtered, 1.0f);
    scene.apply_queued_events();
    // Group 4 and mask 7 were chosen by the caller, so the change of mass must not replace them
    // with the default filter.
    EXPECT_EQ(filtered->body->getBroadphaseHandle()->m_collisionFilterGroup, 4);
    EXPECT_EQ(filtered->body->getBroadphaseHandle()->m_collisionFilterMask, 7);
}

TEST(physics_commands, body_settings_reach_the_body)
{
    physics_test_scene scene;
    auto* box = scene.add_box({0.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    mm_physics_scene_object_box* still = scene.add_box({4.0, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, 0.0f);
    scene.set_friction(box, 0.25f);
    scene.set_collision_flags(box, 0x800 | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // CF_NO_CONTACT_RESPONSE is 4, so the combined value is 0x804, which the record shows before
    // the event is applied.
    EXPECT_EQ(box->collision_flags, 0x804u);
    scene.set_ccd(box, 0.08f, 0.2f);
    scene.set_sleeping_thresholds(box, 0.1f, 0.2f);
    scene.set_angular_factor_axes(box, {0.0f, 1.0f, 0.0f});
    scene.set_angular_velocity(box, {0.0f, 2.0f, 0.0f}); // wakes it: the timer restarts at 0
    // Has to come after the angular velocity: in the other order, waking the box would reset the
    // timer and the 1.5 would be lost.
    scene.set_deactivation_time(box, 1.5f);
    scene.set_gravity(box, 3.0f);
    EXPECT_EQ(box->gravity, 3.0f);
    scene.set_transform(still, translation(4.0, 7.0, 0.0));
    scene.apply_queued_events();

    btRigidBody* body = box->body;
    EXPECT_NEAR(body->getFriction(), 0.25, 1e-7);
    EXPECT_EQ(body->getCollisionFlags(), 0x804);
    EXPECT_NEAR(body->getCcdMotionThreshold(), 0.08, 1e-7);
    EXPECT_NEAR(body->getCcdSweptSphereRadius(), 0.2, 1e-7);
    EXPECT_NEAR(body->getDeactivationTime(), 1.5, 1e-7);
    EXPECT_NEAR(body->getLinearSleepingThreshold(), 0.1, 1e-7);
    EXPECT_EQ(body->getAngularFactor(), btVector3(0, 1, 0));
    EXPECT_EQ(body->getAngularVelocity(), btVector3(0, 2, 0));
    // The record keeps gravity as a positive strength, and the body receives it as an acceleration
    // along -Y.
    EXPECT_EQ(body->getGravity(), btVector3(0, -3, 0));
    // A moved static body's bounds follow at once, so queries find it where it now is.
    btVector3 min;
    btVector3 max;
    // Read without a step in between, so the new bounds must come from applying the transform
    // itself. The box's underside is at 7 - 0.5 = 6.5, and the tolerance allows for a collision
    // margin.
    scene.world->getBroadphase()->getAabb(still->body->getBroadphaseHandle(), min, max);
    EXPECT_NEAR(min.y(), 6.5, 0.1);
}
} // namespace
