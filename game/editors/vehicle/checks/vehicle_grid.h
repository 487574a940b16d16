#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_body;

// Where a body's voxels lie in the vehicle: bodies of an edited vehicle are moved, never
// turned, so one body's voxel reaches another's grid through the difference of their places.

// The voxel's centre in metres of the vehicle's frame (single precision).
mm_vec3 vehicle_grid_point(const c_scene_vehicle_body& body, const mm_vec3_s32& voxel);
// The voxel of the body's grid nearest to a point of the vehicle's frame.
mm_vec3_s32 vehicle_grid_body_voxel(const c_scene_vehicle_body& body, const mm_vec3& point);
// The voxel in the vehicle's own grid (a body at the vehicle's origin has the same).
mm_vec3_s32 vehicle_grid_voxel(const c_scene_vehicle_body& body, const mm_vec3_s32& voxel);
// A vehicle-grid voxel in the body's grid.
mm_vec3_s32 vehicle_grid_to_body(const c_scene_vehicle_body& body, const mm_vec3_s32& voxel);
