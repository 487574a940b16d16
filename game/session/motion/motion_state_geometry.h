#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// What motion-state replication measures and sends of a transform.

// The distance between two points, formed in double and narrowed to single precision; one
// beyond the single-precision range is infinite (a peer may report any position).
float motion_state_distance(const mm_vec3_f64& a, const mm_vec3_f64& b);

// The rotation (from the identity quaternion, as the upper 3 x 3 gives it) and the position
// an event carries of a transform.
void motion_state_pose(const mm_mat4_f64& transform, mm_quat& rotation, mm_vec3_f64& position);
