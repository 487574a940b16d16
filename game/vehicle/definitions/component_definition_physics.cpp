/*
 * Builds the Bullet collision shape for the basic block kinds 0 to 9: a box for 0, and convex
 * hulls for three slanted forms in three lengths. Mirroring is applied to the corner points, from
 * mirror_flags.
 */
#include "game/vehicle/definitions/component_definition.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

void component_definition::create_block_physics_shape()
{
    // Half a voxel; the slanted blocks reach back 1, 2 or 4 voxels along -z.
    constexpr btScalar a = 0.125;
    const int32_t kind = block_type;
    // Other kinds leave collision_shape as it was.
    if (kind < 0 || kind > 9)
        return;
    if (kind == 0)
    {
        // Bullet takes half extents, so this box is 0.25 wide. It is symmetric and needs no mirror
        // signs.
        collision_shape = std::make_unique<btBoxShape>(btVector3(a, a, a));
        return;
    }
    // Extra length by group of three: kinds 1 to 3 end at -0.125, 4 to 6 at -0.375 and 7 to 9 at
    // -0.875.
    const btScalar e = kind <= 3 ? 0.0 : kind <= 6 ? 0.25 : 0.75;
    const mm_vec3_s32 s = get_mirror_signs();
    const btScalar sx = s.x, sy = s.y, sz = s.z;
    const btScalar front = a * sz;
    const btScalar back = -(a + e) * sz;
    // Wedge, pyramid and inverted pyramid, by (kind - 1) mod 3.
    const btVector3 wedge[] = {
        {-a * sx, -a * sy, front}, {a * sx, -a * sy, front}, {a * sx, a * sy, front},
        {-a * sx, a * sy, front},  {-a * sx, -a * sy, back}, {a * sx, -a * sy, back},
    };
    const btVector3 pyramid[] = {
        {-a * sx, -a * sy, front},
        {a * sx, -a * sy, front},
        {-a * sx, a * sy, front},
        {-a * sx, -a * sy, back},
    };
    const btVector3 inverted[] = {
        {-a * sx, -a * sy, front}, {a * sx, -a * sy, front}, {a * sx, a * sy, front}, {-a * sx, a * sy, front},
        {-a * sx, -a * sy, back},  {a * sx, -a * sy, back},  {-a * sx, a * sy, back},
    };
    const btVector3* points = wedge;
    int count = 6;
    // Kind 5 gives (5 - 1) % 3 = 1, a pyramid of the middle length.
    if ((kind - 1) % 3 == 1)
    {
        points = pyramid;
        count = 4;
    }
    else if ((kind - 1) % 3 == 2)
    {
        points = inverted;
        count = 7;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < count; ++i)
        hull->addPoint(points[i], false);
    // addPoint was told not to update the bounds for each point, so they are computed once here.
    hull->recalcLocalAabb();
    collision_shape = std::move(hull);
}
