/*
 * Defines the commands that create, destroy and adjust joints, each holding a request that takes
 * effect when apply runs. Two templates carry the create and destroy logic, and a macro turns them
 * into a pair of classes for each joint kind. A create owns its record until apply hands it to the
 * scene, while destroys and setters only watch theirs and do nothing once it is gone. A create has
 * to be applied before the setters aimed at its joint, because they drop their change while no
 * library joint exists.
 */
#pragma once

#include "engine/foundation/math/mm_quat.h"
#include "engine/physics/mm_physics_record_life.h"
#include "engine/physics/mm_physics_scene.h"

#include <cstdint>

class btTypedConstraint;

// The commands of joints. A create first drops the cached contacts of both bodies
// (clean_constraint_pairs), then lists the record and, when both objects are present,
// attaches it to them and builds its library joint; otherwise the record stays listed
// without one. An object destroyed between the create call and the event counts as
// absent. A destroy takes the joint out of the world, detaches and deletes the record.
template <mm_queue_owned<mm_physics_constraint> mm_physics_scene::*list,
          void (mm_physics_constraint::*build)(mm_physics_world&)>
class mm_physics_scene_event_create_constraint : public mm_physics_scene::event
{
public:
    // Notes the record's two objects as they are now.
    explicit mm_physics_scene_event_create_constraint(mm_physics_constraint* record)
        : record(record), object_a(record != nullptr ? record->object_a : nullptr),
          object_b(record != nullptr ? record->object_b : nullptr)
    {
    }
    // Frees the record of an event dropped unapplied; after apply the pointer is null and the
    // delete does nothing.
    ~mm_physics_scene_event_create_constraint() override { delete record; }
    void apply(mm_physics_scene& scene) override
    {
        // Ownership leaves the event here, so its destructor cannot delete a record that the
        // scene's list has taken.
        mm_physics_constraint* made = record;
        record = nullptr;
        if (made == nullptr)
            return;
        // named() gives the object noted at construction, get() gives it only while it lives. A
        // record pointed at another object since then fails the first test, as nothing has watched
        // that object's life; a destroyed object fails the second. With A alive and B destroyed, A
        // stays, B becomes null and no library joint is built.
        if (object_a.named() != made->object_a || object_a.get() == nullptr)
            made->object_a = nullptr;
        if (object_b.named() != made->object_b || object_b.get() == nullptr)
            made->object_b = nullptr;
        // This has to follow the clearing above, because it works on the objects the record names.
        scene.clean_constraint_pairs(*made);
        scene.add_constraint(scene.*list, made, build);
    }

    mm_physics_constraint* record;
    // Watched, not owned: these let apply tell a living object from a stale pointer in the record.
    mm_physics_target<mm_physics_scene_object> object_a;
    mm_physics_target<mm_physics_scene_object> object_b;
};

// Owns nothing, so an event deleted unapplied leaves the record where it was. When two destroys
// name one record, the second finds get() null and does nothing.
template <mm_queue_owned<mm_physics_constraint> mm_physics_scene::*list>
class mm_physics_scene_event_destroy_constraint : public mm_physics_scene::event
{
public:
    explicit mm_physics_scene_event_destroy_constraint(mm_physics_constraint* record) : record(record) {}
    void apply(mm_physics_scene& scene) override
    {
        if (mm_physics_constraint* live = record.get())
            scene.remove_constraint(scene.*list, live);
    }

    mm_physics_target<mm_physics_constraint> record;
};

// Defines the create and destroy classes of one joint kind. The arguments hinge, hinge_constraints
// and build_hinge give event_create_constraint_hinge, which lists into hinge_constraints and
// builds with build_hinge, and event_destroy_constraint_hinge, which removes from that same list.
// The using lines inherit the templates' constructors, so both classes take just the record.
#define MM_PHYSICS_CONSTRAINT_EVENTS(kind, list, build)                                                            \
    class mm_physics_scene::event_create_constraint_##kind                                                         \
        : public mm_physics_scene_event_create_constraint<&mm_physics_scene::list, &mm_physics_constraint::build>  \
    {                                                                                                              \
    public:                                                                                                        \
        using mm_physics_scene_event_create_constraint::mm_physics_scene_event_create_constraint;                  \
    };                                                                                                             \
    class mm_physics_scene::event_destroy_constraint_##kind                                                        \
        : public mm_physics_scene_event_destroy_constraint<&mm_physics_scene::list>                                \
    {                                                                                                              \
    public:                                                                                                        \
        using mm_physics_scene_event_destroy_constraint::mm_physics_scene_event_destroy_constraint;                \
    };

