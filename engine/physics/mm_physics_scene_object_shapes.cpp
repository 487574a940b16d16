/*
 * Builds box, sphere, cylinder and capsule bodies from dimensions stored in the record. Each
 * build_shape makes the matching Bullet shape and passes it to replace_shape, which swaps the
 * shape pointer, has the base class remake the body and frees the previous shape. Because the
 * dimensions and build flags stay in the record, changing a size means setting the field and
 * calling build_shape again. Such a rebuild also drops the object's constraints and rope anchors,
 * since the base class releases them along with the old body.
 */
#include "engine/physics/mm_physics_scene_object_shapes.h"

#include "engine/physics/mm_physics_world.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace
{
// Makes the body for the new shape first, so the old shape outlives the old body.
template <typename Shape>
void replace_shape(mm_physics_scene_object& object, mm_physics_world& world, Shape*& held, Shape* made,
                   uint8_t target_driven, uint8_t keep_awake)
{
    // On a first build old is null and the delete does nothing. On a rebuild the old body still
    // points to the old shape until create_rigid_body has removed and deleted that body, so the
    // delete must stay last.
    Shape* old = held;
    held = made;
    object.create_rigid_body(world, made, target_driven != 0, keep_awake != 0);
    delete old;
}
} // namespace

mm_physics_scene_object_box::mm_physics_scene_object_box(float mass, const mm_vec3_f64& position, uint32_t group,
                                                         uint32_t mask, const mm_vec3& half_extents,
                                                         bool target_driven, bool keep_awake)
    : mm_physics_scene_object(mass, position, group, mask), half_extents(half_extents),
      target_driven(target_driven), keep_awake(keep_awake)
{
}

mm_physics_scene_object_box::~mm_physics_scene_object_box()
{
    // This runs before the base destructor deletes the body, so the body must already be out of
    // the world, or the world would hold one whose shape is gone.
    delete shape;
}

void mm_physics_scene_object_box::build_shape(mm_physics_world& world)
{
    // Bullet also takes half extents, so the values pass through unchanged: (1, 1, 1) is a cube
    // with sides of 2.
    replace_shape(*this, world, shape, new btBoxShape(btVector3(half_extents.x, half_extents.y, half_extents.z)),
                  target_driven, keep_awake);
}

mm_physics_scene_object_sphere::mm_physics_scene_object_sphere(float mass, const mm_vec3_f64& position,
                                                               uint32_t group, uint32_t mask, float radius,
                                                               bool target_driven, bool keep_awake)
    : mm_physics_scene_object(mass, position, group, mask), radius(radius), target_driven(target_driven),
      keep_awake(keep_awake)
{
}

mm_physics_scene_object_sphere::~mm_physics_scene_object_sphere()
{
    delete shape;
}

void mm_physics_scene_object_sphere::build_shape(mm_physics_world& world)
{
    replace_shape(*this, world, shape, new btSphereShape(radius), target_driven, keep_awake);
}

mm_physics_scene_object_cylinder::mm_physics_scene_object_cylinder(float mass, const mm_vec3_f64& position,
                                                                   uint32_t group, uint32_t mask, float height,
                                                                   float radius, bool target_driven,
                                                                   bool keep_awake, int32_t axis)
    : mm_physics_scene_object(mass, position, group, mask), height(height), radius(radius),
      target_driven(target_driven), keep_awake(keep_awake), axis(axis)
{
}

mm_physics_scene_object_cylinder::~mm_physics_scene_object_cylinder()
{
    delete shape;
}

void mm_physics_scene_object_cylinder::build_shape(mm_physics_world& world)
{
    // Bullet wants half extents, while height is the full length. Height 4 and radius 1 give (2,
    // 1, 1) along X, (1, 2, 1) along Y and (1, 1, 2) along Z.
    btScalar h = btScalar(height) / 2;
    btScalar r = radius;
    btCylinderShape* made;
    if (axis == physics_axis_x)
        made = new btCylinderShapeX(btVector3(h, r, r));
    else if (axis == physics_axis_z)
        made = new btCylinderShapeZ(btVector3(r, r, h));
    else
        made = new btCylinderShape(btVector3(r, h, r));
    // The X and Z variants derive from btCylinderShape, so one pointer type holds whichever was
    // made.
    replace_shape(*this, world, shape, made, target_driven, keep_awake);
}

mm_physics_scene_object_capsule::mm_physics_scene_object_capsule(float radius, float height,
                                                                 const mm_vec3_f64& position, float mass,
                                                                 uint32_t group, uint32_t mask, bool target_driven,
                                                                 bool keep_awake, int32_t axis)
    : mm_physics_scene_object(mass, position, group, mask), radius(radius), height(height),
      target_driven(target_driven), keep_awake(keep_awake), axis(axis)
{
}

mm_physics_scene_object_capsule::~mm_physics_scene_object_capsule()
{
    delete shape;
}

void mm_physics_scene_object_capsule::build_shape(mm_physics_world& world)
{
    // A radius of 0 becomes 0.01 and 300000 becomes 256000. The field itself changes, so later
    // readers see the radius that was built; height is not clamped.
    radius = std::clamp(radius, physics_smallest_extent, 256000.0f);
    // Unlike the cylinder, height goes in whole, and Bullet adds a hemisphere at each end: radius
    // 0.5 with height 2 is 3 long overall.
    btCapsuleShape* made;
    if (axis == physics_axis_x)
        made = new btCapsuleShapeX(radius, height);
    else if (axis == physics_axis_z)
        made = new btCapsuleShapeZ(radius, height);
    else
        made = new btCapsuleShape(radius, height);
    replace_shape(*this, world, shape, made, target_driven, keep_awake);
}
