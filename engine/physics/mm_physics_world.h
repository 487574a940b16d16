#pragma once

// The scene's soft-rigid world and its bodies. Includes the physics library's headers: for
// the physics sources (and tests) only; game code goes through mm_physics_scene.

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

// Collision-flag bit of a target-driven body: the world moves it to its target transform
// at constant velocity over each step, whatever contacts did to it, while it still collides
// as a dynamic body. The library itself gives this bit no meaning.
constexpr int physics_collision_flag_target_driven = 0x800;

// Every rigid body of the scene. The target starts as the body's transform when it is made;
// the driven velocities are the ones worked out for the current step.
class mm_physics_rigid_body : public btRigidBody
{
public:
    using btRigidBody::btRigidBody;

    btTransform target_transform = btTransform::getIdentity();
    btVector3 driven_linear_velocity = btVector3(0, 0, 0);
    btVector3 driven_angular_velocity = btVector3(0, 0, 0);
};

inline bool physics_is_target_driven(const btCollisionObject& object)
{
    return (object.getCollisionFlags() & physics_collision_flag_target_driven) != 0;
}

// The library's soft-rigid world with target-driven bodies. Bodies that carry the flag
// must be mm_physics_rigid_body, as every body the scene makes is.
class mm_physics_world : public btSoftRigidDynamicsWorld
{
public:
    using btSoftRigidDynamicsWorld::btSoftRigidDynamicsWorld;

    // Gives every link of the soft body the rest length total / link count, so the chain's
    // total rest length is the total however many links it has (the library's own scaling
    // multiplies the existing lengths instead), and wakes a sleeping body.
    static void set_rope_rest_length(btSoftBody& body, btScalar total);

protected:
    // Once per step, before the first sub-step: velocities that carry each awake driven
    // body to its target over the whole step (total = sub-steps x sub-step length).
    void saveKinematicState(btScalar total) override;
    // Contacts of the previous sub-step never change a driven body's course.
    void internalSingleStepSimulation(btScalar time_step) override;
    // Driven bodies are never damped.
    void predictUnconstraintMotion(btScalar time_step) override;
    // Constraints and predictive contacts merge no island through a driven body, as they
    // merge none through static and kinematic bodies.
    void calculateSimulationIslands() override;
};
