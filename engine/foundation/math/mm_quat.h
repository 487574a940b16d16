#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"

// Rotation quaternion, w the scalar part. Treated as unit length but never normalised.
struct mm_quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

inline void math_quat_identity(mm_quat& q)
{
    q = {0.0f, 0.0f, 0.0f, 1.0f};
}

// q as a rotation read from a file or a peer: scaled to unit length (in double precision)
// when its length is finite and not zero, the identity otherwise. One already of unit length
// within single-precision rounding is returned unchanged, so a well-formed rotation keeps its
// bits.
mm_quat math_quat_unit_or_identity(const mm_quat& q);

// The rotation of q, formed in single precision, into the upper 3 x 3 of m; the other
// elements keep their values.
void math_quat_to_mat4_f64_rotation(const mm_quat& q, mm_mat4_f64& m);
// Nine rotation elements of q in column-major order, single precision.
void math_quat_rotation_elements(const mm_quat& q, float (&out)[9]);

void math_quat_from_mat3(mm_quat& q, const mm_mat3& m);
// The same, from the upper 3 x 3 of m.
void math_quat_from_mat4(mm_quat& q, const mm_mat4& m);

// From a (t = 0) to b (t = 1) along the shorter arc; not normalised.
mm_quat math_quat_slerp(const mm_quat& a, const mm_quat& b, float t);
