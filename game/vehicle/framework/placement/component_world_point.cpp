/*
 * Takes a snapshot of where a block sits in the world and how fast that point moves, then uses it
 * to turn directions into world axes. The getter copies the block's and the body's rotations into
 * the result, so later conversions need neither object. A snapshot does not follow the body and
 * has to be taken again once the body moves.
 */
#include "game/vehicle/framework/placement/component_world_point.h"

#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"

mm_vec3 component_world_point::body_to_world(const mm_vec3& body) const
{
    return {float(rotation[0] * body.x + rotation[3] * body.y + rotation[6] * body.z),
            float(rotation[1] * body.x + rotation[4] * body.y + rotation[7] * body.z),
            float(rotation[2] * body.x + rotation[5] * body.y + rotation[8] * body.z)};
}

mm_vec3 component_world_point::to_world(const mm_vec3& local) const
{
    // The block's rotation has to come first, since body_to_world expects a vector already in body
    // axes.
    const int32_t* r = component_rotation;
    const mm_vec3 body{float(r[0]) * local.x + float(r[3]) * local.y + float(r[6]) * local.z,
                       float(r[1]) * local.x + float(r[4]) * local.y + float(r[7]) * local.z,
                       float(r[2]) * local.x + float(r[5]) * local.y + float(r[8]) * local.z};
    return body_to_world(body);
}

component_world_point component_world_point_get(const c_scene_vehicle_component_base& component,
                                                const mm_physics_scene_object* body_object,
                                                const mm_vec3& center_of_mass)
{
    component_world_point out;
    for (int i = 0; i < 9; ++i)
        out.component_rotation[i] = component.rotation[i];
    // Voxel 6 with the centre of mass at 0.5 gives 6 * 0.25 - 0.5 = 1.0 metre.
    const mm_vec3_f64 local{double(component.voxel_position.x) * 0.25 - double(center_of_mass.x),
                            double(component.voxel_position.y) * 0.25 - double(center_of_mass.y),
                            double(component.voxel_position.z) * 0.25 - double(center_of_mass.z)};
    if (body_object == nullptr)
    {
        // The body rotation and velocity keep their defaults, identity and zero, so to_world
        // applies the block's rotation alone.
        out.position = local;
        out.offset = {float(local.x), float(local.y), float(local.z)};
        return out;
    }
    const mm_mat4_f64& m = body_object->transform;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            out.rotation[column * 3 + row] = m.m[column * 4 + row];
    out.position = math_mat4_f64_mul_point(m, local);
    const mm_vec3_f64 r = math_mat4_f64_rotate_vec3(m, local);
    out.offset = {float(r.x), float(r.y), float(r.z)};
    mm_vec3 spin;
    // Angular velocity comes first in the cross product; swapping the operands would reverse the
    // spin's contribution.
    math_vec3_cross(spin, body_object->angular_velocity, out.offset);
    math_vec3_add(out.velocity, body_object->linear_velocity, spin);
    return out;
}
