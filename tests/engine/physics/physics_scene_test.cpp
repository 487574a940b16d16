/*
 * Checks the scene as a whole: world creation, the event queue, fixed stepping, target-driven
 * bodies and teardown. Requests go into the queue, apply_queued_events turns them into bodies in
 * the Bullet world, and a step then runs three sub-steps and updates the records the tests read.
 * Motion is compared with values computed from the same sub-step length. The last tests cover the
 * edges of that life cycle: a scene without a world, a world created twice, and the tick callback.
 */
#include "physics_test_scene.h"

#include "engine/physics/mm_physics_contact_callback.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <cmath>

namespace
{
TEST(physics_scene, world_creation_makes_the_static_anchor_box)
{
    mm_physics_scene scene;
    scene.create_world(nullptr, nullptr);
    ASSERT_NE(scene.world, nullptr);
    ASSERT_NE(scene.anchor, nullptr);
    EXPECT_TRUE(scene.boxes.empty()) << "the anchor joins the world with the next application of the queue";
    scene.apply_queued_events();

    ASSERT_EQ(scene.boxes.size(), 1u);
    EXPECT_EQ(scene.boxes.get(0), scene.anchor);
    btRigidBody* body = scene.anchor->body;
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isStaticObject());
    EXPECT_VEC3_NEAR(position_of(*scene.anchor), 0.0, 0.0, 0.0, 0.0);
    EXPECT_VEC3_NEAR(scene.anchor->local_bounds.max, 0.5, 0.5, 0.5, 1e-12);
    EXPECT_EQ(scene.world->getGravity(), btVector3(0, -10, 0));
    EXPECT_EQ(scene.world->getSolverInfo().m_linearSlop, 0.05);
    // Bullet has a single global contact-added callback for the whole process, so scenes share it
    // and it is not tied to this world.
    EXPECT_EQ(gContactAddedCallback, &physics_contact_added_callback);
}

TEST(physics_scene, stepping_an_empty_scene_changes_no_record)
{
    physics_test_scene scene;
    scene.run_seconds(1.0);
    EXPECT_FALSE(math_mat4_f64_not_equal(scene.anchor->transform, mm_mat4_f64{}));
    EXPECT_EQ(scene.anchor->linear_velocity.y, 0.0f);
    EXPECT_EQ(scene.anchor->angular_velocity.x, 0.0f);
}

