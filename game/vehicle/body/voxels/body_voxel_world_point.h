#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_body;

// A point given in voxels of the body's grid (fractions allowed) in the world: metres from
// the body's centre of mass through the body's rigid body. A body without one (or none at
// all) stands at the origin, unrotated.
mm_vec3_f64 body_voxel_world_point(const c_scene_vehicle_body* body, const mm_vec3_f64& voxel);

// A world point in the body's metres about its voxel origin (the rigid body stands at the
// centre of mass): the reverse of the above before the division into voxels.
mm_vec3_f64 body_world_point_local(const c_scene_vehicle_body* body, const mm_vec3_f64& point);

// The reverse: the body's voxel nearest to a world point.
mm_vec3_s32 body_world_point_voxel(const c_scene_vehicle_body* body, const mm_vec3_f64& point);
