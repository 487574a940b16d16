#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"

// normal · centre + radius > distance, in double.
bool math_sphere_in_front_of_plane(const mm_vec3_f64& centre, const mm_plane& plane, float radius);
// The first hit at or after the origin; hit.distance is the ray parameter.
bool math_ray_sphere_intersect(const mm_ray& ray, const mm_sphere& sphere, mm_geometry_hit& hit);
// A sphere that contains the eight points (the corners of a box): the span of the two
// farthest-apart points, grown until every point is inside.
void math_bounding_sphere_of_points8(const mm_vec3_f64 (&points)[8], mm_sphere& sphere);
