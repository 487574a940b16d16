#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "game/vehicle/voxel_face_kind.h"

#include <cstdint>

// A node of a hull's surface sample octree, which the water and air model descends. A leaf
// stands for one voxel (box = voxel × 0.25 ± 0.125 m, centre voxel × 0.25 m, radius
// 0.125) with the area and centroid of each face kind the hull shows there; an inner node
// sums its children. A node owns its children.
struct c_hull_sample_node
{
    c_hull_sample_node* children[8] = {};
    uint32_t count = 0;
    uint32_t depth = 0;
    mm_vec3_f64 box_min;
    mm_vec3_f64 box_max;
    mm_vec3_f64 centre;
    float radius = 0.0f;
    // Per face kind: the area and the area-weighted centroid in body metres.
    float area[voxel_face_kind_count] = {};
    mm_vec3 centroid[voxel_face_kind_count];

    c_hull_sample_node() = default;
    c_hull_sample_node(const c_hull_sample_node&) = delete;
    c_hull_sample_node& operator=(const c_hull_sample_node&) = delete;
    ~c_hull_sample_node();

    // Fills an inner node from the children present: the union of their boxes, its centre
    // and half its diagonal, and per kind the sum of the children's areas above 1e-7 with
    // their area-weighted mean centroid.
    void aggregate();
};
