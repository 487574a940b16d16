/*
 * Negates the second and third columns, which keeps the matrix a rotation.
 */
#include "game/render/shadows/sun_light_rotation.h"

mm_mat3 sun_light_rotation(const mm_mat3& sun)
{
    mm_mat3 r = sun;
    for (int i = 3; i < 9; ++i)
        r.m[i] = -r.m[i];
    return r;
}
