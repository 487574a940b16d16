#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"

#include <numbers>

// The end bogies' own box, hinged to the body about the block's upright axis so that the
// bogie can swing into curves; the rail logic ties the box to the track.

namespace
{

const mm_vec3 box_half_extents{1.6f, 0.225f, 1.25f};
constexpr float box_mass = 1000.0f;
// A tenth of a half turn either way.
constexpr float swing_limit = 0.31415927f;

} // namespace

void c_scene_vehicle_component_train::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                     const mm_vec3* center_of_mass)
{
    if (!network_is_server() || has_physics == 0 || definition == nullptr || body_object == nullptr ||
        center_of_mass == nullptr || box != nullptr)
        return;
    // The box centre sits a wheel radius off the block along its upright axis.
    const float r = (definition->mirror_flags & 2u) != 0 ? -definition->wheel_radius : definition->wheel_radius;
    mm_mat4_f64 local = component_placement_f64(*this, *center_of_mass);
    const mm_vec3 lift = math_mat3_mul_vec3(component_rotation_mat3(*this), {0.0f, r, 0.0f});
    mm_vec3_f64& c = math_mat4_f64_translation(local);
    c = {c.x + double(lift.x), c.y + double(lift.y), c.z + double(lift.z)};
    const mm_mat4_f64 world = math_mat4_f64_mul(body_object->transform, local);

    box = scene.create_box(math_mat4_f64_translation(world), box_half_extents, box_mass, 0u, 0u, false, false);
    box->user_data = body_object->user_data;
    scene.set_transform(box, world);

    // The hinge frames' third axis onto the block's upright axis.
    mm_mat4_f64 q;
    math_mat4_f64_set_rotation_x(q, -std::numbers::pi / 2.0);
    mm_mat4_f64 frame_body = math_mat4_f64_mul(local, q);
    math_mat4_f64_translation(frame_body) = math_mat4_f64_translation(local);
    hinge = scene.create_constraint_hinge(body_object, box, frame_body, q, true);
    scene.set_constraint_hinge_angular_limits(hinge, -swing_limit, swing_limit);
}

void c_scene_vehicle_component_train::destroy_physics(mm_physics_scene& scene)
{
    if (hinge != nullptr)
        scene.destroy_constraint_hinge(hinge);
    if (slider != nullptr)
        scene.destroy_constraint_slider(slider);
    if (box != nullptr)
        scene.destroy_box(static_cast<mm_physics_scene_object_box*>(box));
    hinge = nullptr;
    slider = nullptr;
    box = nullptr;
}

void c_scene_vehicle_component_train::move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform)
{
    if (box == nullptr)
        return;
    scene.set_transform(box, math_mat4_f64_mul(transform, box->get_transform()));
}
