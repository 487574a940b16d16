#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// Geometric primitives of the world, double precision where positions are involved.

// Axis-aligned box. Callers build an empty box as min = +DBL_MAX, max = -DBL_MAX.
struct mm_aabb_f64
{
    mm_vec3_f64 min;
    mm_vec3_f64 max;
};

// A point p lies on the plane when normal · p = distance; the normal is unit length.
struct mm_plane
{
    double distance = 0.0;
    mm_vec3 normal = {1.0f, 0.0f, 0.0f};
};

struct mm_segment_f64
{
    mm_vec3_f64 start;
    mm_vec3_f64 end = {1.0, 0.0, 0.0};
};

struct mm_ray
{
    mm_vec3_f64 origin;
    mm_vec3 direction = {1.0f, 0.0f, 0.0f};
};

struct mm_sphere
{
    mm_vec3_f64 centre;
    float radius = 1.0f;
};

struct mm_triangle_vertex
{
    mm_vec3_f64 position;
    mm_vec3 normal;
    float extra[3] = {0.0f, 0.0f, 0.0f};
};

struct mm_triangle
{
    mm_triangle_vertex vertices[3] = {{{}, {0.0f, 0.0f, -1.0f}, {}},
                                      {{}, {0.0f, 0.0f, -1.0f}, {}},
                                      {{}, {0.0f, 0.0f, -1.0f}, {}}};
};

// Result of the crossing tests; what distance means depends on the test.
struct mm_geometry_hit
{
    mm_vec3_f64 position;
    mm_vec3 normal = {1.0f, 0.0f, 0.0f};
    float distance = 0.0f;
};

// Zeroes the position and the normal before a test; the test sets the distance.
inline void mm_geometry_hit_clear(mm_geometry_hit& hit)
{
    hit.position = mm_vec3_f64{0.0, 0.0, 0.0};
    hit.normal = mm_vec3{0.0f, 0.0f, 0.0f};
}

// Oriented box: bounds in the box's local space, placed by the transform.
struct mm_obb_f64
{
    mm_mat4_f64 transform;
    mm_aabb_f64 bounds;
};

inline void math_aabb_f64_zero(mm_aabb_f64& box)
{
    box = {};
}

inline void math_aabb_f64_zero(mm_segment_f64& segment)
{
    segment = {{}, {}};
}

inline mm_aabb_f64& math_aabb_f64_make(mm_aabb_f64& box, const mm_vec3_f64& min, const mm_vec3_f64& max)
{
    box = {min, max};
    return box;
}

inline mm_segment_f64& math_aabb_f64_make(mm_segment_f64& segment, const mm_vec3_f64& start,
                                          const mm_vec3_f64& end)
{
    segment = {start, end};
    return segment;
}

inline mm_aabb_f64& math_aabb_f64_copy(mm_aabb_f64& box, const mm_aabb_f64& source)
{
    box = source;
    return box;
}

inline mm_sphere& math_sphere_make(mm_sphere& sphere, const mm_vec3_f64& centre, float radius)
{
    sphere = {centre, radius};
    return sphere;
}

// distance = normal · point, in double.
void math_plane_from_point_normal(mm_plane& plane, const mm_vec3_f64& point, const mm_vec3& normal);
// Normal (b - a) × (c - a), rounded to float and normalised; distance through a.
void math_plane_from_triangle(mm_plane& plane, const mm_vec3_f64& a, const mm_vec3_f64& b,
                              const mm_vec3_f64& c);
// Origin at the start, direction towards the end normalised in single precision.
void math_ray_from_segment(mm_ray& ray, const mm_segment_f64& segment);
