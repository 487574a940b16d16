/*
 * Copies matrices element by element between the engine's column-by-column order and the library's
 * row-by-row basis, without normalising, so scale in the 3x3 part passes through both ways.
 */
#include "engine/physics/mm_physics_transform.h"

btTransform physics_transform_from_mat4_f64(const mm_mat4_f64& m)
{
    const double* e = m.m;
    // The constructor takes rows, so each steps through the source by four.
    btMatrix3x3 basis(e[0], e[4], e[8], e[1], e[5], e[9], e[2], e[6], e[10]);
    return btTransform(basis, btVector3(e[12], e[13], e[14]));
}

void physics_mat4_f64_from_transform(mm_mat4_f64& out, const btTransform& t)
{
    const btMatrix3x3& basis = t.getBasis();
    for (int c = 0; c < 3; ++c)
    {
        for (int r = 0; r < 3; ++r)
            out.m[4 * c + r] = basis[r][c];
        out.m[4 * c + 3] = 0.0;
    }
    const btVector3& origin = t.getOrigin();
    out.m[12] = origin.x();
    out.m[13] = origin.y();
    out.m[14] = origin.z();
    out.m[15] = 1.0;
}
