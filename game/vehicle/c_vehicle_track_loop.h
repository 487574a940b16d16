#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec_int.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_vehicle_component_wheel_advanced;

// A loop of advanced wheels that turn together with the track links running round them:
// the loop's outline as points in body metres with, per point, the normal of the edge that
// starts there, the edge's side axis and frame, its link count and the turn at the corner.
struct c_vehicle_track_loop
{
    mm_queue<c_scene_vehicle_component_wheel_advanced*> wheels;
    mm_vec3_s32 plane_normal;
    // Points away from the loop's plane on the side the links are drawn.
    mm_vec3_s32 outward;
    mm_queue<mm_vec3> points_3d;
    mm_queue<mm_vec3> edge_normals_3d;
    mm_queue<mm_vec3> edge_sides;
    mm_queue<mm_vec3> edge_frames;
    mm_queue<float> edge_links;
    mm_queue<float> corner_angles;
    float link_count = 0.0f;
};
