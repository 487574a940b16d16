#pragma once

#include "engine/physics/mm_physics_scene_object.h"

class btConvexShape;
class btPairCachingGhostObject;
class btCollisionWorld;

// One contact of a ghost (or of a body, as the scene's touching_bodies finds them) with
// another collision object.
struct mm_physics_ghost_contact
{
    // World position of the contact on the other object.
    mm_vec3_f64 point;
    // From the other object towards the ghost.
    mm_vec3 normal = {0.0f, 1.0f, 0.0f};
    // The other object's record; null when it carries none.
    mm_physics_scene_object* object = nullptr;
};

// A collision object without contact response that reports what it overlaps. It has no
// rigid body; its ghost object's user pointer is this record.
class mm_physics_ghost_object : public mm_physics_scene_object
{
public:
    // Mass 0 at the origin, group and mask 0, taking ownership of the shape.
    explicit mm_physics_ghost_object(btConvexShape* shape);
    ~mm_physics_ghost_object() override;

    // Refills the contacts from the ghost's own overlapping pairs (the world's pair cache
    // holds their contact points); true when there is any.
    bool collect_contacts(btCollisionWorld& world);
    // The first contact's object that is not null.
    bool get_first_overlap(mm_physics_scene_object*& out) const;
    // Appends a copy of every contact, in order.
    void copy_overlaps(mm_queue<mm_physics_ghost_contact>& list) const;

    btPairCachingGhostObject* ghost = nullptr;
    btConvexShape* shape = nullptr;
    mm_queue<mm_physics_ghost_contact> contacts;
};
