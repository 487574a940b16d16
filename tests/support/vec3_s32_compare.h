#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <ostream>

// Lattice positions compare and print as triples in test expectations.
inline bool operator==(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline void PrintTo(const mm_vec3_s32& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
