#pragma once

#include "engine/physics/mm_physics_scene_object.h"

class btBoxShape;
class btCollisionShape;
class btCompoundShape;
class btSphereShape;

// A body made of child shapes at local transforms. The caller adds the children before
// the scene builds the body; the record owns every shape in its lists and the compound.
class mm_physics_scene_object_compound_shape : public mm_physics_scene_object
{
public:
    // Starts with an empty compound (no bounding tree of its children).
    mm_physics_scene_object_compound_shape(float mass, const mm_vec3_f64& position, uint32_t group, uint32_t mask);
    ~mm_physics_scene_object_compound_shape() override;

    // Adds a shape the caller keeps; a caller that hands it over puts it in child_shapes.
    void add_child(btCollisionShape* shape, const mm_mat4_f64& local_transform);
    void add_box(const mm_mat4_f64& local_transform, const mm_vec3& half_extents);
    void add_sphere(float radius, const mm_mat4_f64& local_transform);

    // Shapes handed over by the owner.
    mm_queue<btCollisionShape*> child_shapes;
    btCompoundShape* compound = nullptr;
    mm_queue<btBoxShape*> boxes;
    mm_queue<btSphereShape*> spheres;
};
