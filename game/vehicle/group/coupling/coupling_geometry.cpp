/*
 * Works out where a coupling part sits and which way it faces. A point goes from the part's voxel
 * frame through its integer rotation to body metres, then through the physics transform to the
 * world; a direction takes the same path without scale or offset. The remaining functions build
 * the rotations, mirror signs and frames that a joint between two parts needs.
 */
#include "game/vehicle/group/coupling/coupling_geometry.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/definitions/component_definition.h"

#include <cmath>
#include <numbers>

namespace
{

// Null both for a part without a body and for a body without physics; callers then stay in body
// axes.
const mm_physics_scene_object* body_object(const c_scene_vehicle_component_base& part)
{
    return part.body != nullptr ? part.body->physics_object : nullptr;
}

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3_f64 cross(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

mm_mat3 coupling_part_rotation(const c_scene_vehicle_component_base& part)
{
    mm_mat3 r;
    for (int i = 0; i < 9; ++i)
        r.m[i] = float(part.rotation[i]);
    return r;
}

mm_mat3 coupling_axis_turn(const mm_vec3& axis, float angle)
{
    // Axes come from definition files: a zero or unusable one turns nothing.
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Written as a negated test so that a NaN length is caught as well as zero.
    if (!(length > 0.0f) || !std::isfinite(length))
        return mm_mat3{};
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x / length;
    const float y = axis.y / length;
    const float z = axis.z / length;
    // The values run column by column. For axis z and a quarter turn, c is 0 and s and t are 1, so
    // the first column is (0, 1, 0): x is carried onto y.
    return {{x * x * t + c, x * y * t + z * s, x * z * t - y * s, x * y * t - z * s, y * y * t + c, y * z * t + x * s,
             x * z * t + y * s, y * z * t - x * s, z * z * t + c}};
}

mm_vec3_f64 coupling_body_point(const c_scene_vehicle_component_base& part, const mm_vec3& local)
{
    const mm_vec3 turned = math_mat3_mul_vec3(coupling_part_rotation(part), local);
    const mm_vec3 centre = part.body != nullptr ? part.body->center_of_mass : mm_vec3{};
    // Voxel position 10, a turned offset of 1 and a centre of mass at 0.5 m give (10 + 1) × 0.25 -
    // 0.5 = 2.25 m.
    return {(double(part.voxel_position.x) + double(turned.x)) * 0.25 - double(centre.x),
            (double(part.voxel_position.y) + double(turned.y)) * 0.25 - double(centre.y),
            (double(part.voxel_position.z) + double(turned.z)) * 0.25 - double(centre.z)};
}

mm_vec3_f64 coupling_world_point(const c_scene_vehicle_component_base& part, const mm_vec3& local)
{
    const mm_vec3_f64 point = coupling_body_point(part, local);
    const mm_physics_scene_object* object = body_object(part);
    return object != nullptr ? math_mat4_f64_transform_point(object->get_transform(), point) : point;
}

mm_vec3_f64 coupling_world_direction(const c_scene_vehicle_component_base& part, const mm_vec3& local)
{
    const mm_vec3 turned = math_mat3_mul_vec3(coupling_part_rotation(part), local);
    // No voxel scale is applied, so a unit vector stays a unit vector.
    const mm_vec3_f64 direction{turned.x, turned.y, turned.z};
    const mm_physics_scene_object* object = body_object(part);
    return object != nullptr ? math_mat4_f64_rotate_vec3(object->get_transform(), direction) : direction;
}

mm_mat4_f64 coupling_frame(const mm_mat3& rotation, const mm_vec3_f64& origin)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation(m, rotation);
    math_mat4_f64_translation(m) = origin;
    return m;
}

mm_vec3 coupling_mirror_signs(const c_scene_vehicle_component_base& part)
{
    // Bits 0, 1 and 2 stand for x, y and z: flags of 5 give (-1, 1, -1). A part without a
    // definition is not mirrored.
    const uint8_t flags = part.definition != nullptr ? part.definition->mirror_flags : 0;
    return {(flags & 1) != 0 ? -1.0f : 1.0f, (flags & 2) != 0 ? -1.0f : 1.0f, (flags & 4) != 0 ? -1.0f : 1.0f};
}

mm_mat3 coupling_snap_turn(const mm_vec3& axis, const mm_vec3& up, const mm_vec3_f64& world_axis,
                           const mm_vec3_f64& world_up, const mm_vec3_f64& other_world_up, double sign, bool flip)
{
    constexpr float pi = std::numbers::pi_v<float>;
    const mm_mat3 base = flip ? coupling_axis_turn(up, pi) : mm_mat3{};
    // With unit vectors, 0.7 splits the circle near 45 degrees, so small misalignment still snaps
    // to the nearest quarter.
    const double d = dot(world_up, other_world_up) * sign;
    if (d > 0.7)
        return base;
    float angle = pi;
    // Take world axis z, world up y, other up x and sign 1: d is 0 and axis × up is -x, so the
    // product is -1 and the angle is +90 degrees, which about z carries x onto y.
    if (d >= -0.7)
        angle = dot(cross(world_axis, world_up), other_world_up) * sign > 0.0 ? -0.5f * pi : 0.5f * pi;
    return math_mat3_mul(base, coupling_axis_turn(axis, angle));
}
