#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_body;
class c_scene_vehicle_group;

// Between a body's voxel grid and the world, through the body's place in the vehicle and the
// vehicle's transform.

// The world position of the voxel's centre.
mm_vec3_f64 vehicle_voxel_world_position(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_body& body,
                                         const mm_vec3_s32& voxel);
// The centre of the voxel's face toward `direction` (a unit axis of the body).
mm_vec3_f64 vehicle_voxel_face_world_position(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_body& body,
                                              const mm_vec3_s32& voxel, const mm_vec3_s32& direction);
// The body's voxel nearest to a world position (halves go up).
mm_vec3_s32 vehicle_voxel_from_world(const c_scene_vehicle_group& vehicle, const c_scene_vehicle_body& body,
                                     const mm_vec3_f64& world);
