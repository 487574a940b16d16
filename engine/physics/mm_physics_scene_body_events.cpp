/*
 * Carries out queued commands on the physics library's bodies and ghosts. Each apply first
 * resolves its target through a handle and returns without effect when the record is gone or, for
 * a body, not yet created. Most values travel inside the event, but damping and mass are read from
 * the record at apply time, so the setter must have written them there before queueing. Changing
 * the collision filter, or giving weight to a static body of the default filter, takes the body
 * out of the world and adds it again. The two threshold events also share a last value with their
 * caller.
 */
#include "engine/physics/mm_physics_scene_body_events.h"

#include "engine/physics/mm_physics_transform.h"
#include "engine/physics/mm_physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <cmath>

namespace
{
// Bodies about to fall asleep, or barred from sleeping, count as awake here.
bool is_asleep_or_disabled(const btCollisionObject& body)
{
    int state = body.getActivationState();
    return state == ISLAND_SLEEPING || state == DISABLE_SIMULATION;
}

// A ghost whose create has been applied: its collision object is in the world.
btCollisionObject* ghost_in_world(mm_physics_ghost_object* ghost)
{
    // The library gives an object its broadphase handle when it enters a world, so a null handle
    // means the ghost has not been added.
    if (ghost == nullptr || ghost->ghost->getBroadphaseHandle() == nullptr)
        return nullptr;
    return ghost->ghost;
}
} // namespace

btRigidBody* mm_physics_scene_object_setter::body() const
{
    mm_physics_scene_object* live = object.get();
    return live != nullptr ? live->body : nullptr;
}

void mm_physics_scene::event_set_ignore_collision_check::apply(mm_physics_scene&)
{
    btRigidBody* a = body();
    mm_physics_scene_object* b = other.get();
    if (a == nullptr || b == nullptr || b->body == nullptr)
        return;
    // The library asks both bodies of a pair before colliding them, so an entry in one list is
    // enough.
    a->setIgnoreCollisionCheck(b->body, ignore != 0);
}

void mm_physics_scene::event_set_clear_ignore_collision_checks::apply(mm_physics_scene&)
{
    btRigidBody* a = body();
    if (a == nullptr)
        return;
    // Each pass removes the entry at index 0, so that index stays valid until the list is empty.
    // An index counting upwards would skip entries as the list shrinks.
    while (a->getNumObjectsWithoutCollision() > 0)
        a->setIgnoreCollisionCheck(a->getObjectWithoutCollision(0), false);
}

void mm_physics_scene::event_set_collision_masks::apply(mm_physics_scene& scene)
{
    btRigidBody* b = body();
    if (b == nullptr)
        return;
    mm_physics_scene_object* live = object.get();
    // The broadphase copies group and mask when a body is added, so a new filter takes effect only
    // by removing and adding again.
    scene.world->removeRigidBody(b);
    live->collision_group = uint32_t(group);
    live->collision_mask = uint32_t(mask);
    scene.world->addRigidBody(b, group, mask);
}

void mm_physics_scene::event_set_ccd::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
    {
        // A threshold of 0 turns the sweep off. With 0.5, a body moving 0.2 in a step moves
        // normally, while one moving 0.8 has its sphere swept along the path.
        b->setCcdMotionThreshold(motion_threshold);
        b->setCcdSweptSphereRadius(swept_sphere_radius);
    }
}

void mm_physics_scene::event_set_transform::apply(mm_physics_scene& scene)
{
    btRigidBody* b = body();
    if (b == nullptr)
        return;
    b->setWorldTransform(physics_transform_from_mat4_f64(matrix));
    // This reads the record's mass, which set_mass writes when it is called, before event_set_mass
    // reaches the body.
    if (object.get()->mass == 0.0f)
        scene.world->updateSingleAabb(b);
}

void mm_physics_scene::event_set_transform_kinematic::apply(mm_physics_scene&)
{
    btRigidBody* b = body();
    if (b == nullptr)
        return;
    // The unchecked cast relies on the record's body having been made as an mm_physics_rigid_body.
    // Its world transform is not touched here.
    static_cast<mm_physics_rigid_body*>(b)->target_transform = physics_transform_from_mat4_f64(matrix);
    b->activate();
}

void mm_physics_scene::event_set_transform_ghost::apply(mm_physics_scene&)
{
    // A live record is enough: the ghost need not be in the world yet, so ghost_in_world is not
    // used.
    if (mm_physics_ghost_object* live = ghost.get())
        live->ghost->setWorldTransform(physics_transform_from_mat4_f64(matrix));
}

void mm_physics_scene::event_set_friction::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->setFriction(friction);
}

void mm_physics_scene::event_set_collision_flags::apply(mm_physics_scene&)
{
    // The static bit is among these flags and setMassProps writes it too, so whichever of the two
    // events applies last decides whether the body is static.
    if (btRigidBody* b = body())
        b->setCollisionFlags(flags);
}

void mm_physics_scene::event_set_linear_velocity::apply(mm_physics_scene&)
{
    // Unlike the angular event, this leaves a sleeping body asleep.
    if (btRigidBody* b = body())
        b->setLinearVelocity(physics_vector(velocity));
}

void mm_physics_scene::event_set_angular_velocity::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
    {
        b->setAngularVelocity(physics_vector(velocity));
        b->activate();
    }
}

