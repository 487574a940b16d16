#pragma once

#include "engine/foundation/math/mm_vec_int.h"

#include <cstdint>

// The voxel face kinds one voxel of a face set carries.
struct voxel_face_mask
{
    // Bit k set when the voxel carries face kind k (0..57).
    uint64_t faces = 0;
    // The kinds a walk has visited (a 64-bit mask in two words); zero when created.
    uint32_t values[2] = {};
    // Body voxel coordinates.
    mm_vec3_s32 position;

    // Keeps whole faces and their quarters apart after bit `kind` was set: a voxel never
    // holds a whole face together with quarters of it, but the four quarters instead.
    void merge_face(uint32_t kind);

    uint64_t visited() const { return uint64_t(values[0]) | uint64_t(values[1]) << 32; }
    bool is_visited(uint32_t kind) const { return kind < 64 && (visited() >> kind & 1u) != 0; }
    bool has(uint32_t kind) const { return kind < 64 && (faces >> kind & 1u) != 0; }
    void set_visited(uint32_t kind)
    {
        if (kind < 32)
            values[0] |= uint32_t(1) << kind;
        else if (kind < 64)
            values[1] |= uint32_t(1) << (kind - 32);
    }
};

// Bits of the four quarters of face f (0..5): kinds 6 + f, 12 + f, 18 + f, 24 + f.
inline constexpr uint64_t voxel_face_quarter_bits(uint32_t face)
{
    return (uint64_t(1) << (6 + face)) | (uint64_t(1) << (12 + face)) | (uint64_t(1) << (18 + face)) |
           (uint64_t(1) << (24 + face));
}
