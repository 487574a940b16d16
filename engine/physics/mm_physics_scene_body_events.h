#pragma once

#include "engine/physics/mm_physics_record_life.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class btRigidBody;

// The commands that change bodies and ghosts. Each acts only on a live target whose
// create has been applied (an object with a body, a ghost in the world); a target
// destroyed since the command was made is left alone.
class mm_physics_scene_object_setter : public mm_physics_scene::event
{
public:
    explicit mm_physics_scene_object_setter(mm_physics_scene_object* object) : object(object) {}

    mm_physics_target<mm_physics_scene_object> object;

protected:
    // The live target's body, or null.
    btRigidBody* body() const;
};

// A's body stops (flag set) or resumes (flag clear) colliding with B's; only A's list
// changes, one entry per call.
class mm_physics_scene::event_set_ignore_collision_check : public mm_physics_scene_object_setter
{
public:
    event_set_ignore_collision_check(mm_physics_scene_object* a, mm_physics_scene_object* b, bool ignore)
        : mm_physics_scene_object_setter(a), other(b), ignore(ignore)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_scene_object> other;
    uint8_t ignore;
};

// Empties the body's ignore list.
class mm_physics_scene::event_set_clear_ignore_collision_checks : public mm_physics_scene_object_setter
{
public:
    using mm_physics_scene_object_setter::mm_physics_scene_object_setter;
    void apply(mm_physics_scene& scene) override;
};

// Takes the body out of the world, writes the record's group and mask and adds it again
// with exactly those (0 and 0: it collides with nothing).
class mm_physics_scene::event_set_collision_masks : public mm_physics_scene_object_setter
{
public:
    event_set_collision_masks(mm_physics_scene_object* object, int32_t group, int32_t mask)
        : mm_physics_scene_object_setter(object), group(group), mask(mask)
    {
    }
    void apply(mm_physics_scene& scene) override;

    int32_t group;
    int32_t mask;
};

class mm_physics_scene::event_set_ccd : public mm_physics_scene_object_setter
{
public:
    event_set_ccd(mm_physics_scene_object* object, float motion_threshold, float swept_sphere_radius)
        : mm_physics_scene_object_setter(object), motion_threshold(motion_threshold),
          swept_sphere_radius(swept_sphere_radius)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float motion_threshold;
    float swept_sphere_radius;
};

// A static body (mass 0) also gets its bounds refreshed at once.
class mm_physics_scene::event_set_transform : public mm_physics_scene_object_setter
{
public:
    event_set_transform(mm_physics_scene_object* object, const mm_mat4_f64& matrix)
        : mm_physics_scene_object_setter(object), matrix(matrix)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_mat4_f64 matrix;
};

// The body's target transform becomes the matrix, and the body wakes.
class mm_physics_scene::event_set_transform_kinematic : public mm_physics_scene_object_setter
{
public:
    event_set_transform_kinematic(mm_physics_scene_object* object, const mm_mat4_f64& matrix)
        : mm_physics_scene_object_setter(object), matrix(matrix)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_mat4_f64 matrix;
};

class mm_physics_scene::event_set_transform_ghost : public mm_physics_scene::event
{
public:
    event_set_transform_ghost(mm_physics_ghost_object* ghost, const mm_mat4_f64& matrix)
        : ghost(ghost), matrix(matrix)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_ghost_object> ghost;
    mm_mat4_f64 matrix;
};

class mm_physics_scene::event_set_friction : public mm_physics_scene_object_setter
{
public:
    event_set_friction(mm_physics_scene_object* object, float friction)
        : mm_physics_scene_object_setter(object), friction(friction)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float friction;
};

// Replaces every bit, the target-driven one included.
class mm_physics_scene::event_set_collision_flags : public mm_physics_scene_object_setter
{
public:
    event_set_collision_flags(mm_physics_scene_object* object, int32_t flags)
        : mm_physics_scene_object_setter(object), flags(flags)
    {
    }
    void apply(mm_physics_scene& scene) override;

    int32_t flags;
};

class mm_physics_scene::event_set_linear_velocity : public mm_physics_scene_object_setter
{
public:
    event_set_linear_velocity(mm_physics_scene_object* object, const mm_vec3& velocity)
        : mm_physics_scene_object_setter(object), velocity(velocity)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_vec3 velocity;
};

// Also wakes the body.
class mm_physics_scene::event_set_angular_velocity : public mm_physics_scene_object_setter
{
public:
    event_set_angular_velocity(mm_physics_scene_object* object, const mm_vec3& velocity)
        : mm_physics_scene_object_setter(object), velocity(velocity)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_vec3 velocity;
};

// A force through the given point (relative to the centre of mass) for the next step, then
// the body wakes when asked. Target-driven bodies are left alone.
class mm_physics_scene::event_set_impulse : public mm_physics_scene_object_setter
{
public:
    event_set_impulse(mm_physics_scene_object* object, const mm_vec3& force, const mm_vec3& relative_position,
                      bool activate)
        : mm_physics_scene_object_setter(object), force(force), relative_position(relative_position),
          activate(activate)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_vec3 force;
    mm_vec3 relative_position;
    uint8_t activate;
};

