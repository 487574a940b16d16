#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_camera.h"

#include <cstdint>

// The light records of the draw lists; points are relative to the lists' origin.

// A point light, or a segment light from `start` to `end`.
struct c_render_light_record
{
    // 0 drawn as a sphere of its range, 1 over the whole screen.
    uint32_t kind = 0;
    mm_vec3 start;
    mm_vec3 end;
    // Written by frustum culling; set when added.
    uint8_t visible = 1;
    mm_vec3 color;
    float range = 0.0f;
    // The light materials' fog densities above and under water.
    float fog_density = 0.0f;
    float fog_density_underwater = 0.0f;
    // Drawn with its halo; drawn with a flare.
    uint8_t halo = 0;
    uint8_t flare = 0;
};

// A spot light that renders its own shadow map through its camera.
struct c_render_spot_light_record
{
    mm_camera_perspective camera;
    mm_mat4 matrices[3];
    uint8_t visible = 1;
    mm_aabb_f64 bounds{};
    mm_vec3 position;
    const void* reference = nullptr;
    float value = 0.0f;
    uint32_t words[3] = {};
    float floats[3] = {};
    const void* references[3] = {};
};

// A light along a segment of `length` metres on its transform's third axis.
struct c_render_tube_light_record
{
    mm_vec3 start;
    mm_vec3 end;
    mm_mat4 transform;
    uint8_t visible = 1;
    float length = 0.0f;
    // How far it lights around the segment.
    float range = 0.0f;
    mm_vec3 color;
};

// A heat source for the light heatmap.
struct c_render_point_record
{
    mm_vec3 position;
    uint8_t visible = 1;
    // Its range.
    float value = 0.0f;
};
