#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class c_scene_vehicle_component_base;

// Where the parts that join two bodies (connectors, docking doors, nuclear parts, feed
// connectors) sit and face. Points are in voxel units of the part's own frame; a body
// without a physics object stands at the origin, unrotated.

// The part's integer rotation: column i is the part's axis i in body axes.
mm_mat3 coupling_part_rotation(const c_scene_vehicle_component_base& part);

// A right-handed turn by `angle` about the unit axis.
mm_mat3 coupling_axis_turn(const mm_vec3& axis, float angle);

// The point (voxel position + rotation × local) × 0.25 m, relative to the body's centre of
// mass, in body axes.
mm_vec3_f64 coupling_body_point(const c_scene_vehicle_component_base& part, const mm_vec3& local);

// The same point in the world, through the body's physics transform.
mm_vec3_f64 coupling_world_point(const c_scene_vehicle_component_base& part, const mm_vec3& local);

// A direction of the part's frame in world axes (the part's rotation, then the body's).
mm_vec3_f64 coupling_world_direction(const c_scene_vehicle_component_base& part, const mm_vec3& local);

// A joint frame: the rotation's columns as the frame's axes, placed at `origin`.
mm_mat4_f64 coupling_frame(const mm_mat3& rotation, const mm_vec3_f64& origin);

// (1 or -1) per axis: -1 where the part's definition mirrors.
mm_vec3 coupling_mirror_signs(const c_scene_vehicle_component_base& part);

// A fixed joint's turn of the second part about the first part's `axis`, so that the
// second part's up direction lines up with the first's: a half turn when the two (times
// `sign`) point apart, none when they agree, otherwise a quarter turn whose sense follows
// the side of axis × up on which the second up lies. Then the half turn `flip` about the
// first part's up (local axes), applied before the turn.
mm_mat3 coupling_snap_turn(const mm_vec3& axis, const mm_vec3& up, const mm_vec3_f64& world_axis,
                           const mm_vec3_f64& world_up, const mm_vec3_f64& other_world_up, double sign, bool flip);
