/*
 * Builds and tears down the ski's physics: the runner body, a ghost sphere that senses what is
 * around it, and the hinge between body and runner. Mass, gravity and spring_factor are read while
 * building, so they have to be set beforehand. The two hinge frames stay stored because update
 * derives the steered hinge from them. A non-null runner marks the parts as built, and destroying
 * them resets the pointers so that they can be built again.
 */
#include "game/vehicle/components/ski/c_scene_vehicle_component_ski.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <numbers>

// The runner: two spheres a metre before and behind its centre, hinged to the body about
// the block's x axis, held against one end of its swing by the spring motor.

namespace
{

constexpr float runner_sphere_radius = 0.2f;
constexpr double runner_sphere_offset = 1.0;
constexpr float runner_friction = 0.1f;
constexpr float runner_angular_damping = 0.3f;
// On a peer that does not host the runner only places the ski.
constexpr uint32_t client_group = 128;
constexpr uint32_t client_mask = 160;
constexpr double ghost_margin = 0.04;
constexpr uint32_t ghost_group = 0x220;
constexpr uint32_t ghost_mask = 0xFFFFFFFFu;
constexpr float swing_limit = 0.2f;
constexpr float spring_scale = 100.0f;

} // namespace

void c_scene_vehicle_component_ski::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                   const mm_vec3* center_of_mass)
{
    if (definition == nullptr || body_object == nullptr || center_of_mass == nullptr || runner != nullptr)
        return;
    mm_mat4_f64 local = component_placement_f64(*this, *center_of_mass);
    // Bit 2 gives the runner a half turn about x, which reverses its y and z axes; its position is
    // put back unchanged.
    if ((definition->mirror_flags & 2u) != 0)
    {
        mm_mat4_f64 flip;
        math_mat4_f64_set_rotation_x(flip, std::numbers::pi);
        const mm_vec3_f64 at = math_mat4_f64_translation(local);
        local = math_mat4_f64_mul(local, flip);
        math_mat4_f64_translation(local) = at;
    }
    // The hinge point is given in block axes, so it is rotated into body axes before being added
    // to the placement.
    const mm_vec3 pivot = math_mat3_mul_vec3(component_rotation_mat3(*this), definition->constraint_pos_parent);
    mm_vec3_f64& h = math_mat4_f64_translation(local);
    h = {h.x + double(pivot.x), h.y + double(pivot.y), h.z + double(pivot.z)};
    const mm_mat4_f64 world = math_mat4_f64_mul(body_object->transform, local);

    const bool host = network_is_server();
    runner = scene.create_compound_shape(mass, host ? 0u : client_group, host ? 0u : client_mask, false, !host,
                                         math_mat4_f64_translation(world));
    mm_mat4_f64 ahead;
    math_mat4_f64_translation(ahead) = {0.0, 0.0, runner_sphere_offset};
    mm_mat4_f64 behind;
    math_mat4_f64_translation(behind) = {0.0, 0.0, -runner_sphere_offset};
    // With radius 0.2 at 1.0 either side of the centre, the runner is 2.4 m long over its tips.
    runner->add_sphere(runner_sphere_radius, ahead);
    runner->add_sphere(runner_sphere_radius, behind);
    // The runner carries the vehicle's owner data, so is_ground can reject another ski's runner on
    // the same vehicle.
    runner->user_data = body_object->user_data;
    scene.set_transform(runner, world);
    previous_transform = world;
    scene.set_friction(runner, runner_friction);
    scene.set_damping(runner, 0.0f, runner_angular_damping);
    scene.set_gravity(runner, gravity);

    auto* shape = new btSphereShape(btScalar(definition->wheel_radius));
    shape->setMargin(btScalar(ghost_margin));
    ghost = scene.create_ghost(shape, ghost_group, ghost_mask);
    ghost->user_data = body_object->user_data;
    // The sphere sits on the runner, so without these two exclusions it could report the ski's own
    // parts.
    scene.set_ghost_ignore_collisions(ghost, runner, true);
    scene.set_ghost_ignore_collisions(ghost, body_object, true);
    scene.set_transform_ghost(ghost, world);

    // The frames' third axis onto the block's x axis.
    mm_mat4_f64 q;
    math_mat4_f64_set_rotation_y(q, std::numbers::pi / 2.0);
    frame_a = math_mat4_f64_mul(local, q);
    math_mat4_f64_translation(frame_a) = math_mat4_f64_translation(local);
    // The runner turns about its own centre, so its frame has no offset.
    frame_b = q;
    hinge = scene.create_constraint_hinge(body_object, runner, frame_a, frame_b, true);
    scene.set_constraint_hinge_angular_limits(hinge, -swing_limit, swing_limit);
    // Mirroring in one of y and z reverses the swing, and in both cancels out: flags 2 or 4 give
    // -1, flags 0 or 6 give 1.
    const bool fy = (definition->mirror_flags & 2u) != 0;
    const bool fz = (definition->mirror_flags & 4u) != 0;
    // The strength grows with the square of the factor: 0.25 gives 6.25, 0.5 gives 25 and 1 gives
    // 100.
    scene.set_constraint_hinge_power(hinge, true, spring_factor * spring_scale * spring_factor, fy == fz ? 1.0f : -1.0f);
}

void c_scene_vehicle_component_ski::destroy_physics(mm_physics_scene& scene)
{
    // The hinge refers to the runner, so it goes first. The null checks let this run on a ski
    // whose parts were not built.
    if (hinge != nullptr)
        scene.destroy_constraint_hinge(hinge);
    if (runner != nullptr)
        scene.destroy_compound_shape(runner);
    if (ghost != nullptr)
        scene.destroy_ghost(ghost);
    hinge = nullptr;
    runner = nullptr;
    ghost = nullptr;
    // The records name objects of the scene just left.
    contacts.clear();
    overlaps.clear();
}

void c_scene_vehicle_component_ski::move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform)
{
    if (runner == nullptr)
        return;
    // Multiplying on the left applies the move in world space, after the runner's current pose.
    scene.set_transform(runner, math_mat4_f64_mul(transform, runner->get_transform()));
}
