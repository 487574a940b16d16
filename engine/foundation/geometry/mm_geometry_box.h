#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"

// Box tests. The crossing tests write the hit only when they report true, except that the
// face test (also when reached through the segment tests) first sets hit.distance to the
// largest float.

// The box that encloses the eight corners of box moved by m (translation included).
mm_aabb_f64 math_aabb_f64_transform(const mm_mat4_f64& m, const mm_aabb_f64& box);
mm_aabb_f64& math_aabb_f64_transformed(const mm_aabb_f64& box, const mm_mat4_f64& m, mm_aabb_f64& out);

// Separating-axis test in single precision; boxes that only touch overlap. Each box spans
// -bounds.max to +bounds.max around its translation (bounds.min is not read), scaled by
// its transform.
bool math_obb_overlap(const mm_obb_f64& a, const mm_obb_f64& b);

// True when the whole box lies on the side opposite the plane's normal.
bool math_aabb_f64_behind_plane(const mm_aabb_f64& box, const mm_plane& plane);

// Nearest strict crossing of the segment with a face of the box; hit.distance is the
// squared distance from the start.
bool math_segment_aabb_faces(const mm_aabb_f64& box, const mm_segment_f64& segment, mm_geometry_hit& hit);
// As the face test, except that a start strictly inside gives the start itself with
// normal (0, 1, 0) and distance 0.
bool math_segment_aabb_intersect(const mm_aabb_f64& box, const mm_segment_f64& segment,
                                 mm_geometry_hit& hit);
// The segment in world space; the hit comes back in world space with the normal turned by
// the transform (not normalised) and the distance still the local squared distance.
bool math_segment_obb_intersect(const mm_obb_f64& box, const mm_segment_f64& segment, mm_geometry_hit& hit);
// Borders included.
bool math_point_in_obb(const mm_vec3_f64& point, const mm_obb_f64& box);
