#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"

namespace
{

// The general 4 x 4 inverse shared by both precisions: cofactors from 2 x 2 minors,
// determinant along column 0, adjugate times its reciprocal. The determinant is not tested.
template <typename T>
void invert(const T* e, T* out)
{
    // a(r, c) = e[4c + r].
    T a00 = e[0], a10 = e[1], a20 = e[2], a30 = e[3];
    T a01 = e[4], a11 = e[5], a21 = e[6], a31 = e[7];
    T a02 = e[8], a12 = e[9], a22 = e[10], a32 = e[11];
    T a03 = e[12], a13 = e[13], a23 = e[14], a33 = e[15];

    // Minors of rows 2 and 3, then of rows 0 and 1, by pairs of columns.
    T s0 = a20 * a31 - a21 * a30, s1 = a20 * a32 - a22 * a30, s2 = a20 * a33 - a23 * a30;
    T s3 = a21 * a32 - a22 * a31, s4 = a21 * a33 - a23 * a31, s5 = a22 * a33 - a23 * a32;
    T t0 = a00 * a11 - a01 * a10, t1 = a00 * a12 - a02 * a10, t2 = a00 * a13 - a03 * a10;
    T t3 = a01 * a12 - a02 * a11, t4 = a01 * a13 - a03 * a11, t5 = a02 * a13 - a03 * a12;

    // Cofactor C(r, c).
    T c00 = a11 * s5 - a12 * s4 + a13 * s3;
    T c01 = -(a10 * s5 - a12 * s2 + a13 * s1);
    T c02 = a10 * s4 - a11 * s2 + a13 * s0;
    T c03 = -(a10 * s3 - a11 * s1 + a12 * s0);
    T c10 = -(a01 * s5 - a02 * s4 + a03 * s3);
    T c11 = a00 * s5 - a02 * s2 + a03 * s1;
    T c12 = -(a00 * s4 - a01 * s2 + a03 * s0);
    T c13 = a00 * s3 - a01 * s1 + a02 * s0;
    T c20 = a31 * t5 - a32 * t4 + a33 * t3;
    T c21 = -(a30 * t5 - a32 * t2 + a33 * t1);
    T c22 = a30 * t4 - a31 * t2 + a33 * t0;
    T c23 = -(a30 * t3 - a31 * t1 + a32 * t0);
    T c30 = -(a21 * t5 - a22 * t4 + a23 * t3);
    T c31 = a20 * t5 - a22 * t2 + a23 * t1;
    T c32 = -(a20 * t4 - a21 * t2 + a23 * t0);
    T c33 = a20 * t3 - a21 * t1 + a22 * t0;

    T k = T(1) / (a00 * c00 + a10 * c10 + a20 * c20 + a30 * c30);

    // Inverse (r, c) = C(c, r) / det, stored at 4c + r.
    const T adjugate[16] = {c00, c01, c02, c03, c10, c11, c12, c13,
                            c20, c21, c22, c23, c30, c31, c32, c33};
    for (int i = 0; i < 16; ++i)
        out[i] = adjugate[i] * k;
}

} // namespace

mm_mat4 math_mat4_inverse(const mm_mat4& m)
{
    mm_mat4 r;
    invert(m.m, r.m);
    return r;
}

mm_mat4_f64 math_mat4_f64_inverse(const mm_mat4_f64& m)
{
    mm_mat4_f64 r;
    invert(m.m, r.m);
    return r;
}