// A record has to be destroyed through the kind that created it, since each kind passes its own
// list.
MM_PHYSICS_CONSTRAINT_EVENTS(fixed, fixed_constraints, build_fixed)
MM_PHYSICS_CONSTRAINT_EVENTS(ball_socket, ball_socket_constraints, build_ball_socket)
MM_PHYSICS_CONSTRAINT_EVENTS(cone_twist, cone_twist_constraints, build_cone_twist)
MM_PHYSICS_CONSTRAINT_EVENTS(slider, slider_constraints, build_slider)
MM_PHYSICS_CONSTRAINT_EVENTS(hinge, hinge_constraints, build_hinge)

#undef MM_PHYSICS_CONSTRAINT_EVENTS

// The setters of joint settings. Each acts only on a live record that holds a library
// joint of its own kind; any other record is left alone.
class mm_physics_scene_constraint_setter : public mm_physics_scene::event
{
public:
    explicit mm_physics_scene_constraint_setter(mm_physics_constraint* record) : record(record) {}

    mm_physics_target<mm_physics_constraint> record;

protected:
    // The record's joint when it is of the given library type, else null.
    btTypedConstraint* joint(int type) const;
};

class mm_physics_scene::event_set_constraint_silder_linear_limits : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_silder_linear_limits(mm_physics_constraint* record, float lower, float upper)
        : mm_physics_scene_constraint_setter(record), lower(lower), upper(upper)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float lower;
    float upper;
};

// Each limit wrapped into [-pi, pi].
class mm_physics_scene::event_set_constraint_silder_angular_limits : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_silder_angular_limits(mm_physics_constraint* record, float lower, float upper)
        : mm_physics_scene_constraint_setter(record), lower(lower), upper(upper)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float lower;
    float upper;
};

// Enable flag, force and speed are sent together, so an event meant to change only the speed still
// has to carry the other two.
class mm_physics_scene::event_set_constraint_slider_power : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_slider_power(mm_physics_constraint* record, bool enable, float maximum_force,
                                      float target_velocity)
        : mm_physics_scene_constraint_setter(record), enable(enable), maximum_force(maximum_force),
          target_velocity(target_velocity)
    {
    }
    void apply(mm_physics_scene& scene) override;

    // Held as a byte, 0 or 1 from the constructor's bool, and turned back into a bool by a test
    // against 0.
    uint8_t enable;
    float maximum_force;
    float target_velocity;
};

// The same motor for rotation about the slider axis: target_velocity is in radians per second and
// maximum_force limits a torque.
class mm_physics_scene::event_set_constraint_slider_power_angular : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_slider_power_angular(mm_physics_constraint* record, bool enable, float maximum_force,
                                              float target_velocity)
        : mm_physics_scene_constraint_setter(record), enable(enable), maximum_force(maximum_force),
          target_velocity(target_velocity)
    {
    }
    void apply(mm_physics_scene& scene) override;

    uint8_t enable;
    float maximum_force;
    float target_velocity;
};

// Relaxation 1.0.
class mm_physics_scene::event_set_constraint_cone_twist_limits : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_cone_twist_limits(mm_physics_constraint* record, float swing_span_1, float swing_span_2,
                                           float twist_span, float softness, float bias)
        : mm_physics_scene_constraint_setter(record), swing_span_1(swing_span_1), swing_span_2(swing_span_2),
          twist_span(twist_span), softness(softness), bias(bias)
    {
    }
    void apply(mm_physics_scene& scene) override;

    // Spans are angles in radians to each side of the centre, so a twist_span of 0.5 allows 1.0 of
    // twist in total.
    float swing_span_1;
    float swing_span_2;
    float twist_span;
    float softness;
    float bias;
};

