#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/physics/mm_physics_scene_object_triangle_mesh.h"
#include "engine/physics/mm_physics_triangle_mesh_shapes.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>
#include <source_location>
#include <span>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btDynamicsWorld;
class btOverlappingPairCallback;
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
    // command deleted unapplied deletes what it still owns. A command whose target has been
    // destroyed since it was queued does nothing.
    class event
    {
    public:
        virtual ~event() = default;
        virtual void apply(mm_physics_scene&) {}
    };

    // Creation and removal (mm_physics_scene_events.h).
    class event_create_box;
    class event_destroy_box;
    class event_create_cylinder;
    class event_destroy_cylinder;
    class event_create_sphere;
    class event_destroy_sphere;
    class event_create_capsule;
    class event_destroy_capsule;
    class event_create_capsule_tree;
    class event_destroy_capsule_tree;
    class event_create_convex_mesh;
    class event_destroy_convex_mesh;
    class event_create_triangle_mesh_prebuilt;
    class event_destroy_triangle_mesh;
    class event_create_compound_shape;
    class event_destroy_compound_shape;
    class event_create_rope;
    class event_destroy_rope;
    class event_create_ghost;
    class event_destroy_ghost;

    // Joints (mm_physics_scene_constraint_events.h).
    class event_create_constraint_fixed;
    class event_destroy_constraint_fixed;
    class event_create_constraint_ball_socket;
    class event_destroy_constraint_ball_socket;
    class event_create_constraint_cone_twist;
    class event_destroy_constraint_cone_twist;
    class event_create_constraint_slider;
    class event_destroy_constraint_slider;
    class event_create_constraint_hinge;
    class event_destroy_constraint_hinge;
    class event_set_constraint_silder_linear_limits;
    class event_set_constraint_silder_angular_limits;
    class event_set_constraint_slider_power;
    class event_set_constraint_slider_power_angular;
    class event_set_constraint_cone_twist_limits;
    class event_set_constraint_cone_twist_damping;
    class event_set_constraint_cone_twist_power;
    class event_set_constraint_fixed_set_frames;
    class event_set_constraint_ball_socket_pivot_a;
    class event_set_constraint_ball_socket_feedback;
    class event_set_constraint_hinge_angular_limits;
    class event_set_constraint_hinge_power;
    class event_set_constraint_hinge_set_frames;

    // Bodies and ghosts (mm_physics_scene_body_events.h).
    class event_set_ignore_collision_check;
    class event_set_clear_ignore_collision_checks;
    class event_set_collision_masks;
    class event_set_ccd;
    class event_set_transform;
    class event_set_transform_kinematic;
    class event_set_transform_ghost;
    class event_set_friction;
    class event_set_collision_flags;
    class event_set_linear_velocity;
    class event_set_angular_velocity;
    class event_set_impulse;
    class event_set_impulse_threshold;
    class event_set_torque;
    class event_set_damping;
    class event_set_gravity;
    class event_set_active;
    class event_set_deactivation_time;
    class event_set_sleeping_thresholds;
    class event_set_activate;
    class event_set_activate_threshold;
    class event_set_angular_factor;
    class event_set_angular_factor_axes;
    class event_set_linear_factor;
    class event_set_mass;
    class event_set_object_ghost_ignore_collisions;
    class event_set_object_ghost_ignore_collisions_ghost;

    // Ropes (mm_physics_scene_rope_events.h).
    class event_set_object_rope_rest_length;
    class event_set_object_rope_node_link_data;
    class event_set_object_rope_node_impulse;

    // Called after every sub-step with the world and the sub-step length.
    using tick_callback = void (*)(btDynamicsWorld* world, double time_step);

    // No world yet: events may be queued, nothing is applied.
    mm_physics_scene();
    // Takes everything out of the world and frees it, then the world.
    ~mm_physics_scene();
    mm_physics_scene(const mm_physics_scene&) = delete;
    mm_physics_scene& operator=(const mm_physics_scene&) = delete;

    // Builds the world (gravity (0, -10, 0)) with its ghost pair callback, and queues the
    // anchor box. A world the scene already had is deleted after everything in it has been
    // taken out; the records stay in their lists.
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

    // Operations (mm_physics_scene_operations.cpp). Each does its cheap part at once and
    // queues one event; none touches the world, so they may run while a step does. A null
    // target, or a value that is NaN or infinite, refuses the whole call: nothing is written
    // and nothing queued. A create always answers a record that later calls may use: when
    // it refuses its input the record is made from safe values instead (a static body at
    // the origin, physics_smallest_extent in every size, identity frames, zero pivots and
    // velocities) and the refusal is logged once per calling place, which `caller` names.
    // Flags are booleans; the axis code of cylinders and capsules is e_physics_axis.

    // Group 0 with mask 0 adds the body with the library's default filter.
    mm_physics_scene_object_box* create_box(const mm_vec3_f64& position, const mm_vec3& half_extents, float mass,
                                            uint32_t group, uint32_t mask, bool target_driven, bool keep_awake,
        std::source_location caller = std::source_location::current());
    // Destroy calls clear the record's user data at once, so a query between the call and
    // the event finds no owner behind it. The record is not to be used after the call.
    void destroy_box(mm_physics_scene_object_box* box);
    // Height is the full length along the axis. Never keep-awake.
    mm_physics_scene_object_cylinder* create_cylinder(const mm_vec3_f64& position, float height, float radius,
                                                      float mass, uint32_t group, uint32_t mask, bool target_driven,
                                                      int32_t axis,
        std::source_location caller = std::source_location::current());
    void destroy_cylinder(mm_physics_scene_object_cylinder* cylinder);
    // Never target-driven.
    mm_physics_scene_object_sphere* create_sphere(const mm_vec3_f64& position, float radius, float mass,
                                                  uint32_t group, uint32_t mask, bool keep_awake,
        std::source_location caller = std::source_location::current());
    void destroy_sphere(mm_physics_scene_object_sphere* sphere);
    mm_physics_scene_object_capsule* create_capsule(const mm_vec3_f64& position, float radius, float height,
                                                    float mass, uint32_t group, uint32_t mask, bool target_driven,
                                                    bool keep_awake, int32_t axis,
        std::source_location caller = std::source_location::current());
    void destroy_capsule(mm_physics_scene_object_capsule* capsule);
    // Tree trunks: upright, neither driven nor kept awake, never copied back.
    mm_physics_scene_object_capsule* create_capsule_tree(const mm_vec3_f64& position, float radius, float height,
                                                         float mass, uint32_t group, uint32_t mask,
        std::source_location caller = std::source_location::current());
    void destroy_capsule_tree(mm_physics_scene_object_capsule* capsule);
    // The scene takes the set and queues one create per object, in set order.
    mm_physics_triangle_mesh_set* create_triangle_mesh_prebuilt(mm_physics_triangle_mesh_set* set);
    // Queues the destroy of every object of the set and deletes the set (not the objects);
    // a set the scene does not hold is ignored.
    void destroy_triangle_mesh(mm_physics_triangle_mesh_set* set);
    // An empty compound: the caller adds its children before the queue is next applied.
    mm_physics_scene_object_compound_shape* create_compound_shape(float mass, uint32_t group, uint32_t mask,
                                                                  bool target_driven, bool keep_awake,
                                                                  const mm_vec3_f64& position,
        std::source_location caller = std::source_location::current());
    void destroy_compound_shape(mm_physics_scene_object_compound_shape* compound);
    // Builds the rope and its soft body at once and takes the caller's attachments (the
    // queue comes back empty). Refused without a world or with a segment count the rope
    // refuses, as well as for values that are not finite; the attachments then stay with
    // the caller, and the rope runs from the origin along x with no segments (without a
    // world it has no soft body).
    mm_physics_rope* create_rope(const mm_vec3_f64& start, const mm_vec3& start_velocity, const mm_vec3_f64& end,
                                 const mm_vec3& end_velocity, int32_t segments, float mass,
                                 mm_queue<mm_physics_rope_attachment>& attachments, float rest_length,
        std::source_location caller = std::source_location::current());
    void destroy_rope(mm_physics_rope* rope);
    // Takes the shape (a null shape is refused: the ghost gets a small sphere).
    mm_physics_ghost_object* create_ghost(btConvexShape* shape, const uint32_t& group, const uint32_t& mask,
        std::source_location caller = std::source_location::current());
    void destroy_ghost(mm_physics_ghost_object* ghost);

    // Joints. A record whose object B is null stays in its list with no library joint;
    // object B is the anchor to pin object A to the world.
    mm_physics_constraint* create_constraint_fixed(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                                   const mm_mat4_f64& frame_a, const mm_mat4_f64& frame_b,
                                                   bool disable_collisions,
        std::source_location caller = std::source_location::current());
    void destroy_constraint_fixed(mm_physics_constraint* record);
    mm_physics_constraint* create_constraint_ball_socket(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                                         const mm_vec3_f64& pivot_a, const mm_vec3_f64& pivot_b,
                                                         bool disable_collisions,
        std::source_location caller = std::source_location::current());
    void destroy_constraint_ball_socket(mm_physics_constraint* record);
    // The two bodies never collide with each other.
    mm_physics_constraint* create_constraint_cone_twist(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                                        const mm_mat4_f64& frame_a, const mm_mat4_f64& frame_b,
        std::source_location caller = std::source_location::current());
    void destroy_constraint_cone_twist(mm_physics_constraint* record);
    mm_physics_constraint* create_constraint_slider(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                                    const mm_mat4_f64& frame_a, const mm_mat4_f64& frame_b,
                                                    bool disable_collisions,
        std::source_location caller = std::source_location::current());
    void destroy_constraint_slider(mm_physics_constraint* record);
    mm_physics_constraint* create_constraint_hinge(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                                   const mm_mat4_f64& frame_a, const mm_mat4_f64& frame_b,
                                                   bool disable_collisions,
        std::source_location caller = std::source_location::current());
    void destroy_constraint_hinge(mm_physics_constraint* record);

    // Changes to objects (mm_physics_scene_changes.cpp).

    // Also written into the record at once, so it reads back before the next step.
    void set_transform(mm_physics_scene_object* object, const mm_mat4_f64& matrix);
    // The body's target: it gets there over the next step; the record follows the body.
    void set_transform_kinematic(mm_physics_scene_object* object, const mm_mat4_f64& matrix);
    void set_transform_ghost(mm_physics_ghost_object* ghost, const mm_mat4_f64& matrix);
    void set_friction(mm_physics_scene_object* object, float friction);
    // All bits, the target-driven one included; the record keeps a copy.
    void set_collision_flags(mm_physics_scene_object* object, int32_t flags);
    void set_linear_velocity(mm_physics_scene_object* object, const mm_vec3& velocity);
    void set_angular_velocity(mm_physics_scene_object* object, const mm_vec3& velocity);
    // A force for the next step at a point relative to the centre of mass; an exactly zero
    // force queues nothing. Target-driven bodies ignore forces.
    void apply_impulse(mm_physics_scene_object* object, const mm_vec3& force, const mm_vec3& relative_position,
                       bool activate);
    // Writes both into the record; the same values as the record's queue nothing.
    void set_damping(mm_physics_scene_object* object, float linear, float angular);
    // Downwards acceleration of this body.
    void set_gravity(mm_physics_scene_object* object, float gravity);
    void set_active(mm_physics_scene_object* object);
    void set_deactivation_time(mm_physics_scene_object* object, float time);
    void set_sleeping_thresholds(mm_physics_scene_object* object, float linear, float angular);
    void activate(mm_physics_scene_object* object);
    // Wakes a sleeping body only when the value moved by more than 0.01 from the last value
    // seen awake (held by the caller's handle, which the event shares).
    void set_activate_threshold(mm_physics_scene_object* object, float value, mm_shared_data<float>& last_value);
    // The force limited to length maximum x scale (NaN components become 0); always queued.
    void apply_impulse_clamped(mm_physics_scene_object* object, const mm_vec3& force,
                               const mm_vec3& relative_position, bool activate, float maximum, float scale);
    // As clamped, and wakes a sleeping body only when the force per unit mass changed
    // enough from the last force seen awake (held by the caller's handle).
    void apply_impulse_threshold(mm_physics_scene_object* object, const mm_vec3& force,
                                 mm_shared_data<mm_vec3>& last_force, const mm_vec3& relative_position,
                                 float maximum, float scale);
    void apply_torque(mm_physics_scene_object* object, const mm_vec3& torque);
    void set_angular_factor(mm_physics_scene_object* object, float factor);
    void set_angular_factor_axes(mm_physics_scene_object* object, const mm_vec3& factor);
    void set_linear_factor(mm_physics_scene_object* object, const mm_vec3& factor);
    // Writes the mass and its inverse (0 for a mass of 0 or below) into the record.
    void set_mass(mm_physics_scene_object* object, float mass);
    void set_ccd(mm_physics_scene_object* object, float motion_threshold, float swept_sphere_radius);
    // A's body stops (or, with the flag clear, resumes) colliding with B's.
    void set_ignore_collision_check(mm_physics_scene_object* a, mm_physics_scene_object* b, bool ignore);
    void clear_ignore_collision_checks(mm_physics_scene_object* object);
    // The record's fields change when the event is applied. Group 0 with mask 0 here
    // collides with nothing.
    void set_collision_masks(mm_physics_scene_object* object, uint32_t group, uint32_t mask);
    void set_ghost_ignore_collisions(mm_physics_ghost_object* ghost, mm_physics_scene_object* object, bool ignore);
    void set_ghost_ignore_collisions_ghost(mm_physics_ghost_object* a, mm_physics_ghost_object* b, bool ignore);

    // Ropes.
    void set_rope_rest_length(mm_physics_rope* rope, float rest_length);
    void apply_rope_node_impulse(mm_physics_rope* rope, int32_t node, const mm_vec3& force);
    // Copies the records (a saved rope's state) into the event; a part whose count does
    // not match the rope's soft body is skipped when applied.
    void set_rope_node_link_data(mm_physics_rope* rope, const mm_physics_rope_node* nodes, uint32_t node_count,
                                 const mm_physics_rope_link* links, uint32_t link_count);

    // Joint settings; ignored by a record without a library joint of the setter's kind.
    void set_constraint_slider_linear_limits(mm_physics_constraint* record, float lower, float upper);
    // Radians, each wrapped into [-pi, pi].
    void set_constraint_slider_angular_limits(mm_physics_constraint* record, float lower, float upper);
    void set_constraint_slider_power(mm_physics_constraint* record, bool enable, float maximum_force,
                                     float target_velocity);
    void set_constraint_slider_power_angular(mm_physics_constraint* record, bool enable, float maximum_force,
                                             float target_velocity);
    void set_constraint_cone_twist_limits(mm_physics_constraint* record, float swing_span_1, float swing_span_2,
                                          float twist_span, float softness, float bias);
    void set_constraint_cone_twist_damping(mm_physics_constraint* record, float damping);
    void set_constraint_cone_twist_power(mm_physics_constraint* record, bool enable, float maximum_impulse,
                                         const mm_quat& target);
    void set_constraint_fixed_frames(mm_physics_constraint* record, const mm_mat4_f64& frame_a,
                                     const mm_mat4_f64& frame_b);
    // In body A's local frame.
    void set_constraint_ball_socket_pivot_a(mm_physics_constraint* record, const mm_vec3& pivot);
    // With feedback on, the joint's impulse is copied into the record after each step.
    void set_constraint_ball_socket_feedback(mm_physics_constraint* record, bool enable);
    void set_constraint_hinge_angular_limits(mm_physics_constraint* record, float lower, float upper);
    void set_constraint_hinge_power(mm_physics_constraint* record, bool enable, float maximum_impulse,
                                    float target_velocity);
    void set_constraint_hinge_frames(mm_physics_constraint* record, const mm_mat4_f64& frame_a,
                                     const mm_mat4_f64& frame_b);

    // Queries (mm_physics_scene_queries.cpp). They read the world as it is, so they run on
    // the owning thread between steps, never while a step or the queue runs. A body is
    // tested when (its group & mask) and (group & its mask) are both non-zero; triangle
    // meshes are hit from their front side only. A segment of zero length, or with a NaN
    // or infinite end, finds nothing and writes nothing.

    // The nearest hit's point and the user pointer of what it hit.
    bool ray_cast_closest(const mm_segment_f64& segment, mm_vec3_f64& out_point,
                          mm_physics_scene_object*& out_object, uint32_t group, uint32_t mask);
    // Appends every hit and keeps the list (old entries too) ordered by squared distance,
    // equal distances in their order of arrival. False when nothing was hit.
    bool ray_cast_all(const mm_segment_f64& segment, mm_queue<mm_physics_ray_hit>& list, uint32_t group,
                      uint32_t mask);
    // The same without trigger volumes (no contact response) and ghosts.
    bool ray_cast_filtered(const mm_segment_f64& segment, mm_queue<mm_physics_ray_hit>& list, uint32_t group,
                           uint32_t mask);
    // Appends the owner of every body whose bounding box reaches the sphere's box (the
    // broadphase's answer, not an exact test); true when the list holds any entry.
    bool sphere_overlap(float radius, const mm_vec3_f64& centre, mm_queue<mm_physics_scene_object*>& list);
    // Appends every contact point by which one of the objects touches a body outside them that
    // takes contact response, as the last step's collision pass found it; the normal points
    // from that body towards the object. True when the list holds any entry.
    bool touching_bodies(std::span<mm_physics_scene_object* const> objects, mm_queue<mm_physics_ghost_contact>& list);

    // The list operations the commands use. An object or record not in the list is ignored;
    // removal fills the gap with the list's last entry.

    // Appends the sphere, builds its shape and body.
    mm_physics_scene_object_sphere* add_sphere(mm_queue_owned<mm_physics_scene_object_sphere>& list,
                                               mm_physics_scene_object_sphere* sphere);
    // Appends the record and, when both objects have bodies, builds its joint.
    mm_physics_constraint* add_ball_socket(mm_queue_owned<mm_physics_constraint>& list, mm_physics_constraint* record);
    // Appends the record and, when both objects have bodies, builds its joint with `build`.
    void add_constraint(mm_queue_owned<mm_physics_constraint>& list, mm_physics_constraint* record,
                        void (mm_physics_constraint::*build)(mm_physics_world&));
    // Takes the record's joint out of the world and detaches it, then deletes the record.
    void remove_constraint(mm_queue_owned<mm_physics_constraint>& list, mm_physics_constraint* record);
    // Drops the cached contacts of both of the record's bodies (those between them too), so
    // a new joint starts from the bodies' current poses.
    void clean_constraint_pairs(const mm_physics_constraint& record);

    // Takes the object out of the world (removal callbacks first) and deletes it.
    template <typename T>
    void remove_object(mm_queue_owned<T>& list, T* object)
    {
        for (uint32_t i = 0; i < list.size(); ++i)
        {
            if (list.get(i) == object)
            {
                if (world != nullptr)
                {
                    forget_object(*object);
                    object->remove_from_world(*this, *world);
                }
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

    // No collision object of the world ignores `collision` any more, and no ghost lists
    // `object` among its contacts: a record made later at the same address must not
    // inherit either.
    void forget_object(const mm_physics_scene_object& object, const btCollisionObject* collision);
    // The same for the object's own body.
    void forget_object(const mm_physics_scene_object& object);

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
    // Shapes of static mesh files, shared by the sets made from them: kept until the world
    // lets go of its resources; an object holding one keeps it alive past that.
    mm_physics_triangle_mesh_shapes triangle_mesh_shapes;
    mm_queue_owned<mm_physics_constraint> fixed_constraints;
    mm_queue_owned<mm_physics_constraint> ball_socket_constraints;
    mm_queue_owned<mm_physics_constraint> cone_twist_constraints;
    mm_queue_owned<mm_physics_constraint> slider_constraints;
    mm_queue_owned<mm_physics_constraint> hinge_constraints;
    // A static unit box at the origin, made with the world: object B of the fixed
    // constraints that pin an object to the world.
    mm_physics_scene_object_box* anchor = nullptr;
    // Installed once with the world: ghosts, and the sphere query's temporary one, learn
    // their overlaps through it.
    btOverlappingPairCallback* ghost_pair_callback = nullptr;

private:
    void take_everything_out_of_world();
    void delete_world();
};
