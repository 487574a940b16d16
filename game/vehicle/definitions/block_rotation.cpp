/*
 * Supplies the integer rotations and axis codes by which blocks are oriented. Face and turn
 * matrices are fixed tables; their products are cached, and the direction functions translate
 * between codes 0 to 5 and unit vectors. Input outside the tables gets a fallback instead of an
 * error.
 */
#include "game/vehicle/definitions/block_rotation.h"

namespace
{

// Rows in order.
mm_mat3_s32 rows(int32_t a0, int32_t a1, int32_t a2, int32_t b0, int32_t b1, int32_t b2, int32_t c0, int32_t c1,
                 int32_t c2)
{
    return mm_mat3_s32{{a0, a1, a2, b0, b1, b2, c0, c1, c2}};
}

mm_mat3_s32 face_matrix(uint32_t face)
{
    // The middle row is where +y ends up: 1, 0, 0 in case 0 is +x. Face 2 is +y itself and takes
    // the default.
    switch (face)
    {
    case 0:
        return rows(0, -1, 0, 1, 0, 0, 0, 0, 1);
    case 1:
        return rows(0, 1, 0, -1, 0, 0, 0, 0, 1);
    case 3:
        return rows(-1, 0, 0, 0, -1, 0, 0, 0, 1);
    case 4:
        return rows(1, 0, 0, 0, 0, 1, 0, -1, 0);
    case 5:
        return rows(1, 0, 0, 0, 0, -1, 0, 1, 0);
    default:
        return mm_mat3_s32{};
    }
}

mm_mat3_s32 turn_matrix(uint32_t turn)
{
    switch (turn)
    {
    case 1:
        return rows(0, 0, -1, 0, 1, 0, 1, 0, 0);
    case 2:
        return rows(-1, 0, 0, 0, 1, 0, 0, 0, -1);
    case 3:
        return rows(0, 0, 1, 0, 1, 0, -1, 0, 0);
    default:
        return mm_mat3_s32{};
    }
}

} // namespace

mm_mat3_s32 block_rotation_matrix_from_face_and_turn(uint32_t face, uint32_t turn)
{
    // T · F in row-vector form is F after T. The 24 products are made once: the hull's
    // build asks for them for every face it lays.
    struct products
    {
        mm_mat3_s32 m[6][4];
        products()
        {
            for (uint32_t f = 0; f < 6; ++f)
                for (uint32_t t = 0; t < 4; ++t)
                    m[f][t] = math_mat3_s32_mul(face_matrix(f), turn_matrix(t));
        }
    };
    static const products table;
    return table.m[face < 6 ? face : 2][turn < 4 ? turn : 0];
}

mm_mat3_s32 coupling_orientation_matrix(uint32_t face)
{
    // Both half turns take +y to -y, but this one keeps x and flips z.
    if (face == 3)
        return rows(1, 0, 0, 0, -1, 0, 0, 0, -1);
    return face_matrix(face);
}

mm_vec3_s32 voxel_direction_from_index(uint32_t index)
{
    switch (index)
    {
    case 1:
        return {-1, 0, 0};
    case 2:
        return {0, 1, 0};
    case 3:
        return {0, -1, 0};
    case 4:
        return {0, 0, 1};
    case 5:
        return {0, 0, -1};
    default:
        return {1, 0, 0};
    }
}

uint32_t voxel_index_from_direction(const mm_vec3_s32& d)
{
    for (uint32_t index = 0; index < 6; ++index)
    {
        const mm_vec3_s32 u = voxel_direction_from_index(index);
        if (u.x == d.x && u.y == d.y && u.z == d.z)
            return index;
    }
    // The fallback is also the code of -x, so a caller cannot tell (0, 2, 0) from (-1, 0, 0).
    return 1;
}