void mm_physics_scene::event_set_impulse::apply(mm_physics_scene&)
{
    btRigidBody* b = body();
    if (b == nullptr || physics_is_target_driven(*b))
        return;
    // Forces add up until the step uses them. With both factors at 1, force (0, 10, 0) at (2, 0,
    // 0) also adds torque (0, 0, 20).
    b->applyForce(physics_vector(force), physics_vector(relative_position));
    if (activate != 0)
        b->activate();
}

void mm_physics_scene::event_set_impulse_threshold::apply(mm_physics_scene&)
{
    btRigidBody* b = body();
    if (b == nullptr || physics_is_target_driven(*b))
        return;
    b->applyForce(physics_vector(force), physics_vector(relative_position));
    mm_vec3* last = last_force.get();
    if (!is_asleep_or_disabled(*b))
    {
        // Stored only while awake, so during sleep it stays the force the body fell asleep under,
        // and slow drift is measured from there rather than from the previous call.
        if (last != nullptr)
            *last = force;
        return;
    }
    mm_vec3 change = last != nullptr ? mm_vec3{force.x - last->x, force.y - last->y, force.z - last->z} : force;
    // With mass 2, a change of (2, 0, 0) becomes (1, 0, 0), squared 1, and wakes the body; (1.5,
    // 0, 0) gives 0.5625 and does not.
    math_vec3_mul_assign_scalar(change, object.get()->inverse_mass);
    if (math_vec3_dot(change, change) > 0.7f && !b->isStaticOrKinematicObject())
        b->activate();
}

void mm_physics_scene::event_set_torque::apply(mm_physics_scene&)
{
    btRigidBody* b = body();
    if (b == nullptr || physics_is_target_driven(*b))
        return;
    // The library's torque already takes the angular factor.
    b->applyTorque(physics_vector(torque) * b->getLinearFactor());
}

void mm_physics_scene::event_set_damping::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->setDamping(object.get()->linear_damping, object.get()->angular_damping);
}

void mm_physics_scene::event_set_gravity::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->setGravity(btVector3(0, -btScalar(gravity), 0));
}

void mm_physics_scene::event_set_active::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->activate();
}

void mm_physics_scene::event_set_deactivation_time::apply(mm_physics_scene&)
{
    // The library adds to this time while the body is slow and lets it sleep once enough has
    // passed, so 0 restarts the wait.
    if (btRigidBody* b = body())
        b->setDeactivationTime(time);
}

void mm_physics_scene::event_set_sleeping_thresholds::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->setSleepingThresholds(linear, angular);
}

void mm_physics_scene::event_set_activate::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->activate();
}

void mm_physics_scene::event_set_activate_threshold::apply(mm_physics_scene&)
{
    btRigidBody* b = body();
    if (b == nullptr)
        return;
    float* last = last_value.get();
    if (!is_asleep_or_disabled(*b))
    {
        if (last != nullptr)
            *last = value;
        return;
    }
    // With a last value of 0.5, 0.505 leaves the body asleep and 0.52 wakes it.
    float change = value - (last != nullptr ? *last : 0.0f);
    if (std::fabs(change) > 0.01f && !b->isStaticOrKinematicObject())
        b->activate();
}

void mm_physics_scene::event_set_angular_factor::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->setAngularFactor(btScalar(factor));
}

void mm_physics_scene::event_set_angular_factor_axes::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->setAngularFactor(physics_vector(factor));
}

void mm_physics_scene::event_set_linear_factor::apply(mm_physics_scene&)
{
    if (btRigidBody* b = body())
        b->setLinearFactor(physics_vector(factor));
}

void mm_physics_scene::event_set_mass::apply(mm_physics_scene& scene)
{
    btRigidBody* b = body();
    if (b == nullptr || b->getCollisionShape() == nullptr)
        return;
    mm_physics_scene_object* live = object.get();
    // Must be read before setMassProps, which sets or clears the static flag according to the
    // mass.
    const bool was_static = b->isStaticObject();
    float mass = live->mass;
    btVector3 inertia(0, 0, 0);
    b->getCollisionShape()->calculateLocalInertia(mass, inertia);
    b->setMassProps(mass, inertia);
    // Only a change from static to moving goes on: mass 0 to 5 does, 5 to 8 and 5 to 0 stop here.
    if (!was_static || b->isStaticObject())
        return;
    // The world clears the forces of its moving bodies only: what was pushed on the body while
    // it stood still would all act in its first step.
    b->clearForces();
    // A body of the default filter is filed as static or dynamic by its mass as it is added,
    // and static bodies never meet each other: one that was added weighing nothing is added
    // again once it weighs something, or it would fall through the ground. Adding gives it the
    // world's gravity: its own comes back.
    if (live->collision_group == 0 && live->collision_mask == 0 && b->isInWorld())
    {
        scene.world->removeRigidBody(b);
        scene.world->addRigidBody(b);
        b->setGravity(btVector3(0, -btScalar(live->gravity), 0));
    }
}

void mm_physics_scene::event_set_object_ghost_ignore_collisions::apply(mm_physics_scene&)
{
    btCollisionObject* g = ghost_in_world(ghost.get());
    mm_physics_scene_object* live = object.get();
    if (g == nullptr || live == nullptr || live->body == nullptr)
        return;
    g->setIgnoreCollisionCheck(live->body, ignore != 0);
}

void mm_physics_scene::event_set_object_ghost_ignore_collisions_ghost::apply(mm_physics_scene&)
{
    btCollisionObject* a = ghost_in_world(ghost.get());
    mm_physics_ghost_object* b = other.get();
    if (a == nullptr || b == nullptr)
        return;
    // Only A has to be in the world; B needs just a live record.
    a->setIgnoreCollisionCheck(b->ghost, ignore != 0);
}
