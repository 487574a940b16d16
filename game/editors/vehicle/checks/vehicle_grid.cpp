/*
 * Converts voxels between a body's grid and the vehicle's own grid, at 0.25 m per voxel, with a
 * point in metres as the step between them.
 */
#include "game/editors/vehicle/checks/vehicle_grid.h"

#include "engine/foundation/math/mm_mat4.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include <cmath>

namespace
{
int32_t nearest(double v)
{
    // Rounds, since truncation would turn an inexact 1.9999 into 1 rather than 2.
    return int32_t(std::lround(v));
}
}

mm_vec3 vehicle_grid_point(const c_scene_vehicle_body& body, const mm_vec3_s32& voxel)
{
    return math_mat4_transform_point(body.local_transform,
                                     {float(voxel.x) * 0.25f, float(voxel.y) * 0.25f, float(voxel.z) * 0.25f});
}

mm_vec3_s32 vehicle_grid_body_voxel(const c_scene_vehicle_body& body, const mm_vec3& point)
{
    // Only the translation is undone, so the result holds for a body that is not turned.
    const mm_vec3& t = math_mat4_translation(body.local_transform);
    return {nearest(double(point.x - t.x) * 4.0), nearest(double(point.y - t.y) * 4.0),
            nearest(double(point.z - t.z) * 4.0)};
}

mm_vec3_s32 vehicle_grid_voxel(const c_scene_vehicle_body& body, const mm_vec3_s32& voxel)
{
    // For a body at x = 1.5 m, voxel 2 lies at 0.5 + 1.5 = 2.0 m and becomes 8.
    const mm_vec3 p = vehicle_grid_point(body, voxel);
    return {nearest(double(p.x) * 4.0), nearest(double(p.y) * 4.0), nearest(double(p.z) * 4.0)};
}

mm_vec3_s32 vehicle_grid_to_body(const c_scene_vehicle_body& body, const mm_vec3_s32& voxel)
{
    return vehicle_grid_body_voxel(body, {float(voxel.x) * 0.25f, float(voxel.y) * 0.25f, float(voxel.z) * 0.25f});
}
