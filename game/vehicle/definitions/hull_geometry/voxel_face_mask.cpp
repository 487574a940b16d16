/*
 * Splits a whole face into its four quarters once a voxel holds both it and a quarter of the same
 * face.
 */
#include "game/vehicle/definitions/hull_geometry/voxel_face_mask.h"

void voxel_face_mask::merge_face(uint32_t kind)
{
    if (kind >= 30)
        return;
    uint32_t face = kind % 6;
    uint64_t whole = uint64_t(1) << face;
    uint64_t quarters = voxel_face_quarter_bits(face);
    bool split = kind < 6 ? (faces & quarters) != 0 : (faces & whole) != 0;
    if (split)
        faces = (faces & ~whole) | quarters;
}
