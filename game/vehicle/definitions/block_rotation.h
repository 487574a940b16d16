#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// Integer block rotations. A rotation maps a point p, taken as a row vector, to p · M, so row
// i of M is the image of axis i, and A · B applies A first. The nine values are kept row by
// row in mm_mat3_s32::m; read column-major, as that type is, the same nine values are the
// column-vector form of the same map, so math_mat3_s32_mul_vec3_s32 (M, p) gives p · M and
// math_mat3_s32_mul (B, A) gives A · B.

// M(face, turn) = T(turn) · F(face): first `turn` right-handed quarter turns about +y, then
// +y carried to the direction of the face (0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z). Faces
// outside 0..5 and turns outside 1..3 count as the identity.
mm_mat3_s32 block_rotation_matrix_from_face_and_turn(uint32_t face, uint32_t turn);

// F(face) of the coupling entries, except that face 3 is the half turn about x instead of
// about z; faces outside 0..5 give the identity.
mm_mat3_s32 coupling_orientation_matrix(uint32_t face);

// The unit vector of a face code: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z; any other code +x.
mm_vec3_s32 voxel_direction_from_index(uint32_t index);
// The face code of a unit axis vector; 1 for any other vector.
uint32_t voxel_index_from_direction(const mm_vec3_s32& direction);
