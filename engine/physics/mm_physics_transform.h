#pragma once

// Conversions between the engine's double matrices and the physics library's transforms.
// Includes the library's headers: for the physics sources only.

#include "engine/foundation/math/mm_mat4_f64.h"

#include <LinearMath/btTransform.h>

static_assert(sizeof(btScalar) == sizeof(double), "the physics library must be the double-precision build");

// Basis row r, column c from element 4c + r; the origin from elements 12 to 14.
btTransform physics_transform_from_mat4_f64(const mm_mat4_f64& m);

// The inverse: rotation into columns 0 to 2, origin into 12 to 14, bottom row 0, 0, 0, 1.
void physics_mat4_f64_from_transform(mm_mat4_f64& out, const btTransform& t);

inline btVector3 physics_vector(const mm_vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline btVector3 physics_vector(const mm_vec3_f64& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline mm_vec3 physics_vec3(const btVector3& v)
{
    return {float(v.x()), float(v.y()), float(v.z())};
}

inline mm_vec3_f64 physics_vec3_f64(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
