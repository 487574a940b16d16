/*
 * Converts points between a body's voxel grid, at 0.25 m per voxel, and the world, in both
 * directions. The way out scales, subtracts the centre of mass and applies the rigid body's
 * transform; the way back undoes these steps in reverse order, so a change on one side needs its
 * mirror on the other.
 */
#include "game/vehicle/body/voxels/body_voxel_world_point.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include <cmath>

mm_vec3_f64 body_voxel_world_point(const c_scene_vehicle_body* body, const mm_vec3_f64& voxel)
{
    mm_vec3_f64 local{voxel.x * 0.25, voxel.y * 0.25, voxel.z * 0.25};
    if (body == nullptr)
        return local;
    local = {local.x - body->center_of_mass.x, local.y - body->center_of_mass.y, local.z - body->center_of_mass.z};
    if (body->physics_object == nullptr)
        return local;
    return math_mat4_f64_transform_point(body->physics_object->get_transform(), local);
}

mm_vec3_f64 body_world_point_local(const c_scene_vehicle_body* body, const mm_vec3_f64& point)
{
    if (body == nullptr)
        return point;
    mm_vec3_f64 local = point;
    if (body->physics_object != nullptr)
        local = math_mat4_f64_inverse_transform_point(body->physics_object->get_transform(), point);
    return {local.x + body->center_of_mass.x, local.y + body->center_of_mass.y, local.z + body->center_of_mass.z};
}

mm_vec3_s32 body_world_point_voxel(const c_scene_vehicle_body* body, const mm_vec3_f64& point)
{
    const mm_vec3_f64 local = body_world_point_local(body, point);
    // Rounds to the nearest voxel, halves away from zero: a local x of 0.4 m gives 1.6 and so
    // voxel 2.
    return {int32_t(std::lround(local.x * 4.0)), int32_t(std::lround(local.y * 4.0)), int32_t(std::lround(local.z * 4.0))};
}
