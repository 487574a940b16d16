/*
 * Builds and removes the wheel's three physics objects: a solid sphere smaller than the tyre, a
 * ghost sphere of the full tyre radius that senses contacts, and a hinge from body to sphere. The
 * mass and gravity must already be set when create_physics runs, since it hands them to the
 * sphere. The hinge frames it stores are the unsteered base that update turns on each tick.
 * destroy_physics clears the pointers that the tick methods test before they do anything.
 */
#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/definitions/component_definition.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <numbers>

// The wheel's sphere, its contact sensor and the hinge that holds the sphere to the body.

namespace
{

// With a tyre radius of 1.0 the solid sphere has 0.65, so the sensor meets the ground first and
// the tyre forces act before the sphere itself collides.
constexpr float sphere_radius_factor = 0.65f;
constexpr double sensor_margin = 0.04;
constexpr uint32_t sensor_group = 0x220;
constexpr uint32_t sensor_mask = 0xFFFFFFFFu;
// On a peer that does not host, the sphere only places the tyre: it collides with nothing.
constexpr uint32_t client_group = 1;
constexpr float sphere_linear_damping = 0.0f;
constexpr float sphere_angular_damping = 0.3f;
constexpr float grip_friction = 4.0f;

// Turns the frames' third axis (the hinge axis) onto the component's axle.
mm_mat4_f64 axle_rotation(int32_t constraint_axis)
{
    // Axis 2 needs no turn, and a value other than 0 or 2 is treated as axis 1, as in
    // mirrored_across_axle and update_contacts.
    mm_mat4_f64 a;
    if (constraint_axis == 0)
        math_mat4_f64_set_rotation_y(a, std::numbers::pi / 2.0);
    else if (constraint_axis != 2)
        math_mat4_f64_set_rotation_x(a, -std::numbers::pi / 2.0);
    return a;
}

// Whether the variant mirrors across the axle.
bool mirrored_across_axle(const component_definition& definition)
{
    const uint8_t bit = definition.constraint_axis == 0 ? 1u : definition.constraint_axis == 2 ? 4u : 2u;
    return (definition.mirror_flags & bit) != 0;
}

} // namespace

void c_scene_vehicle_component_wheel::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                     const mm_vec3* center_of_mass)
{
    // An existing sphere also ends the call, so a repeated call cannot replace, and so lose, the
    // objects already made.
    if (definition == nullptr || body_object == nullptr || center_of_mass == nullptr || sphere != nullptr)
        return;
    const mm_mat3 r = get_rotation_matrix();
    const mm_vec3 o = math_mat3_mul_vec3(r, definition->constraint_pos_parent);
    // A voxel is 0.25 wide and the body's origin is its centre of mass: voxel 4 with the centre of
    // mass at 0.3 gives 0.7, plus the wheel centre's rotated offset.
    const mm_vec3 p = {float(voxel_position.x) * 0.25f - center_of_mass->x + o.x,
                       float(voxel_position.y) * 0.25f - center_of_mass->y + o.y,
                       float(voxel_position.z) * 0.25f - center_of_mass->z + o.z};
    mm_mat4_f64 local;
    math_mat4_f64_set_rotation(local, r);
    math_mat4_f64_translation(local) = {double(p.x), double(p.y), double(p.z)};
    mm_mat4_f64 world = math_mat4_f64_mul(body_object->transform, local);

    mm_mat4_f64 flip;
    if (mirrored_across_axle(*definition))
    {
        math_mat4_f64_set_rotation_z(flip, std::numbers::pi);
        world = math_mat4_f64_mul(world, flip);
    }

    const bool host = network_is_server();
    const float radius = definition->wheel_radius;
    sphere = scene.create_sphere(math_mat4_f64_translation(world), radius * sphere_radius_factor, mass,
                                 host ? 0u : client_group, 0u, !host);
    sphere->user_data = body_object->user_data;
    scene.set_transform(sphere, world);
    // Friction takes the grip at creation, whereas update_contacts reads grip_factor afresh on
    // each tick.
    scene.set_friction(sphere, grip_factor * grip_friction);
    scene.set_damping(sphere, sphere_linear_damping, sphere_angular_damping);
    scene.set_gravity(sphere, gravity);

    auto* shape = new btSphereShape(btScalar(radius));
    shape->setMargin(btScalar(sensor_margin));
    contact_sensor = scene.create_ghost(shape, sensor_group, sensor_mask);
    contact_sensor->user_data = sphere->user_data;
    // Without these two exclusions the sensor would keep reporting the wheel's own sphere and
    // body.
    scene.set_ghost_ignore_collisions(contact_sensor, sphere, true);
    scene.set_ghost_ignore_collisions(contact_sensor, body_object, true);
    scene.set_transform_ghost(contact_sensor, sphere->get_transform());

    const mm_mat4_f64 a = axle_rotation(definition->constraint_axis);
    hinge_frame_pair& frames = hinge_frames.edit();
    frames.body = math_mat4_f64_mul(local, a);
    math_mat4_f64_translation(frames.body) = {double(p.x), double(p.y), double(p.z)};
    // The sphere was placed with the flip, so its frame carries the flip too: two half turns
    // cancel, and both frames coincide in the world when the hinge is made.
    frames.wheel = math_mat4_f64_mul(flip, a);
    math_mat4_f64_translation(frames.wheel) = {0.0, 0.0, 0.0};
    hinge = scene.create_constraint_hinge(body_object, sphere, frames.body, frames.wheel, true);
    // Starting from the hinge's real angle keeps the first post_update from reading a jump as
    // speed.
    prev_rotation = hinge->get_value();
}

void c_scene_vehicle_component_wheel::destroy_physics(mm_physics_scene& scene)
{
    // The hinge joins the sphere to the body, so it goes before the sphere does.
    if (hinge != nullptr)
        scene.destroy_constraint_hinge(hinge);
    if (sphere != nullptr)
        scene.destroy_sphere(sphere);
    if (contact_sensor != nullptr)
        scene.destroy_ghost(contact_sensor);
    hinge = nullptr;
    sphere = nullptr;
    contact_sensor = nullptr;
    // The entries name objects of the scene just left.
    contacts.clear();
    overlaps.clear();
}

void c_scene_vehicle_component_wheel::move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform)
{
    if (sphere == nullptr)
        return;
    // The transform is applied on top of the sphere's present one, so it is a world-space movement
    // and not a new pose. The sensor is left alone because update_contacts moves it to the sphere
    // on the next tick.
    scene.set_transform(sphere, math_mat4_f64_mul(transform, sphere->get_transform()));
}
