/*
 * Converts between a body's voxel cells and world positions. The three functions share
 * body_to_world, so the way back inverts the same matrix that the way out applies.
 */
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"

#include "engine/foundation/geometry/voxel_position.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

namespace
{
constexpr double voxel_metres = 0.25;

mm_mat4_f64 body_to_world(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_body& body)
{
    // The body's transform acts first and the vehicle's second; swapping the factors would
    // misplace bodies that are moved or turned within the vehicle.
    return math_mat4_f64_mul(vehicle.transform, math_mat4_f64_from_mat4(body.local_transform));
}
} // namespace

mm_vec3_f64 vehicle_voxel_world_position(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_body& body,
                                         const mm_vec3_s32& voxel)
{
    // A voxel's index marks its centre, not a corner: (4, 0, -2) lies at (1.0, 0.0, -0.5) metres
    // in the body.
    const mm_vec3_f64 local{voxel.x * voxel_metres, voxel.y * voxel_metres, voxel.z * voxel_metres};
    return math_mat4_f64_transform_point(body_to_world(vehicle, body), local);
}

mm_vec3_f64 vehicle_voxel_face_world_position(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_body& body,
                                              const mm_vec3_s32& voxel, const mm_vec3_s32& direction)
{
    // The face lies half a voxel, 0.125 m, from the centre: voxel x = 4 with direction x = 1 gives
    // 1.125 m.
    const double half = 0.5 * voxel_metres;
    const mm_vec3_f64 local{voxel.x * voxel_metres + direction.x * half, voxel.y * voxel_metres + direction.y * half,
                            voxel.z * voxel_metres + direction.z * half};
    return math_mat4_f64_transform_point(body_to_world(vehicle, body), local);
}

mm_vec3_s32 vehicle_voxel_from_world(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_body& body,
                                     const mm_vec3_f64& world)
{
    // The point is taken back into the body's axes before rounding, because the grid is aligned
    // with the body and not with the world.
    return voxel_position_from_world(math_mat4_f64_inverse_transform_point(body_to_world(vehicle, body), world));
}
