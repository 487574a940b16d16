#pragma once

#include "engine/foundation/mm_vec_int.h"

#include <cstdint>

// The voxel face kinds one voxel of a face set carries.
struct voxel_face_mask
{
    // Bit k set when the voxel carries face kind k (0..57).
    uint64_t faces = 0;
    // Zero when created.
    uint32_t values[2] = {};
    // Body voxel coordinates.
    mm_vec3_s32 position;

    // Keeps whole faces and their quarters apart after bit `kind` was set: a voxel never
    // holds a whole face together with quarters of it, but the four quarters instead.
    void merge_face(uint32_t kind);
};

// Bits of the four quarters of face f (0..5): kinds 6 + f, 12 + f, 18 + f, 24 + f.
inline constexpr uint64_t voxel_face_quarter_bits(uint32_t face)
{
    return (uint64_t(1) << (6 + face)) | (uint64_t(1) << (12 + face)) | (uint64_t(1) << (18 + face)) |
           (uint64_t(1) << (24 + face));
}
