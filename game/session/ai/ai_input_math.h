#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// The signed angle (radians) from the transform's forward (third column), flattened to x and
// z, to the flat direction from the transform's position to the target; a target straight
// above or below counts as lying along +x.
float ai_heading_error(const mm_vec3_f64& target, const mm_mat4_f64& transform);

// Where to aim at a target moving at `velocity` from `shooter` with rounds of `speed` m/s
// that drop 1.8 m a second of flight; whether the target is within the weapon kind's range.
bool ai_aim_point(const mm_vec3_f64& target, const mm_vec3_f64& shooter, const mm_vec3& velocity, int32_t weapon_kind,
                  float speed, mm_vec3_f64& out_point);

// The range of a weapon kind: 500 m for a kind without its own.
float ai_weapon_range(int32_t weapon_kind);
