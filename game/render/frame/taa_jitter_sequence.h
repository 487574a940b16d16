#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// The radical inverse of n's low 10 bits in `base`: its digits, least significant first,
// mirrored behind the point.
float radical_inverse(uint32_t n, uint32_t base);

// The next point of the 16-point (2, 3) sequence that the antialiasing's jitter walks: one
// counter for the whole process, 1, 2, ..., 15, 0, 1, ...
mm_vec2 taa_jitter_next();
