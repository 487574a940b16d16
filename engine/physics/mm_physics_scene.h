#pragma once

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btSoftBodyWorldInfo;
class mm_physics_world;

// The only gateway between game code and the physics world. Game code calls the scene's
// operations, which make records at once and queue commands; the owner applies the queue,
// steps the world and copies the results back into the records, which is all game code
// reads. One thread owns a scene; nothing here locks.
class mm_physics_scene
{
public:
    // A queued command: applied once, in queue order, between steps, then deleted. A
    // command deleted unapplied deletes what it still owns.
    class event
    {
    public:
        virtual ~event() = default;
        virtual void apply(mm_physics_scene&) {}
    };
    class event_create_box;
    class event_destroy_box;
    class event_set_transform_kinematic;
    class event_create_rope;
    class event_destroy_rope;

    // Called after every sub-step with the world and the sub-step length.
    using tick_callback = void (*)(btDynamicsWorld* world, double time_step);

    // No world yet: events may be queued, nothing is applied.
    mm_physics_scene();
    // Takes everything out of the world and frees it, then the world.
    ~mm_physics_scene();
    mm_physics_scene(const mm_physics_scene&) = delete;
    mm_physics_scene& operator=(const mm_physics_scene&) = delete;

    // Builds the world (gravity (0, -10, 0)) and queues the anchor box. A world the scene
    // already had is deleted after everything in it has been taken out; the records stay
    // in their lists.
    void create_world(tick_callback callback, void* user);

    // One fixed step of 1/60 s in sub-steps of 1/180 s, then the queue, then the copy-back.
    // Without a world it does nothing.
    void step();
    // Applies every queued event in order, then deletes them all. Without a world the
    // events stay queued.
    void apply_queued_events();
    // Copies transforms, velocities, rope state and joint values into the records.
    void copy_results();
    // The scene owns the event from here.
    void queue_event(event* e);

    // A box of the given half extents; its body joins the world when the queue is next
    // applied. Group 0 with mask 0 adds it without a filter.
    mm_physics_scene_object_box* create_box(const mm_vec3_f64& position, const mm_vec3& half_extents, float mass,
                                            uint32_t group, uint32_t mask, bool target_driven, bool keep_awake);

    // The list operations the commands use. An object or record not in the list is ignored;
    // removal fills the gap with the list's last entry.

    // Appends the sphere, builds its shape and body.
    mm_physics_scene_object_sphere* add_sphere(mm_queue_owned<mm_physics_scene_object_sphere>& list,
                                               mm_physics_scene_object_sphere* sphere);
    // Appends the record and, when both objects have bodies, builds its joint.
    mm_physics_constraint* add_ball_socket(mm_queue_owned<mm_physics_constraint>& list, mm_physics_constraint* record);
    // Takes the record's joint out of the world and detaches it, then deletes the record.
    void remove_constraint(mm_queue_owned<mm_physics_constraint>& list, mm_physics_constraint* record);

    // Takes the object out of the world (removal callbacks first) and deletes it.
    template <typename T>
    void remove_object(mm_queue_owned<T>& list, T* object)
    {
        for (uint32_t i = 0; i < list.size(); ++i)
        {
            if (list.get(i) == object)
            {
                if (world != nullptr)
                    object->remove_from_world(*this, *world);
                list.erase_swap_last(i);
                return;
            }
        }
    }

    template <typename T>
    void remove_all_objects(mm_queue_owned<T>& list)
    {
        if (world != nullptr)
        {
            for (T* object : list)
                object->remove_from_world(*this, *world);
        }
        list.clear();
    }

    // Every object's transform and velocities from its body.
    template <typename T>
    static void copy_out_rigid_objects(mm_queue_owned<T>& list)
    {
        for (T* object : list)
            copy_out_rigid_object(*object);
    }
    static void copy_out_rigid_object(mm_physics_scene_object& object);

    btDefaultCollisionConfiguration* collision_configuration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btBroadphaseInterface* broadphase = nullptr;
    btSequentialImpulseConstraintSolver* solver = nullptr;
    mm_physics_world* world = nullptr;
    // Shared by every rope's soft body.
    btSoftBodyWorldInfo* soft_body_world_info = nullptr;
    mm_queue_owned<event> events;
    mm_queue_owned<mm_physics_scene_object_box> boxes;
    mm_queue_owned<mm_physics_scene_object_cylinder> cylinders;
    mm_queue_owned<mm_physics_scene_object_sphere> spheres;
    mm_queue_owned<mm_physics_scene_object_capsule> capsules;
    // Tree trunks: never copied back.
    mm_queue_owned<mm_physics_scene_object_capsule> capsule_trees;
    mm_queue_owned<mm_physics_scene_object_convex_mesh> convex_meshes;
    // Never copied back.
    mm_queue_owned<mm_physics_scene_object_triangle_mesh> triangle_meshes;
    mm_queue_owned<mm_physics_scene_object_compound_shape> compound_shapes;
    mm_queue_owned<mm_physics_rope> ropes;
    mm_queue_owned<mm_physics_ghost_object> ghosts;
    mm_queue_owned<mm_physics_triangle_mesh_set> mesh_sets;
    mm_queue_owned<mm_physics_constraint> fixed_constraints;
    mm_queue_owned<mm_physics_constraint> ball_socket_constraints;
    mm_queue_owned<mm_physics_constraint> cone_twist_constraints;
    mm_queue_owned<mm_physics_constraint> slider_constraints;
    mm_queue_owned<mm_physics_constraint> hinge_constraints;
    // A static unit box at the origin, made with the world: object B of the fixed
    // constraints that pin an object to the world.
    mm_physics_scene_object_box* anchor = nullptr;

private:
    void take_everything_out_of_world();
    void delete_world();
};
