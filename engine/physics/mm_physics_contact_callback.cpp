/*
 * Corrects the normal of a new contact on a mesh triangle that points to the back of its face.
 */
#include "engine/physics/mm_physics_contact_callback.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

bool physics_contact_added_callback(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                    const btCollisionObjectWrapper* second, int, int)
{
    const btCollisionShape* shape = second->getCollisionShape();
    if (shape->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
        return false;
    const auto* triangle = static_cast<const btTriangleShape*>(shape);
    const btVector3& a = triangle->m_vertices1[0];
    const btVector3& b = triangle->m_vertices1[1];
    const btVector3& c = triangle->m_vertices1[2];
    // Only the rotation is applied, since a direction does not move with the object. The vertex
    // order decides which side is the front.
    btVector3 face = second->getWorldTransform().getBasis() * (b - a).cross(c - a).normalized();
    btScalar d = point.m_normalWorldOnB.dot(face);
    // With normal (0, -1, 0) and face (0, 1, 0), d is -1 and the result is (0, 1, 0). The part
    // along the plane is kept, and d = 0 changes nothing.
    if (d <= 0)
        point.m_normalWorldOnB -= 2 * d * face;
    return false;
}
