#pragma once

#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// The integer geometry of placing a piece. Rotations are in the row form of block_rotation.h
// (row i is the image of local axis i; a local offset v lands at v · R).

// The base that stands a piece on a face: its local +y onto the outward axis `s`, with the
// spin the side faces keep. The identity for a vector that is not a unit axis.
mm_mat3_s32 placement_base_for_face(const mm_vec3_s32& s);

// The axes along which the piece may be dragged out in multiples, in body axes: the sum of
// |row k| of `rotation` over the local axes k its flags allow (0x08 x, 0x10 y, 0x20 z).
mm_vec3_s32 placement_multiple_mask(const mm_mat3_s32& rotation, uint32_t definition_flags);

// A box dragged inside one body stays one voxel thick: the axis with the smallest move is
// set to 0 (ties keep the earlier axis).
mm_vec3_s32 drag_drop_flat_axis(const mm_vec3_s32& d);

// The world axis (0 x, 1 y, 2 z) a drag off the vehicle moves across: the one the camera
// looks along most (ties go to z, then y); Shift takes the next one (x to y, y to z, z to y).
int32_t drag_plane_normal_axis(const mm_vec3& forward, bool shift);

// The quarter turn T (row form) about a × b with a · T = b, for perpendicular unit axes;
// false when they are not.
bool quarter_turn_onto(const mm_vec3_s32& a, const mm_vec3_s32& b, mm_mat3_s32& out);

mm_mat3_s32 mat3_s32_transpose(const mm_mat3_s32& m);
// The image of a local axis: row `k` of a row-form rotation.
mm_vec3_s32 mat3_s32_row(const mm_mat3_s32& m, int32_t k);
