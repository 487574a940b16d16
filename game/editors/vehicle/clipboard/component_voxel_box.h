#pragma once

#include "engine/foundation/math/mm_vec_int.h"

class c_scene_vehicle_component_base;

// The component's own voxel bounds turned by its rotation, re-ordered per axis and moved to
// `voxel` (its body's grid; both corners included).
void component_voxel_box(const c_scene_vehicle_component_base& component, const mm_vec3_s32& voxel,
                         mm_vec3_s32& out_min, mm_vec3_s32& out_max);
