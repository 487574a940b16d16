#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// The surface shape kind of a definition surface (its "shape" key). Kinds 0 to 8 are drawn
// by code; 9 to 66 are the polygons of the shape table. A value above 66 names no kind.
enum e_surface_shape : uint32_t
{
    surface_shape_none = 0,
    surface_shape_square = 1,
    surface_shape_triangle = 2,
    surface_shape_transmission = 3,
    surface_shape_static = 4,
    surface_shape_weight = 5,
    surface_shape_diagonal_square = 6,
    surface_shape_diagonal_triangle = 7,
    surface_shape_diagonal_inv_triangle = 8,
    surface_shape_first_table_kind = 9,
    surface_shape_count = 67,
};

// How far the inset corners move each edge into the polygon, in metres: the dark rim of
// outlined block faces.
inline constexpr float surface_shape_inset_distance = 0.004518f;

// One polygon of a block's skin in the canonical voxel cell (edge 0.25 m, centred at the
// origin, on its +y face). Corners run clockwise seen from the side the normal points to.
struct surface_shape_record
{
    mm_vec3 normal;
    // Entries beyond corner_count are zero.
    mm_vec3 corners[4];
    // The polygon shrunk by the inset distance in its own plane.
    mm_vec3 inset_corners[4];
    // 0, 3 or 4.
    uint32_t corner_count = 0;

    void construct_empty();
    // The normal is kept as given, not recomputed from the corners.
    void construct_triangle(const mm_vec3& normal, const mm_vec3& c0, const mm_vec3& c1, const mm_vec3& c2);
    void construct_quad(const mm_vec3& normal, const mm_vec3& c0, const mm_vec3& c1, const mm_vec3& c2,
                        const mm_vec3& c3);
};

// The corner moved by `distance` along the left perpendicular of both edges that meet there,
// in the plane of the three points: a negative distance moves it into a clockwise polygon.
// Parallel edges give 3.4028235e38 for both in-plane coordinates.
mm_vec3 surface_shape_inset_corner(const mm_vec3& previous, const mm_vec3& corner, const mm_vec3& next,
                                   float distance);
