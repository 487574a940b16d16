#pragma once

#include "engine/physics/mm_physics_record_life.h"
#include "engine/physics/mm_physics_scene.h"

#include <cstdint>
#include <vector>

// The commands that bring objects, ropes and ghosts into the world and take them out.
// Create commands own their record until applied (a create deleted unapplied deletes it);
// destroy commands name theirs, and do nothing when it is not in its list or has been
// deleted since (a second destroy, or one whose create never ran).

// Object creates: the record joins its list, its shape is built and its body made and
// added to the world with its group, mask and build flags.

class mm_physics_scene::event_create_box : public mm_physics_scene::event
{
public:
    explicit event_create_box(mm_physics_scene_object_box* box) : box(box) {}
    ~event_create_box() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_box* box;
};

class mm_physics_scene::event_create_cylinder : public mm_physics_scene::event
{
public:
    explicit event_create_cylinder(mm_physics_scene_object_cylinder* cylinder) : cylinder(cylinder) {}
    ~event_create_cylinder() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_cylinder* cylinder;
};

class mm_physics_scene::event_create_sphere : public mm_physics_scene::event
{
public:
    explicit event_create_sphere(mm_physics_scene_object_sphere* sphere) : sphere(sphere) {}
    ~event_create_sphere() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_sphere* sphere;
};

class mm_physics_scene::event_create_capsule : public mm_physics_scene::event
{
public:
    explicit event_create_capsule(mm_physics_scene_object_capsule* capsule) : capsule(capsule) {}
    ~event_create_capsule() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_capsule* capsule;
};

// Into the capsule-trees list.
class mm_physics_scene::event_create_capsule_tree : public mm_physics_scene::event
{
public:
    explicit event_create_capsule_tree(mm_physics_scene_object_capsule* capsule) : capsule(capsule) {}
    ~event_create_capsule_tree() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_capsule* capsule;
};

// One hull per part (built here unless the owner built it), a static body with neither
// build flag; the body is not debug-drawn.
class mm_physics_scene::event_create_convex_mesh : public mm_physics_scene::event
{
public:
    explicit event_create_convex_mesh(mm_physics_scene_object_convex_mesh* mesh) : mesh(mesh) {}
    ~event_create_convex_mesh() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_convex_mesh* mesh;
};

// The body is made from the already built mesh shape (a mesh without triangles gets
// none), asks for the contact callback and is not debug-drawn.
class mm_physics_scene::event_create_triangle_mesh_prebuilt : public mm_physics_scene::event
{
public:
    explicit event_create_triangle_mesh_prebuilt(mm_physics_scene_object_triangle_mesh* mesh) : mesh(mesh) {}
    ~event_create_triangle_mesh_prebuilt() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_triangle_mesh* mesh;
};

// The body is made from the children the compound has when the event is applied.
class mm_physics_scene::event_create_compound_shape : public mm_physics_scene::event
{
public:
    event_create_compound_shape(mm_physics_scene_object_compound_shape* compound, bool target_driven,
                                bool keep_awake)
        : compound(compound), target_driven(target_driven), keep_awake(keep_awake)
    {
    }
    ~event_create_compound_shape() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_scene_object_compound_shape* compound;
    uint8_t target_driven;
    uint8_t keep_awake;
};

// Object destroys: removal callbacks, then the body leaves the world and the record is
// deleted; the last entry of the list fills its place.
template <typename T, mm_queue_owned<T> mm_physics_scene::*list>
class mm_physics_scene_event_destroy_object : public mm_physics_scene::event
{
public:
    explicit mm_physics_scene_event_destroy_object(T* object) : object(object) {}
    void apply(mm_physics_scene& scene) override
    {
        if (T* live = object.get())
            scene.remove_object(scene.*list, live);
    }

    mm_physics_target<T> object;
};

class mm_physics_scene::event_destroy_box
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_box, &mm_physics_scene::boxes>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

class mm_physics_scene::event_destroy_cylinder
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_cylinder, &mm_physics_scene::cylinders>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

class mm_physics_scene::event_destroy_sphere
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_sphere, &mm_physics_scene::spheres>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

class mm_physics_scene::event_destroy_capsule
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_capsule, &mm_physics_scene::capsules>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

class mm_physics_scene::event_destroy_capsule_tree
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_capsule, &mm_physics_scene::capsule_trees>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

class mm_physics_scene::event_destroy_convex_mesh
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_convex_mesh,
                                                   &mm_physics_scene::convex_meshes>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

class mm_physics_scene::event_destroy_triangle_mesh
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_triangle_mesh,
                                                   &mm_physics_scene::triangle_meshes>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

class mm_physics_scene::event_destroy_compound_shape
    : public mm_physics_scene_event_destroy_object<mm_physics_scene_object_compound_shape,
                                                   &mm_physics_scene::compound_shapes>
{
public:
    using mm_physics_scene_event_destroy_object::mm_physics_scene_event_destroy_object;
};

// Anchors the rope's nodes to their objects, lists the rope with each object, adds its
// soft body to the world and the rope to the ropes list. An attachment whose node index
// is not below the node count, or whose object has no body or has been destroyed since
// the event was made, is refused and dropped.
class mm_physics_scene::event_create_rope : public mm_physics_scene::event
{
public:
    // Notes the rope's attachments as they are now.
    explicit event_create_rope(mm_physics_rope* rope);
    ~event_create_rope() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_rope* rope;
    std::vector<mm_physics_target<mm_physics_scene_object>> attached;
};

// Unlists the rope from its objects, takes its soft body out of the world and deletes
// the rope.
class mm_physics_scene::event_destroy_rope : public mm_physics_scene::event
{
public:
    explicit event_destroy_rope(mm_physics_rope* rope) : rope(rope) {}
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_rope> rope;
};

// Adds the ghost's collision object with the group and mask, without contact response,
// its user pointer the ghost, and lists the ghost.
class mm_physics_scene::event_create_ghost : public mm_physics_scene::event
{
public:
    event_create_ghost(mm_physics_ghost_object* ghost, int32_t group, int32_t mask)
        : ghost(ghost), group(group), mask(mask)
    {
    }
    ~event_create_ghost() override;
    void apply(mm_physics_scene& scene) override;

    mm_physics_ghost_object* ghost;
    int32_t group;
    int32_t mask;
};

// Takes the ghost's collision object out of the world and deletes the ghost.
class mm_physics_scene::event_destroy_ghost : public mm_physics_scene::event
{
public:
    explicit event_destroy_ghost(mm_physics_ghost_object* ghost) : ghost(ghost) {}
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_ghost_object> ghost;
};
