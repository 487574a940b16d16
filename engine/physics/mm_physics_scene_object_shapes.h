#pragma once

#include "engine/physics/mm_physics_scene_object.h"

class btBoxShape;
class btCapsuleShape;
class btCylinderShape;
class btSphereShape;

// Axis codes of cylinders and capsules: 1 is X, 3 is Z, every other value Y.
enum e_physics_axis : int32_t
{
    physics_axis_y = 0,
    physics_axis_x = 1,
    physics_axis_z = 3,
};

// The smallest size a shape is built with: a capsule's radius never goes below it, and
// the stand-ins of refused creates have it in every extent.
constexpr float physics_smallest_extent = 0.01f;

// The simple kinds. Each build_shape makes a new shape, (re)makes the body with the
// record's two build flags and then deletes the shape it replaced.

class mm_physics_scene_object_box : public mm_physics_scene_object
{
public:
    mm_physics_scene_object_box(float mass, const mm_vec3_f64& position, uint32_t group, uint32_t mask,
                                const mm_vec3& half_extents, bool target_driven, bool keep_awake);
    ~mm_physics_scene_object_box() override;

    void build_shape(mm_physics_world& world);

    btBoxShape* shape = nullptr;
    mm_vec3 half_extents;
    uint8_t target_driven;
    uint8_t keep_awake;
};

class mm_physics_scene_object_sphere : public mm_physics_scene_object
{
public:
    mm_physics_scene_object_sphere(float mass, const mm_vec3_f64& position, uint32_t group, uint32_t mask,
                                   float radius, bool target_driven, bool keep_awake);
    ~mm_physics_scene_object_sphere() override;

    void build_shape(mm_physics_world& world);

    btSphereShape* shape = nullptr;
    float radius;
    uint8_t target_driven;
    uint8_t keep_awake;
};

class mm_physics_scene_object_cylinder : public mm_physics_scene_object
{
public:
    // Height is the full length along the axis.
    mm_physics_scene_object_cylinder(float mass, const mm_vec3_f64& position, uint32_t group, uint32_t mask,
                                     float height, float radius, bool target_driven, bool keep_awake,
                                     int32_t axis);
    ~mm_physics_scene_object_cylinder() override;

    void build_shape(mm_physics_world& world);

    btCylinderShape* shape = nullptr;
    float height;
    float radius;
    uint8_t target_driven;
    uint8_t keep_awake;
    int32_t axis;
};

class mm_physics_scene_object_capsule : public mm_physics_scene_object
{
public:
    // Height is the distance between the centres of the two end hemispheres.
    mm_physics_scene_object_capsule(float radius, float height, const mm_vec3_f64& position, float mass,
                                    uint32_t group, uint32_t mask, bool target_driven, bool keep_awake,
                                    int32_t axis);
    ~mm_physics_scene_object_capsule() override;

    // The radius is first clamped to [physics_smallest_extent, 256000] and written back.
    void build_shape(mm_physics_world& world);

    btCapsuleShape* shape = nullptr;
    float radius;
    float height;
    uint8_t target_driven;
    uint8_t keep_awake;
    int32_t axis;
};
