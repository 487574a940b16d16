#pragma once

#include "engine/physics/mm_physics_scene.h"

// The scene's commands for boxes, target transforms and ropes. Create commands own their
// target until applied; the others only name it.

// Appends the box to the boxes list and builds its shape and body.
class mm_physics_scene::event_create_box : public mm_physics_scene::event
{
public:
    explicit event_create_box(mm_physics_scene_object_box* box) : box(box) {}
    ~event_create_box() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_box* box;
};

// Takes the box out of the world and deletes it; a box not in the list is ignored.
class mm_physics_scene::event_destroy_box : public mm_physics_scene::event
{
public:
    explicit event_destroy_box(mm_physics_scene_object_box* box) : box(box) {}
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_box* box;
};

// The body's target transform becomes the matrix, and the body wakes.
class mm_physics_scene::event_set_transform_kinematic : public mm_physics_scene::event
{
public:
    event_set_transform_kinematic(mm_physics_scene_object* object, const mm_mat4_f64& matrix)
        : object(object), matrix(matrix)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object* object;
    mm_mat4_f64 matrix;
};

// Anchors the rope's nodes to their objects, lists the rope with each object, adds its
// soft body to the world and the rope to the ropes list. An attachment whose node index
// is not below the node count, or whose object has no body, is refused and dropped.
class mm_physics_scene::event_create_rope : public mm_physics_scene::event
{
public:
    explicit event_create_rope(mm_physics_rope* rope) : rope(rope) {}
    ~event_create_rope() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_rope* rope;
};

// Unlists the rope from its objects, takes its soft body out of the world and deletes
// the rope; a rope not in the list is ignored.
class mm_physics_scene::event_destroy_rope : public mm_physics_scene::event
{
public:
    explicit event_destroy_rope(mm_physics_rope* rope) : rope(rope) {}
    void apply(mm_physics_scene& scene) override;

    mm_physics_rope* rope;
};