class mm_physics_scene::event_set_constraint_cone_twist_damping : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_cone_twist_damping(mm_physics_constraint* record, float damping)
        : mm_physics_scene_constraint_setter(record), damping(damping)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float damping;
};

// The maximum impulse is absolute, not scaled by the step.
class mm_physics_scene::event_set_constraint_cone_twist_power : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_cone_twist_power(mm_physics_constraint* record, bool enable, float maximum_impulse,
                                          const mm_quat& target)
        : mm_physics_scene_constraint_setter(record), enable(enable), maximum_impulse(maximum_impulse),
          target(target)
    {
    }
    void apply(mm_physics_scene& scene) override;

    uint8_t enable;
    float maximum_impulse;
    // Desired rotation of body A relative to body B. Nothing here normalises it, so it has to
    // arrive as a unit quaternion.
    mm_quat target;
};

// Rebuilds the joint's frames from both bodies' current transforms.
class mm_physics_scene::event_set_constraint_fixed_set_frames : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_fixed_set_frames(mm_physics_constraint* record, const mm_mat4_f64& frame_a,
                                          const mm_mat4_f64& frame_b)
        : mm_physics_scene_constraint_setter(record), frame_a(frame_a), frame_b(frame_b)
    {
    }
    void apply(mm_physics_scene& scene) override;

    // Each frame is expressed in its own body's local space, not in world space.
    mm_mat4_f64 frame_a;
    mm_mat4_f64 frame_b;
};

class mm_physics_scene::event_set_constraint_ball_socket_pivot_a : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_ball_socket_pivot_a(mm_physics_constraint* record, const mm_vec3& pivot)
        : mm_physics_scene_constraint_setter(record), pivot(pivot)
    {
    }
    void apply(mm_physics_scene& scene) override;

    // In body A's local space. Body B's pivot stays as it was, so a change here shifts where the
    // solver pulls the two bodies together.
    mm_vec3 pivot;
};

// The library expects feedback to be on before a joint's applied impulse is read, so code that
// reads it depends on this flag.
class mm_physics_scene::event_set_constraint_ball_socket_feedback : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_ball_socket_feedback(mm_physics_constraint* record, bool enable)
        : mm_physics_scene_constraint_setter(record), enable(enable)
    {
    }
    void apply(mm_physics_scene& scene) override;

    uint8_t enable;
};

// Softness 0.9, bias 0.3, relaxation 1.0.
class mm_physics_scene::event_set_constraint_hinge_angular_limits : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_hinge_angular_limits(mm_physics_constraint* record, float lower, float upper)
        : mm_physics_scene_constraint_setter(record), lower(lower), upper(upper)
    {
    }
    void apply(mm_physics_scene& scene) override;

    // Angles in radians about the hinge axis. From -0.5 and 1.0 the library derives a centre of
    // 0.25 and a half-range of 0.75; a lower limit above the upper one gives a negative
    // half-range, which it treats as no limit.
    float lower;
    float upper;
};

class mm_physics_scene::event_set_constraint_hinge_power : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_hinge_power(mm_physics_constraint* record, bool enable, float maximum_impulse,
                                     float target_velocity)
        : mm_physics_scene_constraint_setter(record), enable(enable), maximum_impulse(maximum_impulse),
          target_velocity(target_velocity)
    {
    }
    void apply(mm_physics_scene& scene) override;

    uint8_t enable;
    // The most the motor may apply in one solver step, so its strength depends on the step length:
    // an impulse of 1 amounts to a torque of 60 at 1/60 second steps and 120 at 1/120.
    float maximum_impulse;
    float target_velocity;
};

// Frames are local to each body, and the library turns the hinge about the z axis of each, so both
// z axes have to lie along the wanted hinge line.
class mm_physics_scene::event_set_constraint_hinge_set_frames : public mm_physics_scene_constraint_setter
{
public:
    event_set_constraint_hinge_set_frames(mm_physics_constraint* record, const mm_mat4_f64& frame_a,
                                          const mm_mat4_f64& frame_b)
        : mm_physics_scene_constraint_setter(record), frame_a(frame_a), frame_b(frame_b)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_mat4_f64 frame_a;
    mm_mat4_f64 frame_b;
};
