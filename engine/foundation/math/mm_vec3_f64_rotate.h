#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

// v turned by the angle (radians, right-handed) about a unit axis (Rodrigues' formula).
mm_vec3_f64& math_vec3_f64_rotate_about_axis(mm_vec3_f64& out, const mm_vec3_f64& v, const mm_vec3_f64& unit_axis,
                                             double angle);
