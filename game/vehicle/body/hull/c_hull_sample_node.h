#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_record_octree.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_kind.h"

// A node of a hull's surface sample octree (an mm_record_octree, which owns the nodes and
// gives the leaves their voxel boxes), descended by the water and air model. A leaf stands
// for one voxel with the area and centroid of each face kind the hull shows there; an inner
// node sums its children through aggregate().
struct c_hull_sample_node : mm_record_octree_node<c_hull_sample_node>
{
    // Per face kind: the area and the area-weighted centroid in body metres.
    float area[voxel_face_kind_count] = {};
    mm_vec3 centroid[voxel_face_kind_count];
    // Bit k set when area[k] is above 0, so the force pass visits only the kinds present
    // instead of reading all of `area` at every node.
    uint64_t kinds = 0;

    // Fills an inner node from the children present: the union of their boxes, its centre
    // and half its diagonal, and per kind the sum of the children's areas above 1e-7 with
    // their area-weighted mean centroid, and the kinds with area.
    void aggregate();
};
