#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class mm_camera;

// Segment counts of the debug shapes are clamped to [1, this]: a count of zero or below, or
// one so large that single-precision angle steps stop advancing, would otherwise never end.
constexpr int32_t debug_draw_max_segments = 4096;

// Filled debug faces, drawn with the fixed-function pipeline under the camera's projection
// and view; the face culling in force applies. Main thread, with the context current.
void debug_draw_triangle(const mm_camera& camera, const mm_vec3_f64& p0, const mm_vec3_f64& p1,
                         const mm_vec3_f64& p2, const mm_color8& color);
// Triangles p0 p1 p2 and p0 p2 p3 of the transformed points.
void debug_draw_quad_solid(const mm_camera& camera, const mm_mat4_f64& transform, const mm_vec3_f64& p0,
                           const mm_vec3_f64& p1, const mm_vec3_f64& p2, const mm_vec3_f64& p3,
                           const mm_color8& color);
// The rectangle of ±width/2, ±height/2 in the transform's XY plane.
void debug_draw_rect_solid_centered(const mm_camera& camera, const mm_mat4_f64& transform, float width, float height,
                                    const mm_color8& color);
// A fan of triangles from the transform's origin in its XY plane.
void debug_draw_disc_solid(const mm_camera& camera, const mm_mat4_f64& transform, float radius, int32_t segments,
                           const mm_color8& color);
