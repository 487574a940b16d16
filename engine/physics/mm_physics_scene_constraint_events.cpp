/*
 * Applies queued changes of limits, motors, frames and feedback to the library joints of a physics
 * scene. Each apply asks joint() for the record's library joint, naming the type it needs, and
 * writes to it only when one comes back; otherwise the change is dropped without a report. The
 * scene argument goes unused, since the record alone leads to the joint.
 */
#include "engine/physics/mm_physics_scene_constraint_events.h"

#include "engine/physics/mm_physics_transform.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

btTypedConstraint* mm_physics_scene_constraint_setter::joint(int type) const
{
    mm_physics_constraint* live = record.get();
    // The tests run in this order because each follows the pointer checked before it: the record
    // may have been deleted since the event was made, and a live record has no library joint when
    // one of its objects was absent at creation. The type test is what makes the callers'
    // static_cast valid, so the type asked for has to match the class cast to.
    if (live == nullptr || live->constraint == nullptr || live->constraint->getConstraintType() != type)
        return nullptr;
    return live->constraint;
}

void mm_physics_scene::event_set_constraint_silder_linear_limits::apply(mm_physics_scene&)
{
    if (auto* slider = static_cast<btSliderConstraint*>(joint(SLIDER_CONSTRAINT_TYPE)))
    {
        // The library reads a lower limit above the upper one as no limit, so 1 and -1 free the
        // axis while 0 and 0 lock it.
        slider->setLowerLinLimit(lower);
        slider->setUpperLinLimit(upper);
    }
}

void mm_physics_scene::event_set_constraint_silder_angular_limits::apply(mm_physics_scene&)
{
    // The library's setters wrap each angle into [-pi, pi].
    if (auto* slider = static_cast<btSliderConstraint*>(joint(SLIDER_CONSTRAINT_TYPE)))
    {
        // Wrapping can reverse a pair: 0 and 3.5 become 0 and about -2.78, and a lower limit above
        // the upper one leaves the rotation free.
        slider->setLowerAngLimit(lower);
        slider->setUpperAngLimit(upper);
    }
}

void mm_physics_scene::event_set_constraint_slider_power::apply(mm_physics_scene&)
{
    if (auto* slider = static_cast<btSliderConstraint*>(joint(SLIDER_CONSTRAINT_TYPE)))
    {
        slider->setPoweredLinMotor(enable != 0);
        slider->setMaxLinMotorForce(maximum_force);
        slider->setTargetLinMotorVelocity(target_velocity);
    }
}

void mm_physics_scene::event_set_constraint_slider_power_angular::apply(mm_physics_scene&)
{
    if (auto* slider = static_cast<btSliderConstraint*>(joint(SLIDER_CONSTRAINT_TYPE)))
    {
        slider->setPoweredAngMotor(enable != 0);
        slider->setMaxAngMotorForce(maximum_force);
        slider->setTargetAngMotorVelocity(target_velocity);
    }
}

void mm_physics_scene::event_set_constraint_cone_twist_limits::apply(mm_physics_scene&)
{
    if (auto* cone = static_cast<btConeTwistConstraint*>(joint(CONETWIST_CONSTRAINT_TYPE)))
        cone->setLimit(swing_span_1, swing_span_2, twist_span, softness, bias, 1.0);
}

void mm_physics_scene::event_set_constraint_cone_twist_damping::apply(mm_physics_scene&)
{
    if (auto* cone = static_cast<btConeTwistConstraint*>(joint(CONETWIST_CONSTRAINT_TYPE)))
        cone->setDamping(damping);
}

void mm_physics_scene::event_set_constraint_cone_twist_power::apply(mm_physics_scene&)
{
    if (auto* cone = static_cast<btConeTwistConstraint*>(joint(CONETWIST_CONSTRAINT_TYPE)))
    {
        cone->enableMotor(enable != 0);
        cone->setMaxMotorImpulse(maximum_impulse);
        // The library clamps the target to the swing and twist limits it holds at this moment, so
        // limits meant to bound this target have to be applied first.
        cone->setMotorTarget(btQuaternion(target.x, target.y, target.z, target.w));
    }
}

void mm_physics_scene::event_set_constraint_fixed_set_frames::apply(mm_physics_scene&)
{
    // The library's fixed joint is its six-axis spring joint with every axis locked.
    if (auto* fixed = static_cast<btGeneric6DofSpring2Constraint*>(joint(D6_SPRING_2_CONSTRAINT_TYPE)))
        fixed->setFrames(physics_transform_from_mat4_f64(frame_a), physics_transform_from_mat4_f64(frame_b));
}

void mm_physics_scene::event_set_constraint_ball_socket_pivot_a::apply(mm_physics_scene&)
{
    if (auto* socket = static_cast<btPoint2PointConstraint*>(joint(POINT2POINT_CONSTRAINT_TYPE)))
        socket->setPivotA(physics_vector(pivot));
}

void mm_physics_scene::event_set_constraint_ball_socket_feedback::apply(mm_physics_scene&)
{
    if (btTypedConstraint* socket = joint(POINT2POINT_CONSTRAINT_TYPE))
        socket->enableFeedback(enable != 0);
}

void mm_physics_scene::event_set_constraint_hinge_angular_limits::apply(mm_physics_scene&)
{
    if (auto* hinge = static_cast<btHingeConstraint*>(joint(HINGE_CONSTRAINT_TYPE)))
        hinge->setLimit(lower, upper);
}

void mm_physics_scene::event_set_constraint_hinge_power::apply(mm_physics_scene&)
{
    // The library takes the velocity before the impulse, the reverse of the event's constructor;
    // both are plain scalars, so a swap would compile unnoticed.
    if (auto* hinge = static_cast<btHingeConstraint*>(joint(HINGE_CONSTRAINT_TYPE)))
        hinge->enableAngularMotor(enable != 0, target_velocity, maximum_impulse);
}

void mm_physics_scene::event_set_constraint_hinge_set_frames::apply(mm_physics_scene&)
{
    if (auto* hinge = static_cast<btHingeConstraint*>(joint(HINGE_CONSTRAINT_TYPE)))
    {
        btTransform a = physics_transform_from_mat4_f64(frame_a);
        btTransform b = physics_transform_from_mat4_f64(frame_b);
        hinge->setFrames(a, b);
    }
}
