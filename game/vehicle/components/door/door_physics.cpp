/*
 * Gives each door a box body of its own, joined to the vehicle's body by a motorised slider or
 * hinge. create_leaf makes the box and its owner record, then the slider or hinge path adds the
 * joint, which needs both bodies to exist; teardown runs the other way, joint first. Joint frames
 * are set up so that the joint's value measures the leaf's travel, and the two fraction functions
 * turn that value into a share of the way open. Non-finite results fall back to 0.
 */
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/components/door/door_hinge.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"

#include <cmath>
#include <numbers>

// The doors' leaves: a box on a slider along the door's −z axis (powered and sliding doors),
// or on a hinge about its x axis through a quarter turn (manual and docking doors).

namespace
{

constexpr double quarter_turn = std::numbers::pi / 2.0;
// The hinge's open end, as the joint limits and the tick's share use it.
constexpr float hinge_open_angle = 1.5707964f;
constexpr float hinge_impulse = 100.0f;

mm_mat4_f64 turn_x(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_x(m, angle);
    return m;
}

mm_mat4_f64 turn_y(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, angle);
    return m;
}

mm_mat4_f64 turn_z(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_z(m, angle);
    return m;
}

// The rotation of `m` alone, placed at `origin`.
mm_mat4_f64 framed(const mm_mat4_f64& m, const mm_vec3_f64& origin)
{
    mm_mat4_f64 out = m;
    math_mat4_f64_translation(out) = origin;
    return out;
}

} // namespace

// There is no scene here to return the leaf and joint to, and the leaf's `user_data` points into
// this object, so destroy_physics has to run before the door is destroyed.
c_scene_vehicle_component_door::~c_scene_vehicle_component_door()
{
    if (sound.is_made())
        sound.edit().stop();
}

float c_scene_vehicle_component_door::slider_start() const
{
    const float lower = definition != nullptr ? definition->door_lower_limit : 0.0f;
    const bool flipped = definition != nullptr && definition->door_flipped;
    // Rounds the lower limit to a whole number, with the sign turned for an unflipped door. A
    // limit of −4 gives floor(4.5) = 4 and a start of −1.0 unflipped, or floor(−3.5) = −4 and +1.0
    // flipped.
    const float m = flipped ? std::floor(lower + 0.5f) : std::floor(0.5f - lower);
    return std::isfinite(m) ? -0.25f * m : 0.0f;
}

void c_scene_vehicle_component_door::create_leaf(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                 const mm_mat4_f64& at)
{
    const bool host = network_is_server();
    const mm_vec3& size = definition->door_size;
    // 0.125 is half the 0.25 that scales the slider limits, so a size of 4 gives 0.5 to each side
    // of the centre. The box gets its position alone here; set_transform below adds the rotation.
    leaf = scene.create_box(math_mat4_f64_translation(at), {size.x * 0.125f, size.y * 0.125f, size.z * 0.125f},
                            leaf_mass, host ? 0u : client_group, host ? 0u : client_mask, false, !host);
    // The leaf carries a copy of the body's record, taken from `body` or else from the body
    // object's `user_data`, with the owner replaced by this door, so a lookup through the leaf
    // finds the door.
    owner_record = body != nullptr ? body->user_record : physics_user_record{};
    if (body == nullptr && body_object != nullptr && body_object->user_data != nullptr)
        owner_record = *static_cast<const physics_user_record*>(body_object->user_data);
    owner_record.owner = this;
    leaf->user_data = &owner_record;
    scene.set_transform(leaf, at);
    // Both matrices start equal, so the first draw shows no jump from an earlier place.
    world = at;
    prev_world = at;
}

