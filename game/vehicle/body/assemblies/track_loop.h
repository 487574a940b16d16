#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_vehicle_component_wheel_advanced;

// A loop of advanced wheels in one plane that turn together, with the outline the track
// links run round: per hull point its place, the outward normal, side axis and frame of the
// edge starting there, the links along that edge and the turn at the corner.
struct track_loop
{
    struct point_s32
    {
        int32_t u = 0;
        int32_t v = 0;
    };
    struct normal_f32
    {
        float u = 0.0f;
        float v = 0.0f;
    };

    mm_queue<c_scene_vehicle_component_wheel_advanced*> wheels;
    mm_queue<point_s32> points;
    mm_queue<normal_f32> edge_normals;
    // Body metres relative to the centre of mass.
    mm_queue<mm_vec3_f64> points_3d;
    mm_queue<mm_vec3_f64> edge_normals_3d;
    // Radians.
    mm_queue<float> corner_angles;
    mm_queue<mm_vec3_f64> edge_sides;
    // Rows: along the edge, its side axis, inwards.
    mm_queue<mm_mat3> edge_frames;
    float perimeter = 0.0f;
    float link_scale = 0.0f;
    int32_t link_count = 0;
    mm_queue<float> edge_links;
    int32_t seed_rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    mm_vec3_s32 seed_position;
    mm_vec3_s32 plane_v;
    mm_vec3_s32 plane_u;
    mm_vec3_s32 plane_normal;
    // The side of the plane the links are drawn on.
    mm_vec3_s32 outward;
};
