#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"

class c_scene_vehicle_component_base;

// [R | 0.25 x voxel position - centre] in double precision: component-space metres to the
// frame of the body's rigid body, whose origin is the body's centre of mass. A body's physics
// transform times this places the block in the world.
mm_mat4_f64 component_placement_f64(const c_scene_vehicle_component_base& component, const mm_vec3& body_center);

// The component's rotation as a float matrix from component axes to body axes.
mm_mat3 component_rotation_mat3(const c_scene_vehicle_component_base& component);