void c_scene_vehicle_component_door::create_slider_leaf(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                        const mm_vec3& center)
{
    const mm_mat4_f64 placed = component_placement_f64(*this, center);
    // The leaf starts moved along the door's z axis (the placement's third column).
    mm_mat4_f64 start = placed;
    // The slider runs along −z, so a start of −1.0 becomes a shift of +1.0 along the door's z.
    const double offset = double(-slider_start());
    math_mat4_f64_translation(start) = {placed.m[12] + placed.m[8] * offset, placed.m[13] + placed.m[9] * offset,
                                        placed.m[14] + placed.m[10] * offset};
    create_leaf(scene, body_object, math_mat4_f64_mul(body_object->get_transform(), start));

    // A quarter turn about y lays the frames' first axis (the slider's) on the door's −z.
    const mm_mat4_f64 q = turn_y(quarter_turn);
    // The frame sits at the unshifted place, so the slider reads 0 there and the start shift shows
    // up as its value: a leaf moved +1.0 in z reads −1.0, the lower end for a limit of −4.
    const mm_mat4_f64 in_body = framed(math_mat4_f64_mul(placed, q), math_mat4_f64_translation(placed));
    slider = scene.create_constraint_slider(body_object, leaf, in_body, q, true);
    scene.set_constraint_slider_linear_limits(slider, definition->door_lower_limit * 0.25f,
                                              definition->door_upper_limit * 0.25f);
    // Zero angular limits keep the leaf from rolling about the slider's axis.
    scene.set_constraint_slider_angular_limits(slider, 0.0f, 0.0f);
    scene.set_constraint_slider_power(slider, true, slider_force, -1.0f);
}

void c_scene_vehicle_component_door::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                    const mm_vec3* center_of_mass)
{
    // An existing leaf makes a repeated call do nothing; otherwise the first leaf and its joint
    // would be lost.
    if (definition == nullptr || body_object == nullptr || center_of_mass == nullptr || leaf != nullptr)
        return;
    create_slider_leaf(scene, body_object, *center_of_mass);
}

void c_scene_vehicle_component_door::destroy_physics(mm_physics_scene& scene)
{
    owner_record.owner = nullptr;
    // The joint refers to the leaf, so it goes first. Hinged doors have no slider and arrive here
    // with their hinge already destroyed.
    if (slider != nullptr)
        scene.destroy_constraint_slider(slider);
    if (leaf != nullptr)
        scene.destroy_box(leaf);
    // Cleared pointers let create_physics build the door again and make a second call here find
    // nothing to destroy.
    slider = nullptr;
    leaf = nullptr;
}

void c_scene_vehicle_component_door::move_attached_physics(mm_physics_scene& scene, const mm_mat4_f64& transform)
{
    if (leaf == nullptr)
        return;
    // The move is applied in front of the leaf's present transform, so a half-open leaf stays half
    // open, provided the body is moved by the same transform.
    const mm_mat4_f64 moved = math_mat4_f64_mul(transform, leaf->get_transform());
    world = moved;
    prev_world = moved;
    scene.set_transform(leaf, moved);
}

float c_scene_vehicle_component_door::slider_fraction() const
{
    const float lower = definition != nullptr ? definition->door_lower_limit : 0.0f;
    const float upper = definition != nullptr ? definition->door_upper_limit : 0.0f;
    const float s = slider != nullptr ? slider->get_value() : lower * 0.25f;
    // With limits −4 and 4, a slider value of 0 gives (0 + 1) / 2 = 0.5. The result isn't clamped,
    // so a leaf pushed past a limit can read slightly below 0 or above 1.
    const float n = (s - lower * 0.25f) / ((upper - lower) * 0.25f);
    // A leaf without travel (or with limits that are not numbers) stays at its lower end.
    return std::isfinite(n) ? n : 0.0f;
}

mm_mat4_f64 door_hinge_leaf_turn(const component_definition& definition)
{
    const bool mirrored_y = (definition.mirror_flags & 2u) != 0;
    return turn_x(mirrored_y ? quarter_turn : -quarter_turn);
}