TEST(physics_scene, a_dropped_box_falls_and_comes_to_rest_on_a_static_box)
{
    physics_test_scene scene;
    // The pair stands at x = 10 to stay clear of the anchor box at the origin.
    scene.add_box({10.0, 0.0, 0.0}, {3.0f, 0.5f, 3.0f}, 0.0f);
    mm_physics_scene_object_box* box = scene.add_box({10.0, 5.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f);

    // Half a second in 90 sub-steps of semi-implicit Euler: y = 5 - g h^2 n (n + 1) / 2.
    scene.run_seconds(0.5);
    // The sub-step is a float widened to double, not 1.0 / 180, so that the expected value carries
    // the same rounding. After 90 sub-steps the box has dropped about 1.26, to y = 3.74, and is
    // still in free fall.
    double h = double(0.0055555557f);
    EXPECT_NEAR(position_of(*box).y, 5.0 - 10.0 * h * h * 90 * 91 / 2, 1e-6);
    EXPECT_NEAR(box->linear_velocity.y, -10.0 * h * 90, 1e-3);

    scene.run_seconds(3.0);
    // At rest the centre is at 0.5 + 0.5 = 1. The tolerance of 0.06 leaves room for the solver's
    // linear slop of 0.05.
    EXPECT_VEC3_NEAR(position_of(*box), 10.0, 1.0, 0.0, 0.06);
    EXPECT_LT(math_vec3_length(box->linear_velocity), 0.05f);
    EXPECT_VEC3_NEAR(axis_of(*box, 1), 0.0, 1.0, 0.0, 1e-3);
}

TEST(physics_scene, a_target_driven_body_holds_still_without_a_target)
{
    physics_test_scene scene;
    mm_physics_scene_object_box* box = scene.add_box({0.0, 3.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, true);
    EXPECT_TRUE(box->body->getCollisionFlags() & physics_collision_flag_target_driven);

    // Each of the three sub-steps starts again from the step's velocity, so gravity moves it
    // by g h^2 per sub-step (not 1 + 2 + 3 times that), and the next steps take it no further.
    double h = double(0.0055555557f);
    scene.step();
    // That is 30 * h * h, about 0.00093, so the body settles near y = 2.99907.
    EXPECT_NEAR(position_of(*box).y, 3.0 - 3 * 10.0 * h * h, 1e-9);
    scene.run_seconds(2.0);
    EXPECT_NEAR(position_of(*box).y, 3.0 - 3 * 10.0 * h * h, 1e-9);
    EXPECT_NEAR(position_of(*box).x, 0.0, 1e-12);
}

TEST(physics_scene, a_target_driven_body_reaches_its_target_in_one_step_whatever_its_damping)
{
    physics_test_scene scene;
    mm_physics_scene_object_box* box = scene.add_box({0.0, 3.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, true);
    // Damping this strong would leave the body well short of its target if it slowed the driven
    // motion.
    box->body->setDamping(0.9, 0.9);

    mm_mat4_f64 target;
    math_mat4_f64_set_rotation_y(target, 1.0);
    math_mat4_f64_translation(target) = {3.0, 4.0, -1.0};
    scene.queue_event(new mm_physics_scene::event_set_transform_kinematic(box, target));
    scene.apply_queued_events();
    scene.step();

    EXPECT_VEC3_NEAR(position_of(*box), 3.0, 4.0, -1.0, 2e-3);
    // The matrix keeps its axes four elements apart, so axis c starts at m[4 * c].
    for (int c = 0; c < 3; ++c)
        EXPECT_VEC3_NEAR(axis_of(*box, c), target.m[4 * c], target.m[4 * c + 1], target.m[4 * c + 2], 1e-6);
    // At constant velocity over the step's three sub-steps.
    double t = 3 * double(0.0055555557f);
    // t is about 1/60 s, so covering 3 units takes 180 units per second, and turning 1 radian
    // takes 60 radians per second.
    EXPECT_NEAR(box->linear_velocity.x, 3.0 / t, 1e-3);
    EXPECT_NEAR(box->angular_velocity.y, 1.0 / t, 1e-3);

    // With no new target the body has to stay at the last one, neither drifting on at that speed
    // nor falling.
    scene.run_seconds(1.0);
    EXPECT_VEC3_NEAR(position_of(*box), 3.0, 4.0, -1.0, 2e-3);
}

TEST(physics_scene, a_target_driven_body_pushes_what_is_in_its_way)
{
    physics_test_scene scene;
    scene.add_box({0.0, -1.0, 0.0}, {20.0f, 0.5f, 20.0f}, 0.0f);
    // The heavy box's near face is at 3 - 0.5 = 2.5 and the driven box's front at 2 + 0.45 = 2.45,
    // so they start just apart. At its target the driven front is at 4.45, which the heavy box can
    // clear only by moving.
    auto* heavy = scene.add_box({3.0, 1.0, 0.0}, {0.5f, 1.0f, 0.5f}, 50.0f);
    auto* driven = scene.add_box({2.0, 0.5, 0.0}, {0.45f, 0.45f, 0.45f}, 1.0f, true);

    mm_mat4_f64 target;
    math_mat4_f64_translation(target) = {4.0, 0.5, 0.0};
    scene.queue_event(new mm_physics_scene::event_set_transform_kinematic(driven, target));
    scene.apply_queued_events();
    scene.run_seconds(1.0);
    EXPECT_VEC3_NEAR(position_of(*driven), 4.0, 0.5, 0.0, 2e-3);
    EXPECT_GT(position_of(*heavy).x, 4.5);
}

TEST(physics_scene, create_then_destroy_twice_in_one_pass_removes_once)
{
    physics_test_scene scene;
    mm_physics_scene_object_box* box = scene.create_box({0.0, 5.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, false);
    int calls = 0;
    // The box is still waiting in the queue and has no body yet, but callbacks can already be
    // registered on its record.
    box->removal_callbacks.push_back({&calls, [](void* user, mm_physics_scene&, mm_physics_scene_object&) {
                                          ++*static_cast<int*>(user);
                                      }});
    scene.queue_event(new mm_physics_scene::event_destroy_box(box));
    // The queue now holds create, destroy, destroy for one box. The second destroy must recognise
    // that the box is gone, or the callback would run twice.
    scene.queue_event(new mm_physics_scene::event_destroy_box(box));
    scene.apply_queued_events();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene.boxes.size(), 1u) << "only the anchor is left";
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 1);
    EXPECT_TRUE(scene.events.empty());
}

TEST(physics_scene, events_wait_for_a_world_and_die_with_the_scene)
{
    mm_physics_scene scene;
    scene.create_box({0.0, 5.0, 0.0}, {0.5f, 0.5f, 0.5f}, 1.0f, 0, 0, false, false);
    // With no world, neither call consumes the queue, so the create event is still there
    // afterwards.
    scene.step();
    scene.apply_queued_events();
    EXPECT_EQ(scene.events.size(), 1u);
    EXPECT_TRUE(scene.boxes.empty());
    // The scene's end frees the unapplied box (the leak checker watches).
}

TEST(physics_scene, a_second_world_leaves_nothing_pointing_into_the_first)
{
    physics_test_scene scene;
    mm_physics_scene_object_box* box = scene.add_box({2.0, 0.0, 0.0}, {0.25f, 0.25f, 0.25f}, 1.0f);
    auto* hinge = new mm_physics_constraint;
    hinge->object_a = box;
    hinge->object_b = scene.anchor;
    scene.hinge_constraints.push_back(hinge);
    hinge->build_hinge(*scene.world);
    ASSERT_NE(hinge->constraint, nullptr);

    // Replacing the world must clear the hinge's Bullet constraint and the box's link to it, as
    // both belong to the world being dropped.
    scene.create_world(nullptr, nullptr);
    scene.apply_queued_events();
    EXPECT_EQ(hinge->constraint, nullptr);
    EXPECT_TRUE(box->constraints.empty());
    EXPECT_EQ(scene.boxes.size(), 3u) << "the records stay: two anchors and the box";
    // The one object is the new anchor; the old box keeps its record but gets no body in the new
    // world.
    EXPECT_EQ(scene.world->getNumCollisionObjects(), 1);
    scene.run_seconds(0.5);

    scene.queue_event(new mm_physics_scene::event_destroy_box(box));
    scene.apply_queued_events();
    // The hinge is removed after its box was destroyed and with a null constraint, an order
    // remove_constraint has to cope with.
    scene.remove_constraint(scene.hinge_constraints, hinge);
    EXPECT_TRUE(scene.hinge_constraints.empty());
}

TEST(physics_scene, the_tick_callback_runs_after_every_sub_step)
{
    struct counter
    {
        // Bullet takes a plain function pointer, so the function is static and finds its counter
        // through the world's user info, set from create_world's second argument.
        static void tick(btDynamicsWorld* world, double time_step)
        {
            auto* self = static_cast<counter*>(world->getWorldUserInfo());
            ++self->calls;
            self->last_step = time_step;
        }
        int calls = 0;
        double last_step = 0.0;
    } ticks;

    // The counter is declared before the scene and so outlives the world that points to it.
    mm_physics_scene scene;
    scene.create_world(&counter::tick, &ticks);
    scene.step();
    scene.step();
    // Two steps of three sub-steps each make 6 calls.
    EXPECT_EQ(ticks.calls, 6);
    EXPECT_EQ(ticks.last_step, double(0.0055555557f));
}
} // namespace
