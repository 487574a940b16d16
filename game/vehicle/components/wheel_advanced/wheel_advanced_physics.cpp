/*
 * Creates and destroys the wheel's physics sphere and carries its transform between the host and
 * the other peers. The host ties the sphere to the body with a hinge and copies its transform into
 * motion; elsewhere there is no hinge, and motion steers the sphere instead. The other methods
 * check for a null sphere, so they may run before create_physics or after destroy_physics.
 */
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"

#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_motion_head_list.h"

#include <numbers>

namespace
{

// The host's sphere collides with the world like a wheel; elsewhere it only shows where the
// host put it.
constexpr uint32_t host_group = 0x220;
constexpr uint32_t host_mask = 0xFFFFFFFFu;
constexpr uint32_t peer_group = 1;
constexpr uint32_t peer_mask = 0;

} // namespace

// A second call does nothing while the sphere exists; destroy_physics must come first to build it
// anew, for example with another radius.
void c_scene_vehicle_component_wheel_advanced::create_physics(mm_physics_scene& scene,
                                                              mm_physics_scene_object* body_object,
                                                              const mm_vec3* center_of_mass)
{
    if (definition == nullptr || body_object == nullptr || center_of_mass == nullptr || sphere != nullptr)
        return;
    const bool host = network_is_server();
    mm_mat4_f64 rotation_only;
    math_mat4_f64_set_rotation(rotation_only, get_rotation_matrix());
    const mm_vec3 mount = math_mat3_mul_vec3(get_rotation_matrix(), definition->constraint_pos_parent);
    const mm_vec3_f64 p{double(float(voxel_position.x) * 0.25f - center_of_mass->x + mount.x),
                        double(float(voxel_position.y) * 0.25f - center_of_mass->y + mount.y),
                        double(float(voxel_position.z) * 0.25f - center_of_mass->z + mount.z)};
    mm_mat4_f64 local = math_mat4_f64_mul(rotation_only, get_flip());
    local.m[12] = p.x;
    local.m[13] = p.y;
    local.m[14] = p.z;
    physics_frames& placed = frames.edit();
    placed.start = math_mat4_f64_mul(body_object->get_transform(), local);

    const float r = get_tire_radius();
    sphere = scene.create_sphere(math_mat4_f64_translation(placed.start), 0.65f * r, 20.0f * r,
                                 host ? host_group : peer_group, host ? host_mask : peer_mask, !host);
    // The copy is taken once, so later changes to the body's record do not reach it. The sphere
    // then points at this member, so the component must stay at its address while the sphere
    // lives.
    if (const auto* record = static_cast<const physics_user_record*>(body_object->get_user_data()))
        owner_record = *record;
    owner_record.owner = this;
    sphere->user_data = &owner_record;
    // create_sphere was given only a position; this adds the rotation.
    scene.set_transform(sphere, placed.start);
    scene.set_friction(sphere, 0.001f);
    scene.set_damping(sphere, 0.0f, 0.3f);

    if (!host)
        return;
    // The hinge turns about the frames' third axis: the quarter turn about x puts it on -y.
    const mm_mat4_f64 x = math_mat4_f64_make_rotation_x(std::numbers::pi / 2.0);
    placed.hinge_body = math_mat4_f64_mul(rotation_only, x);
    placed.hinge_body.m[12] = p.x;
    placed.hinge_body.m[13] = p.y;
    placed.hinge_body.m[14] = p.z;
    placed.hinge_wheel = x;
    hinge = scene.create_constraint_hinge(body_object, sphere, placed.hinge_body, placed.hinge_wheel, true);
    // The sphere's frame includes the flip and the hinge's body frame does not, so the angle need
    // not start at 0 and is read from the hinge.
    prev_rotation = hinge->get_value();
}

void c_scene_vehicle_component_wheel_advanced::destroy_physics(mm_physics_scene& scene)
{
    // The hinge refers to the sphere, so it goes first. Clearing the pointers makes a second call
    // harmless and lets create_physics run again.
    if (hinge != nullptr)
        scene.destroy_constraint_hinge(hinge);
    if (sphere != nullptr)
        scene.destroy_sphere(sphere);
    hinge = nullptr;
    sphere = nullptr;
    ground_object = nullptr;
}

void c_scene_vehicle_component_wheel_advanced::move_attached_physics(mm_physics_scene& scene,
                                                                     const mm_mat4_f64& transform)
{
    // The transform stands on the left, so it moves the sphere in world space from where it is
    // now.
    if (sphere != nullptr)
        scene.set_transform(sphere, math_mat4_f64_mul(transform, sphere->get_transform()));
}

bool c_scene_vehicle_component_wheel_advanced::collect_physics_states(vehicle_motion_head_list& heads)
{
    if (sphere == nullptr)
        return false;
    // The list receives a pointer to the member, not a copy, so it must not outlive this
    // component.
    heads.heads.push_back(&motion);
    return true;
}

void c_scene_vehicle_component_wheel_advanced::apply_physics(mm_physics_scene&, mm_physics_scene_object*,
                                                             const mm_vec3&)
{
    // Only the host writes here; on a peer this would overwrite the target its sphere glides to.
    if (sphere != nullptr && network_is_server())
        motion.world_transform = sphere->get_transform();
}

void c_scene_vehicle_component_wheel_advanced::restore_physics_state(mm_physics_scene& scene, uint32_t step)
{
    if (sphere != nullptr)
        motion.smooth_to_network_transform(scene, sphere, step);
}
