#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// Canonical corners of the surface shape kinds drawn by code (1 to 8), shared by the plain
// and outlined generators; metres in the cell centred at the origin, each list clockwise
// seen from the front.
namespace block_shape_corners
{

inline constexpr float h = 0.125f;

// The whole +y face (kinds 1, 4, 5); kind 2 is its corners 0, 1 and 3.
inline constexpr mm_vec3 face[4] = {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}};

// The centre markers of kinds 4 (a square of side 0.0625 m) and 5 (a diamond), in the
// corner order of the face.
inline constexpr mm_vec3 static_marker[4] = {
    {-0.03125f, h, -0.03125f}, {0.03125f, h, -0.03125f}, {0.03125f, h, 0.03125f}, {-0.03125f, h, 0.03125f}};
inline constexpr float diamond_reach = 0.041666668f;
inline constexpr mm_vec3 weight_marker[4] = {
    {-diamond_reach, h, 0.0f}, {0.0f, h, -diamond_reach}, {diamond_reach, h, 0.0f}, {0.0f, h, diamond_reach}};

// Kind 6, the wedge slope: drawn as the triangles (0, 1, 2) and (2, 1, 3).
inline constexpr mm_vec3 diagonal_square[4] = {{-h, h, -h}, {h, h, -h}, {-h, -h, h}, {h, -h, h}};
// Kinds 7 and 8, the slanted faces of a pyramid corner and of an inverted one.
inline constexpr mm_vec3 diagonal_triangle[3] = {{-h, -h, -h}, {h, h, -h}, {h, -h, h}};
inline constexpr mm_vec3 diagonal_inv_triangle[3] = {{-h, -h, h}, {-h, h, -h}, {h, h, h}};

// The three corners of kind 7 or 8.
inline const mm_vec3* slanted_triangle(uint32_t kind)
{
    return kind == 7 ? diagonal_triangle : diagonal_inv_triangle;
}

} // namespace block_shape_corners
