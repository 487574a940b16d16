#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

struct c_hull_sample_node;
class mm_camera;
class mm_platform_api;

// Draws the nodes the water descent of the surface samples hands over (water_octree_debug_classify):
// a white needle of 0.5 m from the centroid of every face kind with area in the node, along the
// kind's normal. A node the surface cuts reaches both callbacks.
struct hull_sample_debug_visitor
{
    mm_platform_api& platform;
    const mm_camera& camera;

    // Nodes at or under the water.
    void draw_submerged(const c_hull_sample_node& node, const mm_mat4_f64& transform);
    // Nodes at or above it.
    void draw_emerged(const c_hull_sample_node& node, const mm_mat4_f64& transform);

private:
    void draw_needles(const c_hull_sample_node& node, const mm_mat4_f64& transform);
};
