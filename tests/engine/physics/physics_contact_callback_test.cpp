/*
 * Feeds hand-built manifold points to physics_contact_added_callback and checks the normal left in
 * each one. Every row pairs a one-triangle shape with a box, in either order, and the callback
 * edits the point in place. A normal that opposes the second body's world-space face normal must
 * come back mirrored; the others must come back as they were.
 */
#include "engine/physics/mm_physics_contact_callback.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(physics_contact_callback, normals_against_a_mesh_triangle_are_reflected_across_it)
{
    // Face normal (b - a) x (c - a) = (0, -1, 0) in the triangle's own space.
    btTriangleShape triangle(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 0, 1));
    btBoxShape box(btVector3(1, 1, 1));
    btCollisionObject owner;
    // A half turn about x carries the face normal (0, -1, 0) to (0, 1, 0), so the normal (0, 1, 0)
    // now runs along the face and must stay.
    btTransform flipped(btQuaternion(btVector3(1, 0, 0), SIMD_PI));

    struct row
    {
        const char* name;
        bool triangle_second;
        btTransform triangle_transform;
        btVector3 normal;
        btVector3 expected;
    };
    const row rows[] = {
        {"against the face", true, btTransform::getIdentity(), btVector3(0, 1, 0), btVector3(0, -1, 0)},
        {"slanted against", true, btTransform::getIdentity(), btVector3(0.6, 0.8, 0), btVector3(0.6, -0.8, 0)},
        {"along the face", true, btTransform::getIdentity(), btVector3(0, -1, 0), btVector3(0, -1, 0)},
        {"in the plane", true, btTransform::getIdentity(), btVector3(1, 0, 0), btVector3(1, 0, 0)},
        {"face turned over in the world", true, flipped, btVector3(0, 1, 0), btVector3(0, 1, 0)},
        {"triangle first", false, btTransform::getIdentity(), btVector3(0, 1, 0), btVector3(0, 1, 0)},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        // The row's transform is given to the wrapper alone, never to owner, so the turned-over
        // row passes only if the callback reads the wrapper's transform.
        btCollisionObjectWrapper mesh(nullptr, &triangle, &owner, r.triangle_transform, 0, 0);
        btCollisionObjectWrapper body(nullptr, &box, &owner, btTransform::getIdentity(), -1, -1);
        btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), r.normal, 0);
        bool answer = r.triangle_second ? physics_contact_added_callback(point, &body, 0, 0, &mesh, 0, 0)
                                        : physics_contact_added_callback(point, &mesh, 0, 0, &body, 0, 0);
        EXPECT_FALSE(answer);
        // Slanted row: the dot product of (0.6, 0.8, 0) and (0, -1, 0) is -0.8, and taking away
        // twice that part gives (0.6, -0.8, 0).
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(point.m_normalWorldOnB[i], r.expected[i], 1e-12) << i;
    }
}
} // namespace
