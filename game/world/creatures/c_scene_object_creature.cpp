#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

c_scene_object_creature::~c_scene_object_creature()
{
    // No seat keeps a pointer to a creature that is gone.
    if (seat != nullptr && seat->seated_creature == this)
    {
        seat->seated_creature = nullptr;
        seat->seated_object_id = c_scene_vehicle_component_seat::no_object_id;
    }
}

void c_scene_object_creature::set_state(int32_t value)
{
    state = value;
}

void c_scene_object_creature::set_physics_mode(mm_physics_scene& physics, uint32_t mode)
{
    physics_mode = mode;
    for (mm_physics_scene_object* object : {body, wheel_front})
        if (object != nullptr)
            physics.set_collision_flags(object, int32_t(mode));
}

void c_scene_object_creature::stop_physics_motion(mm_physics_scene& physics)
{
    for (mm_physics_scene_object* object : {body, wheel_front})
    {
        if (object == nullptr)
            continue;
        physics.set_linear_velocity(object, {0.0f, 0.0f, 0.0f});
        physics.set_angular_velocity(object, {0.0f, 0.0f, 0.0f});
    }
}

void c_scene_object_creature::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    math_mat4_f64_translation(transform) = {x, y, z};
    if (physics == nullptr)
        return;
    if (body != nullptr)
        physics->set_transform(body, transform);
    stop_physics_motion(*physics);
}

void c_scene_object_creature::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    math_mat4_f64_set_rotation(transform, rotation);
    if (physics != nullptr && body != nullptr)
        physics->set_transform(body, transform);
}
