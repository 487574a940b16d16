#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_record_life.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class btCollisionShape;
class btRigidBody;
class mm_physics_scene;
class mm_physics_scene_object;
class mm_physics_world;
struct mm_physics_constraint;
class mm_physics_rope;

// Run when an object leaves the world, before its body is taken out.
struct mm_physics_removal_callback
{
    void* user = nullptr;
    void (*function)(void* user, mm_physics_scene& scene, mm_physics_scene_object& object) = nullptr;
};

// The scene's record of one body in the world. Game code reads the transform and the
// velocities here (copied back after every step) and never touches the body. The record
// owns its body; each kind owns its shape.
class mm_physics_scene_object
{
public:
    // Mass 0 makes a static body. The transform starts as a pure translation.
    mm_physics_scene_object(float mass, const mm_vec3_f64& position, uint32_t group, uint32_t mask);
    // Deletes the body; never removes it from the world (remove_from_world comes first).
    virtual ~mm_physics_scene_object();
    mm_physics_scene_object(const mm_physics_scene_object&) = delete;
    mm_physics_scene_object& operator=(const mm_physics_scene_object&) = delete;

    // Makes the body for the shape at the record's transform and adds it to the world. A
    // body that the record already had is released as remove_from_world releases it (its
    // constraints and rope anchors let go of it) and deleted.
    void create_rigid_body(mm_physics_world& world, btCollisionShape* shape, bool target_driven, bool keep_awake);

    // Runs the removal callbacks in order and empties them; then every constraint naming
    // this object loses its library constraint and both objects (the record itself stays
    // with its owner), every rope anchored to it lets go of it, and the body leaves the
    // world. Nothing is deleted, so nothing that outlives the object points to its body.
    void remove_from_world(mm_physics_scene& scene, mm_physics_world& world);

    const mm_mat4_f64& get_transform() const { return transform; }
    const mm_vec3& get_angular_velocity() const { return angular_velocity; }
    // The owning game record set after creation; null from the destroy call on.
    void* get_user_data() const { return user_data; }
    // Linear velocity + angular velocity x offset, from the copied fields.
    mm_vec3 get_velocity_at_point(const mm_vec3& offset) const;

    float mass;
    float inverse_mass;
    float gravity = 10.0f;
    uint32_t collision_flags = 0;
    mm_mat4_f64 transform;
    mm_vec3 linear_velocity = {0.0f, 0.0f, 0.0f};
    mm_vec3 angular_velocity = {0.0f, 0.0f, 0.0f};
    float linear_damping = 0.0f;
    float angular_damping = 0.0f;
    btRigidBody* body = nullptr;
    void* user_data = nullptr;
    // The id its owner knows it by (a character names its own objects so); 0 for none.
    uint32_t reference_id = 0;
    uint32_t collision_group;
    uint32_t collision_mask;
    mm_queue<mm_physics_removal_callback> removal_callbacks;
    mm_aabb_f64 local_bounds = {};
    mm_queue<mm_physics_constraint*> constraints;
    mm_queue<mm_physics_rope*> ropes;
    mm_physics_record_life life;
    // How large radars see the object; 0 or below hides it from them.
    float radar_size = 10.0f;

private:
    void release_links(mm_physics_world& world);
};
