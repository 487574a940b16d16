#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// Reflecting surfaces of a block. A mirror is a sign vector (sx, sy, sz), -1 on a
// mirrored axis. The slanted and stepped surface shapes are not symmetric: a mirrored one
// becomes its mirror-image shape, and its turn about the face normal changes with the
// shape's class.

// The face index (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z) of a face after the mirror; an index
// outside 0 to 5 counts as +x.
int32_t mirror_face_index(int32_t face, const mm_vec3_s32& signs);

// The turn (0 to 3) a surface of `shape` with turn `rotation` takes when mirrored by the
// signs; `face` is its face after mirroring. A rotation outside 1 to 3 counts as 0.
int32_t mirrored_surface_turn(int32_t rotation, int32_t face, int32_t shape, int32_t sx, int32_t sy, int32_t sz);

// Exchanges a shape that is not symmetric for its mirror image and adds the turns that
// takes to `turn`.
void mirror_surface_shape(int32_t& shape, int32_t& turn);
