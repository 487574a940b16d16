/*
 * Converts between face indices and unit normals through one table, so the two functions undo each
 * other for faces 0 to 5.
 */
#include "game/vehicle/definitions/hull_geometry/voxel_face_direction.h"

namespace
{

constexpr mm_vec3_s32 face_normals[6] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

} // namespace

mm_vec3_s32 voxel_face_normal_from_index(uint32_t face)
{
    return face_normals[face < 6 ? face : 3];
}

uint32_t voxel_face_index_from_normal(const mm_vec3_s32& normal)
{
    for (uint32_t face = 0; face < 6; ++face)
    {
        const mm_vec3_s32& n = face_normals[face];
        if (n.x == normal.x && n.y == normal.y && n.z == normal.z)
            return face;
    }
    // The same value as for -x, so callers cannot tell a miss from it.
    return 0;
}
