#pragma once

#include "engine/foundation/math/mm_vec.h"

// Two unit directions across the unit direction `dir` and across each other: with it, the
// frame an effect is emitted along.
void effect_axes_across(const mm_vec3& dir, mm_vec3& out_a, mm_vec3& out_b);
