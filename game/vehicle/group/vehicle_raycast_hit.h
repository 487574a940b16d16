#pragma once

#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_body;
class c_scene_vehicle_component_base;

// Where a ray met a vehicle: the voxel of the entry it met, the voxel the hit point lies
// in, the body and component, the squared distance along the ray (voxel units of the
// body) and the outward normal of the face entered.
struct vehicle_raycast_hit
{
    mm_vec3_s32 voxel;
    c_scene_vehicle_body* body = nullptr;
    mm_vec3_s32 hit_voxel;
    c_scene_vehicle_body* hit_body = nullptr;
    c_scene_vehicle_component_base* component = nullptr;
    float distance = 0.0f;
    mm_vec3_s32 normal;
};