mm_physics_constraint* door_create_hinge_leaf(c_scene_vehicle_component_door& door, mm_physics_scene& scene,
                                              mm_physics_scene_object* body_object, const mm_vec3& center)
{
    const component_definition& d = *door.definition;
    const mm_mat4_f64 placed = component_placement_f64(door, center);
    // Because of the quarter turn, the box's y size lies along the door's z and its z size along
    // the door's y.
    const mm_mat4_f64 leaf_local =
        framed(math_mat4_f64_mul(placed, door_hinge_leaf_turn(d)), math_mat4_f64_translation(placed));
    door.create_leaf(scene, body_object, math_mat4_f64_mul(body_object->get_transform(), leaf_local));

    const mm_vec3_f64 pivot = math_mat4_f64_transform_point(
        placed, {d.constraint_pos_parent.x, d.constraint_pos_parent.y, d.constraint_pos_parent.z});
    const bool mirrored_y = (d.mirror_flags & 2u) != 0;
    const bool mirrored_z = (d.mirror_flags & 4u) != 0;
    // This lays the hinge axis along the door's x. Mirroring in just one of y and z reverses the
    // sense of turning about x, so the axis flips; mirroring in both cancels out.
    const mm_mat4_f64 f = turn_y(mirrored_y == mirrored_z ? quarter_turn : -quarter_turn);
    // This turn about the hinge axis offsets the leaf's own quarter turn, so in all four mirror
    // cases the two frames line up at creation and the angle starts at 0, closed. Changing one of
    // the three turns alone would shift that zero.
    const mm_mat4_f64 e = turn_z(mirrored_z ? -quarter_turn : quarter_turn);
    const mm_mat4_f64 in_body = framed(math_mat4_f64_mul(placed, f), pivot);
    // Through the leaf's turn, (0, 0, −0.5) in the leaf is (0, −0.5, 0) in the door, or (0, 0.5,
    // 0) when mirrored in y.
    const mm_mat4_f64 in_leaf = framed(math_mat4_f64_mul(f, e), {0.0, 0.0, -0.5});
    mm_physics_constraint* hinge = scene.create_constraint_hinge(body_object, door.leaf, in_body, in_leaf, true);
    scene.set_constraint_hinge_angular_limits(hinge, 0.0f, hinge_open_angle);
    scene.set_constraint_hinge_power(hinge, true, hinge_impulse, 1.0f);
    return hinge;
}

float door_hinge_fraction(const mm_physics_constraint* hinge)
{
    // An angle of 0.7853982 gives 0.5; nothing clamps the share to 0..1.
    const float u = hinge != nullptr ? hinge->get_value() / hinge_open_angle : 0.0f;
    return std::isfinite(u) ? u : 0.0f;
}

void door_destroy_hinge_leaf(c_scene_vehicle_component_door& door, mm_physics_scene& scene,
                             mm_physics_constraint*& hinge)
{
    if (hinge != nullptr)
        scene.destroy_constraint_hinge(hinge);
    hinge = nullptr;
    // The qualified name skips virtual dispatch; a plain call would reach the manual or docking
    // door's override, which calls this function again without end.
    door.c_scene_vehicle_component_door::destroy_physics(scene);
}

void c_scene_vehicle_component_door_manual::create_physics(mm_physics_scene& scene,
                                                           mm_physics_scene_object* body_object,
                                                           const mm_vec3* center_of_mass)
{
    if (definition == nullptr || body_object == nullptr || center_of_mass == nullptr || leaf != nullptr)
        return;
    hinge = door_create_hinge_leaf(*this, scene, body_object, *center_of_mass);
}

void c_scene_vehicle_component_door_manual::destroy_physics(mm_physics_scene& scene)
{
    door_destroy_hinge_leaf(*this, scene, hinge);
}

void c_scene_vehicle_component_door_dock::create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                         const mm_vec3* center_of_mass)
{
    if (definition == nullptr || body_object == nullptr || center_of_mass == nullptr || leaf != nullptr)
        return;
    hinge = door_create_hinge_leaf(*this, scene, body_object, *center_of_mass);
}

void c_scene_vehicle_component_door_dock::destroy_physics(mm_physics_scene& scene)
{
    // Just the leaf and its hinge go here; `partner` and `dock_joint` are left as they are, since
    // parting a docked pair is undock's work.
    door_destroy_hinge_leaf(*this, scene, hinge);
}
