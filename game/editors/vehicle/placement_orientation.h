#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat3_s32.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

// The turn and move of the placement preview toward the block's orientation. Rotations are
// kept row by row (block_rotation.h): a local offset v lands at v · R. The placed rotation is
// R = rotation · base in that row form, the player's turn taken in the piece's own axes
// before the base stands it on the face; the preview eases to it over `steps` frames, slow
// at first.
struct placement_orientation
{
    static constexpr uint32_t steps = 12;

    // The animated position (voxel units) and its ends.
    mm_vec3 position{};
    mm_vec3 from_position{};
    mm_vec3 to_position{};
    // The base orientation, the player's rotation and the one being turned to.
    mm_mat3_s32 base;
    mm_mat3_s32 rotation;
    mm_mat3_s32 target;
    // The animated orientation.
    mm_mat3 matrix;
    mm_quat from_quat{};
    mm_quat to_quat{};
    uint32_t step_count = 0;

    // R = rotation · base, as every placement reads it.
    mm_mat3_s32 placed_rotation() const;
    // The turn starts again from the current target toward rotation · base.
    void start();
    // One frame of the turn; the target becomes rotation · base.
    void step();
};
