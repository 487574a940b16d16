/*
 * Builds the library joint behind a constraint record and keeps three places in step: the record,
 * the constraint lists of its two objects, and the physics world. Each build function checks for
 * both bodies, attaches the record, makes its kind of joint and hands it to replace_constraint,
 * which swaps it for the previous one. The record owns the joint and the feedback; the objects'
 * lists only point to the record. Deleting a record does neither detach nor removal from the
 * world, so both must come first.
 */
#include "engine/physics/mm_physics_constraint.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/ConstraintSolver/btPoint2PointConstraint.h>
#include <BulletDynamics/ConstraintSolver/btSliderConstraint.h>

namespace
{
void remove_every(mm_queue<mm_physics_constraint*>& list, mm_physics_constraint* record)
{
    // Runs from the back, so an erase shifts only entries already checked. Several matches are
    // possible: each build attaches again, so a record built twice stands twice in each list.
    for (uint32_t i = list.size(); i-- > 0;)
    {
        if (list.get(i) == record)
            list.erase(i);
    }
}
} // namespace

mm_physics_constraint::~mm_physics_constraint()
{
    // The joint goes before the feedback because a ball socket joint holds a pointer to it.
    delete constraint;
    delete feedback;
}

void mm_physics_constraint::attach()
{
    // Both or nothing: a record with only one object set enters no list.
    if (object_a == nullptr || object_b == nullptr)
        return;
    object_a->constraints.push_back(this);
    object_b->constraints.push_back(this);
}

void mm_physics_constraint::detach()
{
    // Each side is tested by itself, unlike in attach, so a record that has lost one object still
    // leaves the other's list.
    if (object_a != nullptr)
        remove_every(object_a->constraints, this);
    if (object_b != nullptr)
        remove_every(object_b->constraints, this);
}

// A record whose object has no body yet (its create was never applied) cannot be built
// either: the library constraint needs both bodies.
bool mm_physics_constraint::has_both_bodies() const
{
    return object_a != nullptr && object_b != nullptr && object_a->body != nullptr && object_b->body != nullptr;
}

void mm_physics_constraint::replace_constraint(mm_physics_world& world, btTypedConstraint* made)
{
    // The old joint must leave the world before it is deleted, or the world would keep a dangling
    // pointer and use it in the next step. The new one was already built by the caller, so both
    // exist for a moment.
    if (constraint != nullptr)
    {
        world.removeConstraint(constraint);
        delete constraint;
    }
    constraint = made;
    world.addConstraint(made, disable_collisions != 0);
}

void mm_physics_constraint::build_fixed(mm_physics_world& world)
{
    // Checked before attach, so a build that does nothing leaves the objects' lists unchanged.
    if (!has_both_bodies())
        return;
    attach();
    replace_constraint(world, new btFixedConstraint(*object_a->body, *object_b->body,
                                                    physics_transform_from_mat4_f64(frame_a),
                                                    physics_transform_from_mat4_f64(frame_b)));
}

void mm_physics_constraint::build_cone_twist(mm_physics_world& world)
{
    if (!has_both_bodies())
        return;
    attach();
    replace_constraint(world, new btConeTwistConstraint(*object_a->body, *object_b->body,
                                                        physics_transform_from_mat4_f64(frame_a),
                                                        physics_transform_from_mat4_f64(frame_b)));
}

void mm_physics_constraint::build_slider(mm_physics_world& world)
{
    if (!has_both_bodies())
        return;
    attach();
    replace_constraint(world, new btSliderConstraint(*object_a->body, *object_b->body,
                                                     physics_transform_from_mat4_f64(frame_a),
                                                     physics_transform_from_mat4_f64(frame_b), true));
}

void mm_physics_constraint::build_hinge(mm_physics_world& world)
{
    if (!has_both_bodies())
        return;
    attach();
    replace_constraint(world, new btHingeConstraint(*object_a->body, *object_b->body,
                                                    physics_transform_from_mat4_f64(frame_a),
                                                    physics_transform_from_mat4_f64(frame_b), false));
}

void mm_physics_constraint::build_ball_socket(mm_physics_world& world)
{
    if (!has_both_bodies())
        return;
    attach();
    // Kept across rebuilds: the old joint and its replacement share one feedback object, which
    // only the destructor deletes.
    if (feedback == nullptr)
        feedback = new btJointFeedback();
    auto* made = new btPoint2PointConstraint(*object_a->body, *object_b->body, physics_vector(pivot_a),
                                             physics_vector(pivot_b));
    // Set before the joint enters the world, so its first solve already reports forces.
    made->setJointFeedback(feedback);
    replace_constraint(world, made);
}
