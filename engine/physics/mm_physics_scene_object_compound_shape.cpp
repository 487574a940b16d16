/*
 * Gathers boxes, spheres and handed-over shapes into one Bullet compound. Boxes and spheres made
 * here go into an owning list and then through add_child, the single place where the compound
 * grows.
 */
#include "engine/physics/mm_physics_scene_object_compound_shape.h"

#include "engine/physics/mm_physics_transform.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

mm_physics_scene_object_compound_shape::mm_physics_scene_object_compound_shape(float mass,
                                                                               const mm_vec3_f64& position,
                                                                               uint32_t group, uint32_t mask)
    : mm_physics_scene_object(mass, position, group, mask), compound(new btCompoundShape(false, 0))
{
}

mm_physics_scene_object_compound_shape::~mm_physics_scene_object_compound_shape()
{
    // The compound deletes none of its children, so the lists are freed here. A shape must stand
    // in one list only, or it would be deleted twice.
    for (btCollisionShape* shape : child_shapes)
        delete shape;
    for (btBoxShape* shape : boxes)
        delete shape;
    for (btSphereShape* shape : spheres)
        delete shape;
    delete compound;
}

// create_rigid_body computes inertia and local bounds from the children present at that moment, so
// one added later is not counted in them.
void mm_physics_scene_object_compound_shape::add_child(btCollisionShape* shape, const mm_mat4_f64& local_transform)
{
    compound->addChildShape(physics_transform_from_mat4_f64(local_transform), shape);
}

void mm_physics_scene_object_compound_shape::add_box(const mm_mat4_f64& local_transform, const mm_vec3& half_extents)
{
    // Half extents (1, 2, 3) make a box of 2 by 4 by 6.
    auto* box = new btBoxShape(physics_vector(half_extents));
    boxes.push_back(box);
    add_child(box, local_transform);
}

void mm_physics_scene_object_compound_shape::add_sphere(float radius, const mm_mat4_f64& local_transform)
{
    auto* sphere = new btSphereShape(radius);
    spheres.push_back(sphere);
    add_child(sphere, local_transform);
}
