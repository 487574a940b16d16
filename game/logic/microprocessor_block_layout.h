#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Where the frame pieces of a microcontroller block go for its footprint: one list of
// placements per piece mesh, and one per voxel for the editor's voxel tops. A block is
// framed by corner and edge pieces, each in two layers (A below, B on top), with a crossing
// piece wherever four voxels meet inside it.
struct microprocessor_block_layout
{
    // Piece mesh 1: the four corners, then piece mesh 4 on the same matrices.
    mm_queue<mm_mat4_f64> corners_a;
    mm_queue<mm_mat4_f64> corners_b;
    // Piece mesh 2 round the rim, then piece mesh 3 on the same matrices.
    mm_queue<mm_mat4_f64> edges_a;
    mm_queue<mm_mat4_f64> edges_b;
    // Piece mesh 5 between inner voxels.
    mm_queue<mm_mat4_f64> crossings;
    // One per voxel, for the mesh the drawing caller chooses.
    mm_queue<mm_mat4_f64> voxel_tops;

    // Replaces the lists for a footprint of width × length voxels (each taken as 1 to 32)
    // under the block matrix, which already holds any mirroring.
    void build(uint32_t width, uint32_t length, const mm_mat4_f64& block);
};

// A footprint side as the mesh lays it out: 0 and 1 give 1, above 32 gives 32.
uint32_t microprocessor_block_layout_side(uint32_t side);
