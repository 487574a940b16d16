#pragma once

#include "engine/foundation/math/mm_vec.h"

// Where a view of yaw and pitch (radians) looks: (sin y cos p, -sin p, cos y cos p) in f32,
// normalised; (1, 0, 0) should it have no length.
mm_vec3 script_look_direction(float yaw, float pitch);
