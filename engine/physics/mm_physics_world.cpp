/*
 * Steers target-driven bodies through the library's step. Velocities toward each target are worked
 * out once per step and stored on the body, then written back before every sub-step, and motion
 * prediction runs with damping removed. Island building is replaced so that driven bodies do not
 * tie their neighbours together. Rope rest lengths are also set here, directly on the soft body's
 * links.
 */
#include "engine/physics/mm_physics_world.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btTransformUtil.h>

namespace
{
// Two crates jointed to one driven platform stay in separate islands, so one can sleep while the
// other moves.
bool merges_no_island(const btCollisionObject* object)
{
    return object == nullptr || object->isStaticOrKinematicObject() || physics_is_target_driven(*object);
}

bool is_driven_and_awake(const btRigidBody* body)
{
    return physics_is_target_driven(*body) && body->getActivationState() != ISLAND_SLEEPING;
}
} // namespace

void mm_physics_world::set_rope_rest_length(btSoftBody& body, btScalar total)
{
    // Pending constants (new links, new masses) would recompute the rest lengths from the
    // node distances at the next step: settle them now so the lengths below stay.
    if (body.m_bUpdateRtCst)
    {
        body.m_bUpdateRtCst = false;
        body.updateConstants();
    }
    int links = body.m_links.size();
    if (links > 0)
    {
        // A total of 12 over 8 links gives each a rest length of 1.5 and a square of 2.25.
        btScalar rest_length = total / btScalar(links);
        for (int i = 0; i < links; ++i)
        {
            body.m_links[i].m_rl = rest_length;
            // The link solver works from this cached square, so it must change together with m_rl.
            body.m_links[i].m_c1 = rest_length * rest_length;
        }
    }
    // The library scales lengths relative to the last scale set; resetting it makes the new
    // lengths the base for later scaling.
    body.m_restLengthScale = 1.0;
    if (body.getActivationState() == ISLAND_SLEEPING && !body.isStaticOrKinematicObject())
        body.activate();
}

void mm_physics_world::saveKinematicState(btScalar total)
{
    btSoftRigidDynamicsWorld::saveKinematicState(total);
    // The velocity is distance divided by total, so a zero step has none to give.
    if (total == 0)
        return;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!is_driven_and_awake(body))
            continue;
        auto* driven = static_cast<mm_physics_rigid_body*>(body);
        btVector3 linear;
        btVector3 angular;
        // A target 0.5 ahead with a total of 1/30 s gives a speed of 15; two sub-steps of 1/60 s
        // then cover 0.25 each.
        btTransformUtil::calculateVelocity(body->getWorldTransform(), driven->target_transform, total, linear,
                                           angular);
        body->setLinearVelocity(linear);
        body->setAngularVelocity(angular);
        // Kept apart from the body's own velocity, which the solver overwrites during each
        // sub-step.
        driven->driven_linear_velocity = linear;
        driven->driven_angular_velocity = angular;
    }
}

void mm_physics_world::internalSingleStepSimulation(btScalar time_step)
{
    // Must run before the library's sub-step, which predicts motion and solves contacts from the
    // velocities set here.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!is_driven_and_awake(body))
            continue;
        auto* driven = static_cast<mm_physics_rigid_body*>(body);
        body->setLinearVelocity(driven->driven_linear_velocity);
        body->setAngularVelocity(driven->driven_angular_velocity);
    }
    btSoftRigidDynamicsWorld::internalSingleStepSimulation(time_step);
}

void mm_physics_world::predictUnconstraintMotion(btScalar time_step)
{
    // The library damps inside this pass; driven bodies go through it undamped and get their
    // (already clamped) damping back afterwards.
    struct saved_damping
    {
        btRigidBody* body;
        btScalar linear;
        btScalar angular;
    };
    btAlignedObjectArray<saved_damping> saved;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Tests the flag alone, so sleeping driven bodies are included too.
        if (!physics_is_target_driven(*body))
            continue;
        if (body->getLinearDamping() == 0 && body->getAngularDamping() == 0)
            continue;
        // The values have to be read before the next line zeroes them.
        saved.push_back({body, body->getLinearDamping(), body->getAngularDamping()});
        body->setDamping(0, 0);
    }
    btSoftRigidDynamicsWorld::predictUnconstraintMotion(time_step);
    for (int i = 0; i < saved.size(); ++i)
        saved[i].body->setDamping(saved[i].linear, saved[i].angular);
}

void mm_physics_world::calculateSimulationIslands()
{
    btSimulationIslandManager* islands = getSimulationIslandManager();
    // Comes first because it resets the union-find and hands out the island tags that the loops
    // below unite.
    islands->updateActivationState(getCollisionWorld(), getCollisionWorld()->getDispatcher());

    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    {
        const btCollisionObject* a = m_predictiveManifolds[i]->getBody0();
        const btCollisionObject* b = m_predictiveManifolds[i]->getBody1();
        if (!merges_no_island(a) && !merges_no_island(b))
            islands->getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i)
    {
        btTypedConstraint* constraint = m_constraints[i];
        // A disabled constraint exerts nothing, so its bodies may sleep independently.
        if (!constraint->isEnabled())
            continue;
        const btRigidBody* a = &constraint->getRigidBodyA();
        const btRigidBody* b = &constraint->getRigidBodyB();
        if (!merges_no_island(a) && !merges_no_island(b))
            islands->getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
    // Comes last because it writes each object's final island root back as its tag; unions made
    // after it would be missed.
    islands->storeIslandActivationState(getCollisionWorld());
}
