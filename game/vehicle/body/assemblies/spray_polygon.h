#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

// The part of a door aperture that water sprays through: a convex polygon of world points.
using spray_polygon = mm_queue<mm_vec3_f64>;

// Points p with dot(normal, p) - offset <= 0 lie behind the plane.
struct spray_plane
{
    mm_vec3_f64 normal;
    double offset = 0.0;
};

// Keeps the part of the polygon behind the plane (one clipping pass).
void polygon_clip_by_plane(spray_polygon& polygon, const spray_plane& plane);
// Square metres; 0 below three points.
float polygon_area(const spray_polygon& polygon);
// A uniform point of the polygon (a segment for two points); false for none.
bool polygon_random_point(const spray_polygon& polygon, mm_vec3_f64& out_point);
