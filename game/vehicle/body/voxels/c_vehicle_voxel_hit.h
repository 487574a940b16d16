#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_component_base;

// Where a ray met a voxel of a body, in voxel units (0.25 m) of the body.
struct c_vehicle_voxel_hit
{
    // The point where the ray enters the voxel's cell.
    mm_vec3 position;
    // The outward normal of the entered face: one component ±1, the others 0.
    mm_vec3 normal;
    // Squared distance from the ray's start to the entry point.
    float distance = 0.0f;
    // The voxel met and the component in it.
    mm_vec3_s32 voxel = {0, 0, 0};
    c_scene_vehicle_component_base* component = nullptr;
};
