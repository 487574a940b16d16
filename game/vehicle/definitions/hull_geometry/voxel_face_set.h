#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_octree.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/hull_geometry/voxel_face_mask.h"
#include "game/vehicle/definitions/hull_geometry/voxel_mesh.h"

#include <cstdint>

// The faces that bound one closed region of a vehicle body (its outer hull or a
// compartment): the voxels that carry them, each with its face kinds, and a mesh of them.
struct voxel_face_set
{
    // Inclusive box of the voxels present; valid once a voxel exists.
    mm_vec3_s32 min;
    mm_vec3_s32 max;
    // Results of scan_interior: the enclosed volume in hundredths of a cubic metre (a whole
    // voxel adds 1.5625), its volume-weighted centre in body metres, and the voxels wholly
    // inside.
    float volume = 0.0f;
    mm_vec3 centre;
    // Keys -256..255 on each axis.
    mm_octree<voxel_face_mask, 512> voxels;
    voxel_mesh mesh;
    mm_queue<mm_vec3_s32> full_voxels;

    // Records face kind (0..57) at the voxel and appends its triangles to the mesh. A kind
    // outside 0..57, or a voxel outside the map's keys, adds nothing.
    void add_face(int32_t x, int32_t y, int32_t z, uint32_t kind);

    // Measures the region column by column, walking up z: a voxel counts half for a floor
    // below it (or being inside already) and half for its upper part, which an upward slope
    // fills and a downward slope empties; a ceiling above ends the inside. Every voxel with
    // a share whose record exists in `marks` gets the value `mark` there.
    void scan_interior(mm_octree<int32_t, 512>& marks, int32_t mark);
};
