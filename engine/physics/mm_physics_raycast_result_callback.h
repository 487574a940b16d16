#pragma once

// The physics library's all-hits ray callback without trigger volumes: hits on collision
// objects without contact response, and on ghosts, are not collected and do not count as
// hits. Includes the library's headers: for the physics sources only.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class mm_raycast_result_callback : public btCollisionWorld::AllHitsRayResultCallback
{
public:
    using btCollisionWorld::AllHitsRayResultCallback::AllHitsRayResultCallback;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world_space) override
    {
        const btCollisionObject* object = result.m_collisionObject;
        if ((object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0 ||
            object->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
            return m_closestHitFraction;
        return AllHitsRayResultCallback::addSingleResult(result, normal_in_world_space);
    }
};
