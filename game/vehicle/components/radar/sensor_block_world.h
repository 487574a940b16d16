#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"

class c_scene_vehicle_component_base;

// A radar's or sonar's world frame: the body's transform times the block's placement, whose
// axes carry the definition's mirror signs, so a mirrored block looks the mirrored way.
mm_mat4_f64 sensor_block_world(const c_scene_vehicle_component_base& block, const mm_mat4_f64& body_world,
                               const mm_vec3& body_center);