// The force as event_set_impulse, without waking an awake body's sleep logic: awake, the
// shared last force becomes this force; asleep (or disabled), the body wakes only when the
// change of force per unit mass has squared length above 0.7. An empty handle reads as
// zero and keeps nothing.
class mm_physics_scene::event_set_impulse_threshold : public mm_physics_scene_object_setter
{
public:
    event_set_impulse_threshold(mm_physics_scene_object* object, const mm_vec3& force,
                                const mm_shared_data<mm_vec3>& last_force, const mm_vec3& relative_position)
        : mm_physics_scene_object_setter(object), force(force), last_force(last_force),
          relative_position(relative_position)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_vec3 force;
    mm_shared_data<mm_vec3> last_force;
    mm_vec3 relative_position;
};

// Adds torque x linear factor x angular factor to the body's torque for the next step.
// Target-driven bodies are left alone.
class mm_physics_scene::event_set_torque : public mm_physics_scene_object_setter
{
public:
    event_set_torque(mm_physics_scene_object* object, const mm_vec3& torque)
        : mm_physics_scene_object_setter(object), torque(torque)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_vec3 torque;
};

// The record's damping as it is when applied (the library clamps both into [0, 1]).
class mm_physics_scene::event_set_damping : public mm_physics_scene_object_setter
{
public:
    using mm_physics_scene_object_setter::mm_physics_scene_object_setter;
    void apply(mm_physics_scene& scene) override;
};

// The body's own gravity becomes (0, -gravity, 0).
class mm_physics_scene::event_set_gravity : public mm_physics_scene_object_setter
{
public:
    event_set_gravity(mm_physics_scene_object* object, float gravity)
        : mm_physics_scene_object_setter(object), gravity(gravity)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float gravity;
};

// Wakes the body (static and kinematic bodies, and bodies kept awake or disabled, keep
// their state).
class mm_physics_scene::event_set_active : public mm_physics_scene_object_setter
{
public:
    using mm_physics_scene_object_setter::mm_physics_scene_object_setter;
    void apply(mm_physics_scene& scene) override;
};

class mm_physics_scene::event_set_deactivation_time : public mm_physics_scene_object_setter
{
public:
    event_set_deactivation_time(mm_physics_scene_object* object, float time)
        : mm_physics_scene_object_setter(object), time(time)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float time;
};

class mm_physics_scene::event_set_sleeping_thresholds : public mm_physics_scene_object_setter
{
public:
    event_set_sleeping_thresholds(mm_physics_scene_object* object, float linear, float angular)
        : mm_physics_scene_object_setter(object), linear(linear), angular(angular)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float linear;
    float angular;
};

// The same as event_set_active.
class mm_physics_scene::event_set_activate : public mm_physics_scene_object_setter
{
public:
    using mm_physics_scene_object_setter::mm_physics_scene_object_setter;
    void apply(mm_physics_scene& scene) override;
};

// Awake, the shared last value becomes the value; asleep (or disabled), the body wakes
// only when the value moved by more than 0.01 from the last value.
class mm_physics_scene::event_set_activate_threshold : public mm_physics_scene_object_setter
{
public:
    event_set_activate_threshold(mm_physics_scene_object* object, float value,
                                 const mm_shared_data<float>& last_value)
        : mm_physics_scene_object_setter(object), value(value), last_value(last_value)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float value;
    mm_shared_data<float> last_value;
};

class mm_physics_scene::event_set_angular_factor : public mm_physics_scene_object_setter
{
public:
    event_set_angular_factor(mm_physics_scene_object* object, float factor)
        : mm_physics_scene_object_setter(object), factor(factor)
    {
    }
    void apply(mm_physics_scene& scene) override;

    float factor;
};

class mm_physics_scene::event_set_angular_factor_axes : public mm_physics_scene_object_setter
{
public:
    event_set_angular_factor_axes(mm_physics_scene_object* object, const mm_vec3& factor)
        : mm_physics_scene_object_setter(object), factor(factor)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_vec3 factor;
};

class mm_physics_scene::event_set_linear_factor : public mm_physics_scene_object_setter
{
public:
    event_set_linear_factor(mm_physics_scene_object* object, const mm_vec3& factor)
        : mm_physics_scene_object_setter(object), factor(factor)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_vec3 factor;
};

// The record's mass as it is when applied, with the shape's inertia for it; mass 0 makes
// the body static.
class mm_physics_scene::event_set_mass : public mm_physics_scene_object_setter
{
public:
    using mm_physics_scene_object_setter::mm_physics_scene_object_setter;
    void apply(mm_physics_scene& scene) override;
};

// The ghost stops (flag set) or resumes colliding with the object's body.
class mm_physics_scene::event_set_object_ghost_ignore_collisions : public mm_physics_scene::event
{
public:
    event_set_object_ghost_ignore_collisions(mm_physics_ghost_object* ghost, mm_physics_scene_object* object,
                                             bool ignore)
        : ghost(ghost), object(object), ignore(ignore)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_ghost_object> ghost;
    mm_physics_target<mm_physics_scene_object> object;
    uint8_t ignore;
};

// Ghost A stops (flag set) or resumes colliding with ghost B.
class mm_physics_scene::event_set_object_ghost_ignore_collisions_ghost : public mm_physics_scene::event
{
public:
    event_set_object_ghost_ignore_collisions_ghost(mm_physics_ghost_object* a, mm_physics_ghost_object* b,
                                                   bool ignore)
        : ghost(a), other(b), ignore(ignore)
    {
    }
    void apply(mm_physics_scene& scene) override;

    mm_physics_target<mm_physics_ghost_object> ghost;
    mm_physics_target<mm_physics_ghost_object> other;
    uint8_t ignore;
};
