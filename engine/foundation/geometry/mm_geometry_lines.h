#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"

// Where the infinite line through the segment meets the plane (t is not limited to the
// segment); false when the line is parallel to the plane within float epsilon.
bool math_segment_plane_intersect(const mm_segment_f64& segment, const mm_plane& plane, mm_vec3_f64& out);

// The point of the segment nearest to p and its parameter in [0, 1]; length is the
// segment's length, given by the caller. Returns the point.
mm_vec3_f64& math_closest_point_on_segment(const mm_vec3_f64& p, const mm_segment_f64& segment, float length,
                                           mm_vec3_f64& out_point, float& out_t);

// The nearest points of two segments (out1 on s1, out2 on s2) and their squared distance.
float math_segment_segment_closest(const mm_segment_f64& s1, const mm_segment_f64& s2, mm_vec3_f64& out1,
                                   mm_vec3_f64& out2);

// Only rays travelling along (V1 - V0) × (V2 - V0) hit; hit.distance is the ray parameter
// and the normal blends the vertex normals without normalising.
bool math_ray_triangle_intersect(const mm_ray& ray, const mm_triangle& triangle, mm_geometry_hit& hit);
// The same test giving the weights of the three vertices at the hit and the ray parameter,
// for callers that blend more than the position and the normal.
bool math_ray_triangle_weights(const mm_ray& ray, const mm_triangle& triangle, float (&weights)[3], float& t);
