/*
 * Places the magnet's sensing sphere on its body and undoes the hold on a captured object.
 * create_physics puts the sphere at magnet_point, and destroy_physics removes it and releases
 * whatever is still held. Both teardown and the held object's own removal end in release, which on
 * the server unhooks the callback and destroys the joint, and on each peer clears the attached
 * output.
 */
#include "game/vehicle/components/magall/c_scene_vehicle_component_magall.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"
#include "game/vehicle/definitions/component_definition.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

// The magnet's sensing sphere, and letting go of what it holds.

mm_vec3_f64 c_scene_vehicle_component_magall::magnet_point(const mm_vec3& center_of_mass) const
{
    const mm_vec3 offset = definition != nullptr ? definition->magnet_offset : mm_vec3{};
    const mm_vec3 turned = math_mat3_mul_vec3(coupling_part_rotation(*this), offset);
    // Cell position and turned offset are added in cells, scaled by 0.25, and only then made
    // relative to the centre of mass: cell 4, offset 1 and centre 0.5 give 5 x 0.25 - 0.5 = 0.75.
    return {(double(voxel_position.x) + double(turned.x)) * 0.25 - double(center_of_mass.x),
            (double(voxel_position.y) + double(turned.y)) * 0.25 - double(center_of_mass.y),
            (double(voxel_position.z) + double(turned.z)) * 0.25 - double(center_of_mass.z)};
}

void c_scene_vehicle_component_magall::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                      const mm_vec3* center_of_mass)
{
    // An existing sphere is kept, so a repeated call neither replaces nor leaks it.
    if (ghost != nullptr || body_object == nullptr)
        return;
    auto* shape = new btSphereShape(btScalar(ghost_radius));
    shape->setMargin(btScalar(ghost_margin));
    ghost = scene.create_ghost(shape, ghost_group, ghost_mask);
    ghost->user_data = body_object->user_data;
    // The sphere sits on its own body and would otherwise keep sensing it.
    scene.set_ghost_ignore_collisions(ghost, body_object, true);
    mm_mat4_f64 at = body_object->get_transform();
    // Keeps the body's rotation and replaces only the position. The body's transform is centred on
    // its centre of mass, which is why magnet_point subtracts that first.
    math_mat4_f64_translation(at) = math_mat4_f64_transform_point(
        body_object->get_transform(), magnet_point(center_of_mass != nullptr ? *center_of_mass : mm_vec3{}));
    scene.set_transform_ghost(ghost, at);
}

void c_scene_vehicle_component_magall::destroy_physics(mm_physics_scene& scene)
{
    if (ghost != nullptr)
        scene.destroy_ghost(ghost);
    // Cleared so that create_physics can build a new sphere later.
    ghost = nullptr;
    if (joint != nullptr || held_object != nullptr)
        release(scene);
}

mm_vec3_f64 c_scene_vehicle_component_magall::ghost_position() const
{
    return ghost != nullptr ? math_mat4_f64_translation(ghost->get_transform()) : mm_vec3_f64{};
}

void c_scene_vehicle_component_magall::play_at_ghost()
{
    const mm_vec3_f64 at = ghost_position();
    const double position[3] = {at.x, at.y, at.z};
    sound.start(1.0f, 1.0f, position, false);
}

void c_scene_vehicle_component_magall::release(mm_physics_scene& scene)
{
    if (network_is_server())
    {
        if (held_object != nullptr)
        {
            // The object holds a raw pointer to this magnet in its callback list. If the entry
            // stayed, removing the object later would call into a magnet that has let go or no
            // longer exists.
            mm_queue<mm_physics_removal_callback>& callbacks = held_object->removal_callbacks;
            // Matches both user and function, since the list may hold entries of others, and stops
            // after the first match because removal shifts the indices.
            for (uint32_t i = 0; i < callbacks.size(); ++i)
                if (callbacks.get(i).user == this && callbacks.get(i).function == &on_held_object_removed)
                {
                    callbacks.remove_at(i);
                    break;
                }
            held_object = nullptr;
        }
        if (joint != nullptr)
        {
            // Feedback is switched off while the joint still exists; after the destroy call the
            // pointer must not be used.
            scene.set_constraint_ball_socket_feedback(joint, false);
            scene.destroy_constraint_ball_socket(joint);
        }
        joint = nullptr;
        play_at_ghost();
    }
    // Outside the server branch, so a client calling this clears its output without touching the
    // joint or the held object.
    output_bool.value = false;
}

void c_scene_vehicle_component_magall::on_held_object_removed(void* user, mm_physics_scene& scene,
                                                              mm_physics_scene_object&)
{
    auto* magnet = static_cast<c_scene_vehicle_component_magall*>(user);
    // The object is emptying its callback list itself: it is not touched again.
    magnet->held_object = nullptr;
    // With held_object already null, release skips the callback search but still destroys the
    // joint, which must not outlive the object it is tied to.
    magnet->release(scene);
}
